/*
 * Builds the busy dialog on the common frame and gives its component the tip text and the
 * spinner's transform. The panel gets no image, so only the dimming, the spinner and the tip are
 * drawn.
 */
#include "Content/GUI/LoadingTemplates.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Dialog/LoadingDlg.h"

namespace Content::GUI {

namespace {

using Framework::Child;
using Framework::Label;

void BuildLoadingDlg(Engine::SceneObject& o) {
    Framework::BuildDialogFrame(o);
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({300, 300});

    auto* spinner = Child("Spinner", panel, {160, 160}, {0, 30});
    auto* ring = spinner->AddComponent<Engine::Image>();
    ring->SetSpriteName(kSpriteSpinnerRing);
    ring->RaycastTarget = false;
    // The dot is a child of the spinner, 68 units above its centre, so turning the spinner's
    // transform carries it round on a circle of that radius.
    auto* dot = Child("Dot", spinner, {44, 44}, {0, 68});
    auto* glow = dot->AddComponent<Engine::Image>();
    glow->SetSpriteName(kSpriteSpinnerDot);
    glow->RaycastTarget = false;

    // Wider than the 300 unit panel on purpose of length: it reaches 130 units past each side.
    auto* tip = Child("Tip", panel, {560, 60}, {0, -90});
    auto* dlg = o.AddComponent<Tidewold::LoadingDlg>();
    dlg->lblTip = Label(tip, 32, Engine::Color::White());
    dlg->spinner = spinner->GetTransform();
}

} // namespace

void RegisterLoadingTemplates() {
    Engine::Templates::Register(kLoadingDlg, BuildLoadingDlg);
}

} // namespace Content::GUI
