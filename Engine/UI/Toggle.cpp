/*
 * Holds an on/off value that clicks and setters change through Set, which applies the group's
 * rule, fades the check graphic and raises the event. Group registration follows enabling and
 * disabling, while the value itself is kept.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/UI/Graphic.h"
#include "Engine/UI/ToggleGroup.h"

namespace Engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_Group.Get()) old->UnregisterToggle(this);
    m_Group = Ref<ToggleGroup>(group);
    // While inactive, registration is left to OnEnable.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (m_IsOn) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_IsOn) return;
    ToggleGroup* group = m_Group.Get();
    bool inGroup = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The last one on stays on unless the group allows none.
    if (!on && inGroup && !group->AllowSwitchOff && !group->AnyOtherOn(this)) return;
    // Stored before the group is told, so the group already finds this toggle on while it handles
    // the others.
    m_IsOn = on;
    if (on && inGroup) group->NotifyToggleOn(this, notify);
    ShowCheck(false);
    if (notify) OnValueChanged.Raise(m_IsOn);
}

void Toggle::ShowCheck(bool instant) {
    Graphic* g = CheckGraphic.Get();
    if (!g) return;
    float a = m_IsOn ? 1.f : 0.f;
    bool now = instant || ToggleTransitionMode == ToggleTransition::None;
    g->CrossFadeAlpha(a, now ? 0.f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    (void)e;
    if (!IsInteractable()) return;
    // Goes through Set, so a group may refuse to switch its last active toggle off.
    SetIsOn(!m_IsOn);
}

void Toggle::Start() {
    Selectable::Start();
    ShowCheck(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_Group.Get()) g->RegisterToggle(this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_Group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

} // namespace Engine
