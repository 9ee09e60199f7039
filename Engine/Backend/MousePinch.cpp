#include "Engine/Backend/MousePinch.h"

#include "Engine/Input/Input.h"

#include <algorithm>

namespace Engine {

Vector2 MousePinch::Finger(int index) const {
    return {m_Centre.x + (index == 0 ? -m_Half : m_Half), m_Centre.y};
}

void MousePinch::Start(Vector2 centre, bool wheel, float direction) {
    m_Centre = centre;
    m_FromWheel = wheel;
    m_Pending = 0;
    m_Idle = 0;
    m_Ending = false;
    // Start at the end that leaves the whole range to the first direction; a drag may go either way.
    m_Half = direction > 0 ? kNarrowHalf : direction < 0 ? kWideHalf : (kNarrowHalf + kWideHalf) / 2;
    m_State = State::Landing;
}

void MousePinch::Land() {
    Input::InjectPointerDown(0, Finger(0));
    Input::InjectPointerDown(1, Finger(1));
    m_State = State::Down;
}

void MousePinch::Wheel(Vector2 mouse, int notches) {
    if (notches == 0) return;
    if (m_State == State::Idle) Start(mouse, true, static_cast<float>(notches));
    m_Pending += kNotchHalf * static_cast<float>(notches);
    m_Idle = 0;
}

void MousePinch::RightDown(Vector2 mouse) {
    m_LastY = mouse.y;
    m_Ending = false;
    // A right-press during a wheel pinch carries on with the fingers where they are.
    if (m_State == State::Idle)
        Start(mouse, false, 0);
    else
        m_FromWheel = false;
}

void MousePinch::RightMove(Vector2 mouse) {
    if (m_State == State::Idle || m_FromWheel) return;
    m_Pending += (mouse.y - m_LastY) * kDragGain;
    m_LastY = mouse.y;
}

void MousePinch::RightUp() {
    // The spread still queued plays out first.
    if (m_State != State::Idle && !m_FromWheel) m_Ending = true;
}

void MousePinch::End() {
    if (m_State == State::Down) {
        Input::InjectPointerUp(0, Finger(0));
        Input::InjectPointerUp(1, Finger(1));
    }
    m_State = State::Idle;
    m_Pending = 0;
    m_Ending = false;
}

void MousePinch::Frame() {
    switch (m_State) {
    case State::Idle: return;
    case State::Landing:
    case State::Lifted:
        // Lifted on an earlier frame: land at the end the pending spread moves away from.
        if (m_State == State::Lifted) m_Half = m_Pending > 0 ? kNarrowHalf : kWideHalf;
        Land();
        return;
    case State::Down: break;
    }
    if (m_Pending != 0) {
        // At most one notch a frame: a fast spin or the spread queued while the fingers were off
        // plays out over the next frames instead of as one leap.
        const float step = std::clamp(m_Pending, -kNotchHalf, kNotchHalf);
        const float half = std::clamp(m_Half + step, kNarrowHalf, kWideHalf);
        if (half == m_Half) {
            // At the limit with spread still to go: lift now, land on a later frame.
            Input::InjectPointerUp(0, Finger(0));
            Input::InjectPointerUp(1, Finger(1));
            m_State = State::Lifted;
            return;
        }
        m_Pending -= half - m_Half;
        m_Half = half;
        Input::InjectPointerMove(0, Finger(0));
        Input::InjectPointerMove(1, Finger(1));
        return;
    }
    if (m_Ending || (m_FromWheel && ++m_Idle > kWheelIdleFrames)) End();
}

} // namespace Engine
