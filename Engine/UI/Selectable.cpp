/*
 * Folds the interactable flag, the pointer flags and the UI system's selection into one visual
 * state, and tints the target graphic to match. The pointer handlers update their flags and then
 * call RefreshState, which compares a fresh ComputeState with the stored m_State and calls
 * DoStateTransition on a difference. Enabling registers the object with the UI system; disabling
 * clears the pointer flags, gives up the selection and unregisters.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Core/Loop.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UISystem.h"

namespace Engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == m_Interactable) return;
    m_Interactable = interactable;
    // Forgets a press in progress, so switching back on while the pointer is still held does not
    // show Pressed.
    if (!interactable) m_PointerDown = false;
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return m_Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetObject());
}

bool Selectable::IsSelected() const {
    auto* ui = Loop::Get().FindService<UISystem>();
    return ui && ui->CurrentSelected() == this;
}

void Selectable::Select() {
    GetService<UISystem>().SetSelected(this);
}

// The order of the tests is the priority: a selected widget under the pointer gives Selected, not
// Highlighted.
Selectable::SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (IsSelected()) return SelectionState::Selected;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    SelectionState s = ComputeState();
    if (s == m_State && !instant) return;
    m_State = s;
    // The state is stored even while inactive; the tint is then applied by the instant refresh in
    // OnEnable or Start.
    if (IsActiveAndEnabled()) DoStateTransition(s, instant);
}

Color ColorBlock::For(SelectionState state) const {
    switch (state) {
    case SelectionState::Normal:
        return NormalColor;
    case SelectionState::Highlighted:
        return HighlightedColor;
    case SelectionState::Pressed:
        return PressedColor;
    case SelectionState::Selected:
        return SelectedColor;
    case SelectionState::Disabled:
        return DisabledColor;
    }
    return NormalColor;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (Transition != TransitionMode::ColorTint) return;
    Graphic* g = TargetGraphic.Get();
    if (!g) return;
    const Color c = Colors.For(state);
    float k = Colors.ColorMultiplier;
    // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier of 2
    // becomes 1.
    g->CrossFadeColor(Color(c.r * k, c.g * k, c.b * k, c.a * k), instant ? 0.f : Colors.FadeDuration, true,
                      true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    (void)e;
    if (!IsInteractable()) return;
    m_PointerDown = true;
    // IsPressed needs both flags, so a press without an earlier enter event still counts.
    m_PointerInside = true;
    Select();
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    (void)e;
    m_PointerDown = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    (void)e;
    m_PointerInside = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData& e) {
    (void)e;
    // m_PointerDown stays set, so dragging back inside shows Pressed again.
    m_PointerInside = false;
    RefreshState(false);
}

void Selectable::Start() {
    if (!TargetGraphic) TargetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    RefreshState(true);
}

void Selectable::OnEnable() {
    GetService<UISystem>().Register(this);
    // Before the first Start the target graphic may not be filled in yet, so Start does this
    // refresh itself.
    if (HasStarted()) RefreshState(true);
}

void Selectable::OnDisable() {
    m_PointerDown = false;
    m_PointerInside = false;
    if (auto* ui = Loop::Get().FindService<UISystem>()) {
        if (ui->CurrentSelected() == this) ui->SetSelected(nullptr);
        ui->Unregister(this);
    }
    m_State = SelectionState::Normal;
    if (Transition == TransitionMode::ColorTint)
        if (Graphic* g = TargetGraphic.Get()) g->SetTintColor(Colors.NormalColor);
}

} // namespace Engine
