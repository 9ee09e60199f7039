#pragma once

namespace Content::Moject {

// The board item templates: "Moj" for one cell, "MojFour" for a two-by-two block. Each has a box
// collider on the "TapMoject" layer with a tap forwarder and an animator on the root, and the
// picture on a child "Icon" (sorting layer "Goods"), so that the squash feedback scales the picture
// alone. The factory adds the item component.
inline constexpr const char* kMoj = "Moj";
inline constexpr const char* kMojFour = "MojFour";
// "Moj" with a soft yellow glow disc "Glow" as the root's first child, behind the picture (the
// battery's look; the item keeps it one order below its icon).
inline constexpr const char* kMojEnergy = "MojEnergy";
inline constexpr const char* kGlowName = "Glow";
inline constexpr const char* kEnergyGlowSprite = "item_glow_energy";
// "MojFour" with the built castle's animation: a sorting-group child "CastleAnim", hidden until the
// castle is built, holding a swinging flag on the middle tower and two smoke puffs rising from the left
// tower, drawn with the castle's picture.
inline constexpr const char* kMojCastle = "MojCastle";
inline constexpr const char* kCastleAnimName = "CastleAnim";
inline constexpr const char* kCastleFlagSprite = "castle_flag";
inline constexpr const char* kCastleSmokeSprite = "castle_smoke";
// The picture's object; in "MojFour" it sits under "Body", which doubles its size.
inline constexpr const char* kIconName = "Icon";

void RegisterMojectTemplates();

} // namespace Content::Moject
