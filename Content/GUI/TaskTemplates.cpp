#include "Content/GUI/TaskTemplates.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/RichText/TextLocalize.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Dialog/Task/TaskCompleteDlg.h"

namespace Content::GUI {

namespace {

// The shop dialogs' panel and green button pictures.
constexpr const char* kSpritePanel = "dlg_panel";
constexpr const char* kSpriteButton = "btn_buy";
const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);

Engine::SceneObject* Child(const char* name, Engine::SceneObject* parent, Engine::Vector2 size,
                           Engine::Vector2 at) {
    auto* o = Engine::SceneObject::Create<Engine::RectTransform>(name, parent);
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return o;
}

Engine::Text* Label(Engine::SceneObject* o, int size, Engine::Color color) {
    auto* text = o->AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->RaycastTarget = false;
    return text;
}

// A word of the UI table, by key.
void Word(Engine::SceneObject* o, const char* key) {
    o->AddComponent<Kelvo::TextLocalize>()->key = key;
}

void BuildTaskCompleteDlg(Engine::SceneObject& o) {
    Framework::BuildDialogFrame(o);
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({560, 400});
    panel->AddComponent<Engine::Image>()->SetSpriteName(kSpritePanel);

    auto* heading = Child("Heading", panel, {480, 70}, {0, 130});
    Label(heading, 42, kInk);
    Word(heading, Kelvo::LocalR::UIT::TaskCompleteTitle);

    auto* dlg = o.AddComponent<Tidewold::TaskCompleteDlg>();
    dlg->lblTitle = Label(Child("Title", panel, {480, 60}, {0, 30}), 34, kInk);

    auto* btn = Child("BtnOk", panel, {260, 90}, {0, -120});
    btn->AddComponent<Engine::Image>()->SetSpriteName(kSpriteButton);
    auto* ok = btn->AddComponent<Kelvo::UIButton>();
    auto* label = Child("Label", btn, {240, 80}, {0, 0});
    ok->label = Label(label, 38, Engine::Color::White());
    Word(label, Kelvo::LocalR::UIT::TaskCompleteOk);
    dlg->btnOk = ok;
}

} // namespace

void RegisterTaskTemplates() {
    Engine::Templates::Register(kTaskCompleteDlg, BuildTaskCompleteDlg);
}

} // namespace Content::GUI
