#pragma once
#include "Engine/Core/Vector2.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/Input/Raycaster.h"
#include "Engine/Input/Touch.h"

#include <vector>

namespace Engine {

// Pointer and key input. Pointers are identified by id (finger 0, 1, ...); screen positions are pixels
// with the origin at the bottom-left corner.
class Input {
public:
    // A drag (move events to IDragHandler) starts once the pointer is this far from its press; the
    // touch layer's click rule "< 250 ms and < 5 px" relies on it.
    static constexpr float DragThreshold = 5.f;

    static void InjectPointerDown(int pointerId, Vector2 screen);
    static void InjectPointerMove(int pointerId, Vector2 screen);
    static void InjectPointerUp(int pointerId, Vector2 screen);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);

    // Key state of this frame (polled during update).
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);

    // Fingers currently down, in the order they were pressed.
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool IsPointerDown(int pointerId);

    static void AddRaycaster(IRaycaster* raycaster);
    static void RemoveRaycaster(IRaycaster* raycaster);
    // Everything under the point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
};

} // namespace Engine
