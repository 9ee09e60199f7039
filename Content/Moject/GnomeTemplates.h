#pragma once

namespace Content::Moject {

// The gnome's tips, hung under the gnome (which scales a canvas unit to a hundredth of a world unit):
// - "GTipGnomeProgress": a dark capsule with a green bar filled by the build time left;
// - "GTipGnomeTime": a dark capsule with the time left in white over a thin green bar.
void RegisterGnomeTemplates();

} // namespace Content::Moject
