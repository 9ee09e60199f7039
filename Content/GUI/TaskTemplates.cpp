/*
 * Builds the task-complete dialog and registers its builder under the dialog's name. The builder
 * extends the common dialog frame, then gives the dialog component its title label and OK button.
 */
#include "Content/GUI/TaskTemplates.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Framework/TemplateParts.h"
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

using Framework::Child;
using Framework::Label;
using Framework::Word;

// The shop dialogs' panel and green button pictures.
constexpr const char* kSpritePanel = "dlg_panel";
constexpr const char* kSpriteButton = "btn_buy";
const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);

void BuildTaskCompleteDlg(Engine::SceneObject& o) {
    Framework::BuildDialogFrame(o);
    // The frame builder makes the child "Panel", so it has to run before this lookup.
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({560, 400});
    panel->AddComponent<Engine::Image>()->SetSpriteName(kSpritePanel);

    // The heading is a fixed word looked up by its key. The task's own title is the separate label
    // below, which gets no text here and is handed to the component as lblTitle.
    auto* heading = Child("Heading", panel, {480, 70}, {0, 130});
    Label(heading, 42, kInk);
    Word(heading, Kelvo::LocalR::UIT::TaskCompleteTitle);

    auto* dlg = o.AddComponent<Tidewold::TaskCompleteDlg>();
    dlg->lblTitle = Label(Child("Title", panel, {480, 60}, {0, 30}), 34, kInk);

    auto* btn = Child("BtnOk", panel, {260, 90}, {0, -120});
    btn->AddComponent<Engine::Image>()->SetSpriteName(kSpriteButton);
    auto* ok = btn->AddComponent<Kelvo::UIButton>();
    auto* label = Child("Label", btn, {240, 80}, {0, 0});
    // The button keeps its label and the dialog keeps the button, so dialog code can reach the
    // text through btnOk.
    ok->label = Label(label, 38, Engine::Color::White());
    Word(label, Kelvo::LocalR::UIT::TaskCompleteOk);
    dlg->btnOk = ok;
}

} // namespace

void RegisterTaskTemplates() {
    Engine::Templates::Register(kTaskCompleteDlg, BuildTaskCompleteDlg);
}

} // namespace Content::GUI
