#pragma once

namespace Content::Moject {

// The job timer dialog "GBuildTimerDlg": on the dialog frame's panel the item's picture and name, the
// large time left, the price button, the advert button (child 0 🎬, child 1 "Finish", child 2
// "-15:00"), the stop button and a close button.
inline constexpr const char* kGBuildTimerDlg = "GBuildTimerDlg";

// Sprites of the dialog's buttons (assets/sprites/pictures.json, icons.json).
inline constexpr const char* kBtnPrice = "btn_price";
inline constexpr const char* kBtnVideo = "btn_video";
inline constexpr const char* kBtnStop = "btn_stop";
inline constexpr const char* kDlgVideo = "dlg_video";
inline constexpr const char* kDlgStop = "dlg_stop";

void RegisterTimerDlgTemplates();

} // namespace Content::Moject
