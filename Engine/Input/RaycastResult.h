#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"

#include <cstdint>

namespace Engine {

// One thing under the pointer. Screen-space UI lies above the world; within the world, sorting
// layer, then order in layer, then depth decide what is on top.
struct RaycastResult {
    Ref<SceneObject> Target;
    bool ScreenSpace = false;
    int CanvasOrder = 0;   // screen-space canvases: higher on top
    int SortingLayer = 0;  // world: layer value
    int SortingOrder = 0;
    int Depth = 0;         // draw order inside a canvas or group: higher on top
    float Distance = 0;    // from the camera along z: nearer on top when all else is equal
    int64_t TieBreak = 0;  // later drawn on top
    Vector3 WorldPosition;

    // True when a lies above b.
    static bool Above(const RaycastResult& a, const RaycastResult& b);
};

} // namespace Engine
