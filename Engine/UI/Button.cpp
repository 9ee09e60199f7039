/*
 * Raises OnClick for pointer clicks and Press calls alike, while interactable.
 */
#include "Engine/UI/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& e) {
    (void)e;
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    OnClick.Raise();
}

} // namespace Engine
