#pragma once

namespace Content::Map {

// Sprite names of the island panels' pictures (assets/sprites/pictures.json, icons.json).
inline constexpr const char* kLockTrim = "lock_trim";
inline constexpr const char* kLockTrimEP = "lock_trim_ep";
inline constexpr const char* kLockPanel = "lock_panel";
inline constexpr const char* kLockStrip = "lock_strip";
inline constexpr const char* kLockBarBack = "lock_bar_back";
inline constexpr const char* kLockBar = "lock_bar";
inline constexpr const char* kLockButton = "btn_unlock";
inline constexpr const char* kIconLock = "icon_lock";
inline constexpr const char* kIconMagic = "icon_magic";
inline constexpr const char* kIconIsland = "icon_island";
inline constexpr const char* kTipArrow = "tip_arrow";

// The buy hint of a purchase island whose level is reached (table "Word").
inline constexpr const char* kWordBuyIsland = "BuyIsland";

// Template names beside the pool keys.
inline constexpr const char* kFxIslandUnlock = "FxIslandUnlock";

// The island templates:
// - "MapLocked": the lock panel of a magic island, a world-space canvas ("Canvas", a canvas unit
//   0.0075 world units, raised 0.3 over the panel's point). "Lock": padlock, the NPC it needs greyed
//   under a lock badge, "Lv3". "Preview": the magic owned over the price on a dark strip, the
//   progress bar, the green unlock button with the price, and the unlock fill over the whole panel.
// - "MapLockedEP": the gold-trimmed panel of a purchase island: the level hint or the buy hint, and
//   a buy button carrying the price (gems inline, or the store's text).
// - "FxIslandUnlock": a short sparkle burst over a spreading ring.
// - "GTipArrow": the bobbing arrow, its picture on a child raised above the point it bobs about, so
//   that over a panel it hangs above the panel's top; animator states "TipArrowA", "TipArrowI".
void RegisterIslandTemplates();

} // namespace Content::Map
