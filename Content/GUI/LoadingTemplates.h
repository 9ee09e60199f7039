#pragma once

namespace Content::GUI {

// The busy dialog: the dimmed screen, which takes every tap, with a spinner (a pale ring and a dot
// running round it) and an optional tip below.
inline constexpr const char* kLoadingDlg = "LoadingDlg";

// Pictures of the spinner.
inline constexpr const char* kSpriteSpinnerRing = "vfx_ring";
inline constexpr const char* kSpriteSpinnerDot = "load_glow";

void RegisterLoadingTemplates();

} // namespace Content::GUI
