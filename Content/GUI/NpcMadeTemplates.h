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

// The HUD's NPC-order button "GWoldUINpcMade" under a HUD object, anchored bottom left: a dark
// rounded plate with the order list. Its object carries the component.
Tidewold::GWoldUINpcMade* BuildNpcMadeButton(Engine::SceneObject* hud);

} // namespace Content::GUI
