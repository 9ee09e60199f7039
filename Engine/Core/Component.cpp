/*
 * Connects a component to its scene object and to the Loop, which does the real work of enabling,
 * drawing and forgetting it.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

Component::~Component() {
    if (Loop::Exists()) Loop::Get().ForgetComponent(this);
}

Transform* Component::GetTransform() const {
    return m_Object ? m_Object->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    // The result is a reference, so a component without an object needs an empty string that
    // outlives the call.
    static const std::string none;
    return m_Object ? m_Object->Name() : none;
}

void Component::SetEnabled(bool enabled) {
    // Without an object there is nothing to notify, so only the flag is stored.
    if (!m_Object) {
        m_Enabled = enabled;
        return;
    }
    Loop::Get().SetComponentEnabled(this, enabled);
}

void Component::DrawBoundsChanged() {
    if (m_DrawSlot >= 0 && Loop::Exists()) Loop::Get().DrawBoundsChanged(this);
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_Object && m_Object->ActiveInHierarchy();
}

// Reaching a base implementation means the subclass does not need the callback.
void Component::Update() {
    // The bit marks this instance, so a subclass calling the base version would mark itself as not
    // needing updates.
    m_Skip |= kSkipUpdate;
}

void Component::LateUpdate() {
    m_Skip |= kSkipLate;
}

void Component::FixedUpdate() {
    m_Skip |= kSkipFixed;
}

} // namespace Engine
