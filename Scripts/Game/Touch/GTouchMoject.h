#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Scripts/Game/Touch/GTouchBase.h"

namespace Tidewold {

class Goods;

// The touch receiver of every board item: press picks the item up, the first move lifts it off the
// board, each move carries it under the finger, release hands it to the drag targeting, a short
// still press is the item's click. One item is held at a time.
class GTouchMoject : public GTouchBase {
public:
    static GTouchMoject Ins;

    // The held item has been moved in this press.
    bool isFirstTapMove = false;
    // The hold gesture has fired in this press.
    bool isTapHangTip = false;
    // The item held by the finger; empty when none.
    Engine::Ref<Goods> focus;
    // The world point under the finger, at the item's depth.
    Engine::Vector3 focusTapPos;
    // Item position minus focusTapPos at the press, so the item keeps its place under the finger.
    Engine::Vector3 focusOffset;

    void OnTapDown(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapMove(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapUp(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapClick(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    // While the camera edge-scrolls: the held item goes back under the unmoved finger.
    void OnCameraMove();

private:
    // The world point under a screen point through the map camera, at depth z.
    static Engine::Vector3 WorldAt(Engine::Vector2 screen, float z);
};

} // namespace Tidewold
