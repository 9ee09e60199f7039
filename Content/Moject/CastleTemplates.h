#pragma once

namespace Content::Moject {

// Sprite names of the castle's tips (assets/sprites/pictures.json).
inline constexpr const char* kHomeGAPanel = "tip_home_ga";
inline constexpr const char* kHomeGAButton = "btn_home_ga";

// The castle's dialogs, on the dialog frame's panel:
// - "CastleGADlg": name and icon, five stars, the experience bar "25/80", food cells "+5" ...,
//   "⏱ 00:08:59" and a blue gem button "💎 3".
// - "CastleTipDlg": the unit, four top units and the castle, "Build four of these to fill the castle".
// - "CastleSpeedDlg": two buttons; nothing opens it.
inline constexpr const char* kCastleGADlg = "CastleGADlg";
inline constexpr const char* kCastleTipDlg = "CastleTipDlg";
inline constexpr const char* kCastleSpeedDlg = "CastleSpeedDlg";
// Food cells the generator dialog has room for.
inline constexpr int kCastleFoodCells = 6;

// The castle's pooled tips:
// - "GTipHomeGA": a white rounded panel over the castle with the run's energy price ("[3]6") and a
//   green "Produce" button.
// - "GTipRwdGame": a reward popup on the board, the amount beside the reward's picture.
void RegisterCastleTemplates();

} // namespace Content::Moject
