#pragma once

namespace Content::GUI {

// The pooled HUD fly-out "GTipRwdUI": one picture "Icon" that lets taps through; the flights size
// and place it.
void RegisterAwardTemplates();

} // namespace Content::GUI
