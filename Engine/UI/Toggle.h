#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it; its check graphic fades in and out. In a group, turning one on
// turns the others off, and the one that is on cannot be clicked off unless the group allows it.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    ToggleTransition ToggleTransitionMode = ToggleTransition::Fade;
    // Shown while on.
    Ref<Graphic> CheckGraphic;
    // Raised with the new value when it changes.
    Event<bool> OnValueChanged;

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheck(bool instant);

    bool m_IsOn = false;
    Ref<ToggleGroup> m_Group;
};

} // namespace Engine
