#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/PointerHandlers.h"

namespace Engine {

class Graphic;

// The colours of a colour-tint transition, one for each visual state. FadeDuration is in unscaled
// seconds.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color NormalColor{1, 1, 1, 1};
    Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color SelectedColor{0.96f, 0.96f, 0.96f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1.f;
    float FadeDuration = 0.1f;

    // The colour of a state, before the multiplier.
    Color For(SelectionState state) const;
};

// Base of the interactive widgets: interactable flag (also switched off by canvas groups), the visual
// state from the pointer, and the colour-tint transition of the target graphic. Subclasses extend
// DoStateTransition to tint more, and OnPointerDown to act on a press.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class TransitionMode { None, ColorTint };
    using SelectionState = Engine::SelectionState;

    TransitionMode Transition = TransitionMode::ColorTint;
    ColorBlock Colors;
    // Tinted by the transition; the graphic on the same object when left empty.
    Ref<Graphic> TargetGraphic;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Interactable, enabled, active, and no canvas group above turns interaction off.
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const { return m_State; }
    bool IsPressed() const { return m_PointerDown && m_PointerInside; }
    bool IsSelected() const;
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    // Works out the state again and runs the transition when it changed (or always when instant).
    void RefreshState(bool instant);

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SelectionState ComputeState() const;

    bool m_Interactable = true;
    bool m_PointerDown = false;
    bool m_PointerInside = false;
    SelectionState m_State = SelectionState::Normal;
};

} // namespace Engine
