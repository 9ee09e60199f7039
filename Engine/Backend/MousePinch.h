#pragma once
#include "Engine/Core/Vector2.h"

namespace Engine {

// A two-finger pinch made from the mouse, for a desktop window: fingers 0 and 1 either side of a
// centre on one row. The wheel spreads (up) or closes (down) them a fixed number of pixels per notch;
// a right-drag spreads them as the mouse goes up and closes them as it goes down. Events only queue
// the spread: Frame(), once per frame before the engine steps, moves the fingers, so no frame both
// lands and moves them. At the spread's limit both fingers lift, and they land again at the other end
// on a later frame, so the gesture goes on without a frame in which the fingers jump.
class MousePinch {
public:
    // Half the distance between the fingers, in screen pixels.
    static constexpr float kWideHalf = 240;
    static constexpr float kNarrowHalf = 24;
    // Each finger moves this far per wheel notch, and at most this far in one frame.
    static constexpr float kNotchHalf = 48;
    // Each finger moves this far per pixel of right-drag.
    static constexpr float kDragGain = 1.5f;
    // A wheel pinch ends after this many frames without a notch.
    static constexpr int kWheelIdleFrames = 12;

    // Screen positions: origin bottom-left, y up, as the input layer takes them.
    void Wheel(Vector2 mouse, int notches);
    void RightDown(Vector2 mouse);
    void RightMove(Vector2 mouse);
    void RightUp();
    void Frame();
    // Lifts both fingers now (the window is closing or lost the mouse).
    void End();

    bool Active() const { return m_State != State::Idle; }
    Vector2 Finger(int index) const;

private:
    enum class State { Idle, Landing, Down, Lifted };
    void Start(Vector2 centre, bool wheel, float direction);
    void Land();

    State m_State = State::Idle;
    bool m_FromWheel = false;
    Vector2 m_Centre;
    float m_Half = kWideHalf;
    float m_Pending = 0; // spread still to apply, per finger, in pixels
    float m_LastY = 0;
    int m_Idle = 0;
    bool m_Ending = false; // the right button is up: lift once the queued spread is applied
};

} // namespace Engine
