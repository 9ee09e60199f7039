/*
 * Builds the two shop dialogs, for magnets and for workers, and registers them under their keys.
 * Each builder lays the common dialog frame, sizes and dresses the panel inside it, adds the texts
 * and pictures, and then hands the buttons and changeable parts to the dialog script on the root.
 * Fixed wording goes through Word with a localization key, while the price is left without text
 * here for the script to fill.
 */
#include "Content/Market/MarketTemplates.h"

#include "Content/Active/ActiveTemplates.h"
#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Content/Moject/WorkerTemplates.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/RichText/TextLocalize.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Dialog/Market/MktMagnetDlg.h"
#include "Scripts/Dialog/Market/MktWorkerDlg.h"

namespace Content::Market {

namespace {

using Framework::Child;
using Framework::Word;

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);
// The advert's film, from the icon table.
constexpr const char* kSpriteVideo = "dlg_video";

// Adds a centred text to an existing object and returns it typed as T, so a caller can ask for
// TextEmoji and keep that type. Raycasts are switched off because these labels often lie on
// buttons, where they would otherwise take the touch meant for the button.
template <typename T = Engine::Text> T* Label(Engine::SceneObject* o, int size, Engine::Color color) {
    auto* text = o->AddComponent<T>();
    text->SetFontSize(size);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->RaycastTarget = false;
    return text;
}

void BuildMktMagnetDlg(Engine::SceneObject& o) {
    // Has to run before the lookup below: the frame brings the child named "Panel", which is then
    // used directly.
    Framework::BuildDialogFrame(o);
    Engine::SceneObject* panel = o.FindChild("Panel");
    auto* rt = panel->GetTransformAs<Engine::RectTransform>();
    rt->SetSizeDelta({560, 470});
    auto* plate = panel->AddComponent<Engine::Image>();
    plate->SetSpriteName(kSpritePanel);

    auto* title = Child("Title", panel, {440, 70}, {0, 180});
    Label(title, 42, kInk);
    Word(title, Kelvo::LocalR::UIT::MktMagnetTitle);

    auto* icon = Child("Icon", panel, {150, 150}, {0, 60})->AddComponent<Engine::Image>();
    icon->SetSpriteName(Active::kSpriteMagnet);
    icon->RaycastTarget = false;
    auto* amount = Child("Amount", panel, {400, 56}, {0, -40});
    Label(amount, 36, kInk);
    Word(amount, Kelvo::LocalR::UIT::MktMagnetTime);

    auto* dlg = o.AddComponent<Tidewold::MktMagnetDlg>();
    Kelvo::UIButton* gem = Framework::SpriteButton("BtnGem", panel, kSpriteBuy, {260, 90}, {0, -150});
    auto* price = Label<Kelvo::TextEmoji>(Child("Price", gem->GetObject(), {240, 80}, {0, 0}), 38,
                                          Engine::Color::White());
    // The button and the dialog point to the same text object, so a price written through lblPrice
    // is also what the button knows as its label.
    gem->label = price;
    dlg->btnGem = gem;
    dlg->lblPrice = price;

    // The position is half the panel's size less 30 on both axes: 560 / 2 - 30 = 250 and 470 / 2 -
    // 30 = 205. Resizing the panel means working it out again.
    Kelvo::UIButton* close = Framework::SpriteButton("BtnClose", panel, kSpriteClose, {72, 72}, {250, 205});
    Label(Child("Cross", close->GetObject(), {72, 72}, {0, 0}), 40, Engine::Color::White())->SetText("✕");
    dlg->btnClose = close;
}

void BuildMktWorkerDlg(Engine::SceneObject& o) {
    Framework::BuildDialogFrame(o);
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({560, 420});
    panel->AddComponent<Engine::Image>()->SetSpriteName(kSpritePanel);

    auto* title = Child("Title", panel, {440, 70}, {0, 150});
    Label(title, 42, kInk);
    Word(title, Kelvo::LocalR::WordT::Workers);

    // The advert row: the hire it gives, then the advert button.
    auto* row = Child("Video", panel, {480, 120}, {0, 20});
    auto* worker = Child("Icon", row, {90, 90}, {-170, 0})->AddComponent<Engine::Image>();
    worker->SetSpriteName(Moject::kSpriteWorkerIcon);
    worker->RaycastTarget = false;
    // A literal, not a localized word or a value taken from the hire, so it does not follow a
    // change of the hire time.
    Label(Child("Hire", row, {180, 90}, {-40, 0}), 44, kInk)->SetText("+30:00");

    auto* dlg = o.AddComponent<Tidewold::MktWorkerDlg>();
    Kelvo::UIButton* video = Framework::SpriteButton("BtnVideo", row, kSpriteBuy, {170, 96}, {140, 0});
    auto* film = Child("Icon", video->GetObject(), {72, 72}, {0, 0})->AddComponent<Engine::Image>();
    film->SetSpriteName(kSpriteVideo);
    film->RaycastTarget = false;
    dlg->btnVideo = video;

    // Centred at -110 and 70 high, the notice reaches up to -75, while the advert row ends at 20 -
    // 60 = -40, so the two do not overlap even when both are shown.
    auto* soldOut = Child("SoldOut", panel, {460, 70}, {0, -110});
    Label(soldOut, 34, kInk);
    Word(soldOut, Kelvo::LocalR::WordT::ComeBackTomorrow);
    // Hidden from the start; the dialog keeps the object itself, not its text, so that it can
    // switch the whole notice on.
    soldOut->SetActive(false);
    dlg->soldOut = soldOut;

    // Again 30 in from the corner: 560 / 2 - 30 = 250 and 420 / 2 - 30 = 180.
    Kelvo::UIButton* close = Framework::SpriteButton("BtnClose", panel, kSpriteClose, {72, 72}, {250, 180});
    Label(Child("Cross", close->GetObject(), {72, 72}, {0, 0}), 40, Engine::Color::White())->SetText("✕");
    dlg->btnClose = close;
}

} // namespace

void RegisterMarketTemplates() {
    Engine::Templates::Register(kMktMagnetDlg, BuildMktMagnetDlg);
    Engine::Templates::Register(kMktWorkerDlg, BuildMktWorkerDlg);
}

} // namespace Content::Market
