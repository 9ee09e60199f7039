#pragma once
#include "Engine/Core/Object.h"

#include <cstdint>

namespace Engine {

// What tweens are grouped and killed by: an integer, or an object (its instance id). An object and its
// instance id are the same id, so a component's hash code and the component itself name one group.
class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : m_Value(value), m_Set(true) {}
    TweenId(int64_t value) : m_Value(value), m_Set(true) {}
    TweenId(const Object* object) : m_Value(object ? object->GetInstanceID() : 0), m_Set(object != nullptr) {}

    bool IsSet() const { return m_Set; }
    int64_t Value() const { return m_Value; }
    bool operator==(const TweenId& o) const { return m_Set == o.m_Set && (!m_Set || m_Value == o.m_Value); }

private:
    int64_t m_Value = 0;
    bool m_Set = false;
};

} // namespace Engine
