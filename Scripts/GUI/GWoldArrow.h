#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <map>

namespace Engine {
class Component;
class SceneObject;
class Transform;
} // namespace Engine

namespace Tidewold {

// Bouncing arrows beside HUD elements the player should tap: one per requesting component, kept
// until its requester hides it.
class GWoldArrow : public Kelvo::MonoSingleton<GWoldArrow> {
public:
    // Half a bounce, and how far it goes.
    static constexpr float BounceTime = 0.4f;
    static constexpr float BounceHeight = 16;
    static constexpr float Size = 64;
    static constexpr const char* Sprite = "tip_arrow";

    // Shows (or restarts) the arrow of `from` over `target`.
    static void ShowUI(const Engine::Component* from, Engine::Transform* target);
    // Removes the arrow of `from`, if it has one.
    static void HideUI(const Engine::Component* from);
    // The arrow `from` shows now, or none.
    static Engine::SceneObject* ArrowOf(const Engine::Component* from);

private:
    std::map<const Engine::Component*, Engine::Ref<Engine::SceneObject>> ArrowsUI;
};

} // namespace Tidewold
