/*
 * Writes, reads and animates text widgets, and reads or sets the size of a component's rectangle.
 * Both GetTextNum overloads pass their text to TextNum for parsing and logging, and the size
 * methods find their rectangle through RectOf. AnimScore hands its work to a tween that goes on
 * writing to the label after the call returns.
 */
#include "Runtime/Extend/ExtUI.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtString.h"

#include <cmath>

namespace Kelvo {

namespace {

int TextNum(const std::string& text, const char* what) {
    // Uses TryToInt rather than ToInt so that a genuine "0" is not logged as a failure.
    if (std::optional<int32_t> v = ExtString::TryToInt(text)) return *v;
    Engine::Log::Error("ExtUI.GetTextNum: the {} \"{}\" is not a whole number", what, text);
    return 0;
}

// Gives null for a null component or one without an object; callers then report 0 or leave the
// size alone.
Engine::RectTransform* RectOf(const Engine::Component* ui) {
    return ui && ui->GetObject() ? ui->GetObject()->GetTransformAs<Engine::RectTransform>() : nullptr;
}

} // namespace

void ExtUI::SetText(Engine::Text* ui, const std::string& text) {
    if (ui) ui->SetText(text);
}

Engine::Sequence ExtUI::AnimScore(Engine::Text* lbl, int start, int last, float duration) {
    // Finds the earlier counter because the sequence below takes lbl as its id. Two running at
    // once would overwrite each other's text.
    Engine::Tweens::KillById(lbl, false);
    // The callback runs long after this call, so it holds a Ref and checks it on every step
    // instead of keeping the raw pointer.
    Engine::Ref<Engine::Text> label(lbl);
    Engine::Tween count = Engine::Tweens::Value(
        static_cast<float>(start), static_cast<float>(last), duration, [label](float v) {
            // floor differs from a bare cast below zero: -0.5 is written as -1, not 0.
            if (Engine::Text* t = label.Get())
                t->SetText(std::to_string(static_cast<int64_t>(std::floor(v))));
        });
    return Engine::Sequence::Create().Append(count).SetId(lbl).SetTarget(lbl).SetUnscaled(true);
}

int ExtUI::GetTextNum(const Engine::Text* ui) {
    if (!ui) {
        Engine::Log::Error("ExtUI.GetTextNum: no text widget");
        return 0;
    }
    return TextNum(ui->GetText(), "text");
}

int ExtUI::GetTextNum(const Engine::InputField* ui) {
    if (!ui) {
        Engine::Log::Error("ExtUI.GetTextNum: no input field");
        return 0;
    }
    return TextNum(ui->GetText(), "input");
}

void ExtUI::SetSelection(Engine::InputField* ui, int selection) {
    if (!ui) {
        Engine::Log::Info("ExtUI.SetSelection: no input field");
        return;
    }
    ui->SetSelectionFocusPosition(selection);
}

float ExtUI::GetWidth(const Engine::Component* ui) {
    Engine::RectTransform* rt = RectOf(ui);
    return rt ? rt->Width() : 0;
}

float ExtUI::GetHeight(const Engine::Component* ui) {
    Engine::RectTransform* rt = RectOf(ui);
    return rt ? rt->Height() : 0;
}

void ExtUI::SetWidth(const Engine::Component* ui, float x) {
    if (Engine::RectTransform* rt = RectOf(ui))
        rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, x);
}

} // namespace Kelvo
