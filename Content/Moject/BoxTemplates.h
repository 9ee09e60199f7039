#pragma once

namespace Content::Moject {

// The box dialog "BoxOpenDlg": the box large, "What's inside?", a wrapping grid of goods cells, a green
// "Open" and a close cross.
inline constexpr const char* kBoxOpenDlg = "BoxOpenDlg";

void RegisterBoxTemplates();

} // namespace Content::Moject
