#pragma once

namespace Engine {
class SceneObject;
}
namespace Tidewold {
class GUIProfile;
}

namespace Content::GUI {

// The level-up dialog: a gold banner "Level up!" on a rounded panel, the big level number, the row
// of reward cells (its first child is the template cell: a currency icon over the amount) and the
// green "Claim" button.
inline constexpr const char* kLvlUpgradeDlg = "LvlUpgradeDlg";

// Pictures of the profile templates.
inline constexpr const char* kSpriteBanner = "lvl_banner";
inline constexpr const char* kSpritePlate = "hud_plate";
inline constexpr const char* kSpritePanel = "dlg_panel";
inline constexpr const char* kSpriteButton = "btn_buy";

void RegisterProfileTemplates();

// The top bar "GUIProfile", Active::kTopBarHeight high, along the top of the parent (a rectangle that follows the safe area):
// the star badge with the level and the exp within the level, then coins, gems, energy with its cap
// and magic, each a white label beside its icon on a dark rounded plate. Its object carries the
// profile service. Taps go on to the map.
Tidewold::GUIProfile* BuildTopBar(Engine::SceneObject* parent);

} // namespace Content::GUI
