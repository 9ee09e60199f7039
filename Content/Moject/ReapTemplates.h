#pragma once

namespace Content::Moject {

// The crop speed-up dialog "ReapTipDlg": on the dialog frame's panel the crop's picture, "Ripe in
// 01:58", the price button "💎 3" (or "Reap now") and a close button.
inline constexpr const char* kReapTipDlg = "ReapTipDlg";

void RegisterReapTemplates();

} // namespace Content::Moject
