#pragma once

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine
namespace Tidewold {
class GWoldWorker;
}

namespace Content::Moject {

// Pictures of the workers: the avatar (a worker half a cell high), the counter's icon and the hire
// button's plus.
inline constexpr const char* kSpriteWorkerAvatar = "worker_avatar";
inline constexpr const char* kSpriteWorkerIcon = "icon_worker";
inline constexpr const char* kSpriteWorkerAdd = "icon_add";
// One cycle of the work wiggle; its start plays the work sound.
inline constexpr float kWorkCycle = 0.6f;
inline constexpr int kWorkerAvatars = 3;

// The HUD's worker counter under the top bar's left end (a worker, "free/total" and the hire
// button's plus; the hire countdown on a plate below while a hire runs), and the avatars, idle and
// inactive under the pool's object, each with its looping work wiggle and its own audio source. Gives
// the counter's worker icon.
Engine::Image* BuildWorkers(Engine::SceneObject* hud, Tidewold::GWoldWorker& pool);

} // namespace Content::Moject
