#pragma once

namespace Content::GUI {

// The exit question: on a rounded panel "Leave the island?", a line on the save, a red "Exit" and a
// blue "Stay" button.
inline constexpr const char* kExitTipDlg = "ExitTipDlg";

// Pictures of its two buttons.
inline constexpr const char* kSpriteBtnExit = "btn_exit";
inline constexpr const char* kSpriteBtnStay = "btn_stay";

void RegisterExitTemplates();

} // namespace Content::GUI
