#pragma once

#include <vector>

namespace Content::Scenes {

// The game scene: the app and its pools, the design tables and item art, the render-order and
// tutorial services, the tip parents, the live-ops managers, the board (map, background, parents of
// tiles, items, fog, locks and effects), the map camera and the HUD camera, and the activity that
// builds the board when the scene starts.
inline constexpr const char* kGameSceneName = "Game";
// The pooled map templates the scene's pool manager holds.
const std::vector<const char*>& GameScenePooledTemplates();

// The main camera's half height in world units on a 720 x 1280 screen: one island fills the view.
inline constexpr float kMapCameraSize = 8.5f;
inline constexpr float kMapCameraZ = -10.f;
// The sea lies under everything on the lowest layer.
inline constexpr int kMapBGOrder = -10;

void RegisterGameScene(int index);

} // namespace Content::Scenes
