/*
 * Adds a press sound and a wider colour tint to the engine's button. Both overrides run the base
 * step first and then their own, so the normal button behaviour is kept.
 */
#include "Runtime/UI/UIButton.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Text.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Runtime/Sound/SoundMgr.h"

namespace Kelvo {

void UIButton::SetText(const std::string& text) {
    if (Engine::Text* t = label.Get()) t->SetText(text);
}

void UIButton::SoundPlay() {
    if (!isSound) return;
    // The button's own clip wins; with neither a clip nor a ResKelvo the press is silent.
    if (clip) {
        SoundMgr::SoundPlay(clip, 1, 1);
    } else if (ResKelvo* res = ResKelvo::Ins.Get()) {
        SoundMgr::SoundPlay(res->sMenu, 1, 1);
    }
}

void UIButton::OnPointerDown(Engine::PointerEventData& e) {
    Engine::Button::OnPointerDown(e);
    SoundPlay();
}

void UIButton::DoStateTransition(SelectionState state, bool instant) {
    Engine::Button::DoStateTransition(state, instant);
    // Only colour-tint buttons go on; other transition modes keep just the base's effect.
    if (!colorChild || Transition != TransitionMode::ColorTint) return;
    Engine::Color c = Engine::Color::White();
    switch (state) {
    case SelectionState::Normal:
        c = Colors.NormalColor;
        break;
    case SelectionState::Highlighted:
        c = Colors.HighlightedColor;
        break;
    case SelectionState::Pressed:
        c = Colors.PressedColor;
        break;
    case SelectionState::Selected:
        c = Colors.SelectedColor;
        break;
    case SelectionState::Disabled:
        c = Colors.DisabledColor;
        break;
    }
    const float duration = instant ? 0.f : Colors.FadeDuration;
    std::vector<Engine::Graphic*> targets;
    // Dead references are skipped, yet the fallback below tests items itself: a list holding only
    // dead references tints nothing extra instead of reaching all children.
    for (auto& g : items)
        if (g) targets.push_back(g.Get());
    if (items.empty()) targets = GetObject()->GetComponentsInChildren<Engine::Graphic>();
    for (Engine::Graphic* g : targets)
        g->CrossFadeColor(c, duration, true, true);
}

} // namespace Kelvo
