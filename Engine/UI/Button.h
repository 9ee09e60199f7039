#pragma once
#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

// A click is a release on the button that took the press (a finger that wandered off, or a drag
// taken over by a scroll view, does not click). Nothing happens while it is not interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it as a finger would (when interactable).
    void Press();
};

} // namespace Engine
