#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Input/RaycastResult.h"

namespace Engine {

// The state of one pointer (finger or mouse) from its down to its up.
struct PointerEventData {
    int PointerId = 0;
    Vector2 Position;
    Vector2 PressPosition;
    Vector2 Delta;
    Ref<SceneObject> PointerPress;    // the receiver of the down: gets the up wherever the finger is
    Ref<SceneObject> RawPointerPress; // what was hit at the down
    Ref<SceneObject> PointerDrag;     // the receiver of drag events
    Ref<SceneObject> PointerEnter;    // what the pointer is over now
    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    bool Dragging = false;
    bool EligibleForClick = false;
    bool Used = false;
    double ClickTime = 0; // unscaled time of the down
    int ClickCount = 0;

    void Use() { Used = true; }
};

} // namespace Engine
