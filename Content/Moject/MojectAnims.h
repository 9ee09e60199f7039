#pragma once

namespace Tidewold {
class ResEMerge;
}

namespace Content::Moject {

// Lengths of the appear clips, in seconds.
inline constexpr float kGenZoomTime = 0.35f;
inline constexpr float kGenStayTime = 0.05f;
// The state of the gathering tap reaction, played by name.
inline constexpr const char* kGATapTap = "GATapTap";

// Badge and activity sprite names of the icon table.
inline constexpr const char* kBadgeNo = "badge_cross";
inline constexpr const char* kBadgeYes = "badge_tick";
inline constexpr const char* kBadgeMaking = "badge_wait";
inline constexpr const char* kBadgeFinish = "badge_done";
inline constexpr const char* kAtvExp = "spAtvExp";

// Gives the scene's item-art holder its sprites, material and animation controllers. The clips
// animate the item's root and call the item's hooks: the appear clips OnAnimGenBegin at their
// start and OnAnimGenOver at their end, the vanish OnAnimDsyBegin, the tap reaction
// OnAnimGATapBegin and OnAnimGATapFunc. Every clip but the vanish ends in an empty state, so the
// animator stops writing the item's scale once it is over.
void FillResEMerge(Tidewold::ResEMerge& res);

} // namespace Content::Moject
