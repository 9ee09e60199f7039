#pragma once

namespace Content::Moject {

// Sprite names of the castle's tips (assets/sprites/pictures.json).
inline constexpr const char* kHomeGAPanel = "tip_home_ga";
inline constexpr const char* kHomeGAButton = "btn_home_ga";

// The castle's pooled tips:
// - "GTipHomeGA": a white rounded panel over the castle with the run's energy price ("[3]6") and a
//   green "Produce" button.
// - "GTipRwdGame": a reward popup on the board, the amount beside the reward's picture.
void RegisterCastleTemplates();

} // namespace Content::Moject
