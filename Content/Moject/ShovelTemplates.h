#pragma once

namespace Content::Moject {

// The shovel's dialogs: "ShovelSureDlg" (the item large, "Remove this item?", red "Remove", "Keep")
// and "ShovelHowDlg" (its picture, how the shovel is used, "OK").
inline constexpr const char* kShovelSureDlg = "ShovelSureDlg";
inline constexpr const char* kShovelHowDlg = "ShovelHowDlg";

// The shovel's picture (assets/sprites/icons.json).
inline constexpr const char* kIconShovel = "icon_shovel";

void RegisterShovelTemplates();

} // namespace Content::Moject
