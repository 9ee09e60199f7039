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

// The main camera's half height in world units at start: the map camera's starting target size (its
// closest view), so nothing glides when the scene opens.
inline constexpr float kMapCameraSize = 3.4f;
inline constexpr float kMapCameraZ = -10.f;
// The sea lies under everything on the lowest layer.
inline constexpr int kMapBGOrder = -10;

void RegisterGameScene(int index);

} // namespace Content::Scenes
