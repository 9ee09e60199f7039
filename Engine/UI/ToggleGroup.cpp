/*
 * Keeps a set of toggles exclusive by switching off the others when one goes on. Toggles are held
 * in registration order as references that can go empty, so each is tested before use.
 * EnsureValidState repairs the set when the group starts, reusing ActiveToggles and
 * NotifyToggleOn.
 */
#include "Engine/UI/ToggleGroup.h"

#include "Engine/Core/Guard.h"
#include "Engine/UI/Toggle.h"

#include <algorithm>

namespace Engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (auto& r : m_Toggles)
        if (r.Get() == toggle) return;
    m_Toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Empty references are swept out on the same pass.
    std::erase_if(m_Toggles, [toggle](const Ref<Toggle>& r) { return !r || r.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Listeners run inside this loop and may register or unregister toggles, so it walks a copy.
    auto toggles = m_Toggles;
    for (auto& r : toggles) {
        Toggle* t = r.Get();
        if (!t || t == toggle || !t->m_IsOn) continue;
        // Cleared before the listener runs, so a listener that asks AnyTogglesOn no longer counts
        // this toggle.
        t->m_IsOn = false;
        t->ShowCheck(false);
        // Another toggle's listener must not cut short the switch of the one turned on.
        if (sendCallback) Guard("toggle listener", [t] { t->OnValueChanged.Raise(false); });
    }
}

bool ToggleGroup::AnyOtherOn(const Toggle* except) const {
    for (auto& r : m_Toggles)
        if (Toggle* t = r.Get(); t && t != except && t->IsOn()) return true;
    return false;
}

bool ToggleGroup::AnyTogglesOn() const {
    return AnyOtherOn(nullptr);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : m_Toggles)
        if (Toggle* t = r.Get(); t && t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = AllowSwitchOff;
    AllowSwitchOff = true;
    auto toggles = m_Toggles;
    for (auto& r : toggles)
        if (Toggle* t = r.Get()) t->Set(false, sendCallback);
    AllowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (AllowSwitchOff || m_Toggles.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        if (Toggle* first = m_Toggles.front().Get()) first->SetIsOn(true);
    } else if (on.size() > 1) {
        // With A off and B and C on, B is the front: B stays on and C goes off.
        NotifyToggleOn(on.front());
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

} // namespace Engine
