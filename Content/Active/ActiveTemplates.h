#pragma once

namespace Content::Active {

// The live-ops objects of the map's pools. Each root carries its component; the callers place and
// start them.
// "Airship": a canvas child "Canvas" with the picture, the cargo hold "Moject" (its first child is
// the hidden template cell, an icon and a label) and the button "BtnOpen" over everything.
inline constexpr const char* kAirship = "Airship";
inline constexpr const char* kLantern = "Lantern";
inline constexpr const char* kLanternAward = "LanternAward";
// The puff where a lantern's drop lands; its sorting group is ordered by the caller.
inline constexpr const char* kLanborn = "Lanborn";
// Balloon offers: A for NPC goods, B for the rest, told apart by their tint.
inline constexpr const char* kBalloonMojA = "BalloonMojA";
inline constexpr const char* kBalloonMojB = "BalloonMojB";
// The effect of a hold-to-magnet gesture.
inline constexpr const char* kMagnet = "Magnet";

// Sprite names the templates draw with.
inline constexpr const char* kSpriteAirship = "airship";
inline constexpr const char* kSpriteLantern = "lantern";
inline constexpr const char* kSpriteLanternAward = "lantern_energy";
inline constexpr const char* kSpriteLanborn = "lanborn";
inline constexpr const char* kSpriteBalloon = "balloon";
inline constexpr const char* kSpriteMagnet = "magnet";

void RegisterActiveTemplates();

} // namespace Content::Active
