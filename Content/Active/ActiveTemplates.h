#pragma once

namespace Engine {
class SceneObject;
}
namespace Tidewold {
class AtvMagnetMgr;
}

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
// The effect of a hold-to-magnet gesture: the magnet over the held item and a ring spreading on the
// ground around it, from half a cell to two cells wide, fading out in about 0.8 s.
inline constexpr const char* kMagnet = "Magnet";
inline constexpr float kMagnetRingStart = 0.5f * 2.025f;
inline constexpr float kMagnetRingEnd = 2.f * 2.025f;
inline constexpr float kMagnetRingLife = 0.8f;
// The HUD's top bar, which the HUD widgets stand under.
inline constexpr float kTopBarHeight = 130.f;

// Sprite names the templates draw with.
inline constexpr const char* kSpriteAirship = "airship";
inline constexpr const char* kSpriteLantern = "lantern";
inline constexpr const char* kSpriteLanternAward = "lantern_energy";
inline constexpr const char* kSpriteLanborn = "lanborn";
inline constexpr const char* kSpriteBalloon = "balloon";
inline constexpr const char* kSpriteMagnet = "magnet";
inline constexpr const char* kSpriteMagnetRing = "vfx_ring";
inline constexpr const char* kSpriteHudPlate = "hud_plate";

void RegisterActiveTemplates();

// The HUD magnet widget "AtvMagnet" under a HUD canvas object; its object carries the manager.
// Anchored top right under the top bar: a dark rounded plate with the magnet and the time left.
Tidewold::AtvMagnetMgr* BuildMagnetWidget(Engine::SceneObject* hud);

} // namespace Content::Active
