#pragma once

namespace Engine {
class Camera;
}
namespace Kelvo {
class Activity;
}

namespace Content::Scenes {

// Sorting orders of the game scene's screen canvases on the "UI" layer: dialogs over the HUD.
inline constexpr int kHudOrder = 0;
inline constexpr int kDialogOrder = 100;

// The HUD of the game scene, drawn by the HUD camera: the canvas "GUIGame" with the top bar inside
// the safe area and the magnet widget; the dialog canvas with the dialog layer, which the activity's dialog registry fills from its
// templates; and the words of the string tables.
void BuildGameHud(Engine::Camera* hudCamera, Kelvo::Activity* act);

} // namespace Content::Scenes
