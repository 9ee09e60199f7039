#pragma once

namespace Engine {
class SceneObject;
}
namespace Tidewold {
class GWoldUINpcMade;
}

namespace Content::GUI {

// Sprite names of the order button (assets/sprites/icons.json, pictures.json).
inline constexpr const char* kSpriteHudButton = "hud_button";
inline constexpr const char* kSpriteHudOrders = "hud_orders";

// The NPC order dialog "NpcMadeDlg": on the dialog frame's panel the maker and the product with its
// badge, up to three material rows ("🌾 3 / 2", the stock green or red), "⏱ 01:00", and one of
// "Make", the price button "💎 1"/"Free" and "Claim"; "No orders yet" when no maker holds an order.
inline constexpr const char* kNpcMadeDlg = "NpcMadeDlg";
inline constexpr const char* kSpriteClock = "tip_clock";

// The HUD's NPC-order button "GWoldUINpcMade" under a HUD object, anchored bottom left: a dark
// rounded plate with the order list and, at its top right, the badge of the most urgent order.
// Its object carries the component.
Tidewold::GWoldUINpcMade* BuildNpcMadeButton(Engine::SceneObject* hud);

void RegisterNpcMadeTemplates();

} // namespace Content::GUI
