/*
 * Describes one pressed finger as polled in a frame: position, movement and phase.
 */
#pragma once
#include "Engine/Core/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Stationary;
};

} // namespace Engine
