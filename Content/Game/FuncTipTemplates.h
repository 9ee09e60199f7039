#pragma once

namespace Tidewold {
class GWoldFuncTip;
}

namespace Content::Game {

// The function tips over items, each a world-space canvas on a light rounded panel with a tail that
// points down at its item, popping in with "TipGAV" and shrinking away with "TipGAH" (whose end calls
// DeActive):
// - "GTipGABuild": the row of uses, "⚡ 3", "⏱ 10:00" on the last use, the Gather button;
// - "GTipHomeBuild": "⏱ 04:00", above it the normal time struck through under the build-up buff, the
//   Build button;
// - "GTipMining": the row of runs, "⚡ 4", the Mine button;
// - "GTipReapReap": the product's icon, the row of reaps, "⏱ 01:58", above it the normal time struck
//   through under the reap buff, the price button "💎 2" or "Reap now";
// - "GTipReapDig": a blinking bar, "⏱ 01:00", "⚡ 5", the Dig button.
// The two crop tips close at once, without "TipGAH".
inline constexpr const char* kGTipGABuild = "GTipGABuild";
inline constexpr const char* kGTipHomeBuild = "GTipHomeBuild";
inline constexpr const char* kGTipMining = "GTipMining";
inline constexpr const char* kGTipReapReap = "GTipReapReap";
inline constexpr const char* kGTipReapDig = "GTipReapDig";

// Sprites of the tips (assets/sprites/pictures.json, icons.json).
inline constexpr const char* kTipPanel = "tip_panel";
inline constexpr const char* kTipTail = "tip_tail";
inline constexpr const char* kTipButton = "btn_tip";
inline constexpr const char* kCountBack = "tip_count_back";
inline constexpr const char* kCountNormal = "tip_count_normal";
inline constexpr const char* kCountFocus = "tip_count_focus";
inline constexpr const char* kIconClock = "tip_clock";

// Uses the row shows at most (the most a gathering source has).
inline constexpr int kCountSegments = 6;

// The scene's one instance of each tip, inactive until a tip opens, set on the facade.
void PlaceFuncTips(Tidewold::GWoldFuncTip& facade);

void RegisterFuncTipTemplates();

} // namespace Content::Game
