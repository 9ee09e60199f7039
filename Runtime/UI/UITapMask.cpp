#include "Runtime/UI/UITapMask.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

namespace Kelvo {

void UITapMask::Awake() {
    Ins = this;
}

void UITapMask::Set(float t) {
    current = t;
    if (t > 0) GetObject()->SetActive(true);
}

void UITapMask::Add(float t) {
    current += t;
    if (current > 0) GetObject()->SetActive(true);
}

void UITapMask::Judge() {
    if (current > 0) GetObject()->SetActive(true);
}

void UITapMask::Update() {
    // Unscaled: the mask must lift even if the game's time ever stands still.
    current -= Engine::Time::UnscaledDeltaTime();
    if (current < 0) GetObject()->SetActive(false);
}

} // namespace Kelvo
