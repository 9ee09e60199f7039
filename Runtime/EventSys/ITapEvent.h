#pragma once

namespace Engine {
class SceneObject;
struct PointerEventData;
} // namespace Engine

namespace Kelvo {

// The receiver of a collider's pointer events: the game's touch layer and a few items of their own.
class ITapEvent {
public:
    virtual ~ITapEvent() = default;
    virtual void OnTapDown(Engine::SceneObject* obj, Engine::PointerEventData& e) = 0;
    virtual void OnTapMove(Engine::SceneObject* obj, Engine::PointerEventData& e) = 0;
    virtual void OnTapUp(Engine::SceneObject* obj, Engine::PointerEventData& e) = 0;
};

} // namespace Kelvo
