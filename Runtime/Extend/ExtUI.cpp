#include "Runtime/Extend/ExtUI.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <charconv>
#include <cmath>

namespace Kelvo {

namespace {

// A decimal 32-bit number with optional blanks around it and a sign.
bool ParseInt(const std::string& s, int& out) {
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    const char* first = s.data() + b;
    const char* last = s.data() + e + 1;
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

int TextNum(const std::string& text, const char* what) {
    int v = 0;
    if (ParseInt(text, v)) return v;
    Engine::Log::Error("ExtUI.GetTextNum: the {} \"{}\" is not a whole number", what, text);
    return 0;
}

Engine::RectTransform* RectOf(const Engine::Component* ui) {
    return ui && ui->GetObject() ? ui->GetObject()->GetTransformAs<Engine::RectTransform>() : nullptr;
}

} // namespace

void ExtUI::SetText(Engine::Text* ui, const std::string& text) {
    if (ui) ui->SetText(text);
}

Engine::Sequence ExtUI::AnimScore(Engine::Text* lbl, int start, int last, float duration) {
    Engine::Tweens::KillById(lbl, false);
    Engine::Ref<Engine::Text> label(lbl);
    Engine::Tween count = Engine::Tweens::Value(
        static_cast<float>(start), static_cast<float>(last), duration, [label](float v) {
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
