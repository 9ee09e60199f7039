#include "Content/GUI/ProfileTemplates.h"

#include "Content/Active/ActiveTemplates.h"
#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/RichText/TextLocalize.h"
#include "Runtime/UI/UIAtlas.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/GUI/GWoldUIEnergy.h"
#include "Scripts/GUI/LvlUpgradeDlg.h"

namespace Content::GUI {

namespace {

using Framework::Child;
using Framework::Label;
using Framework::Word;

// The icon table's currency pictures.
constexpr const char* kIconExp = "icon_exp";
constexpr const char* kIconCoin = "icon_coin";
constexpr const char* kIconGem = "icon_gem";
constexpr const char* kIconEnergy = "icon_energy";
constexpr const char* kIconMagic = "icon_magic";
constexpr const char* kIconInfinite = "icon_infinite";

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);
const Engine::Color kWhite{1, 1, 1, 1};

Engine::Image* Picture(Engine::SceneObject* o, const char* sprite) {
    auto* image = o->AddComponent<Engine::Image>();
    image->SetSpriteName(sprite);
    image->RaycastTarget = false;
    return image;
}

// A plate of the top bar, its left edge at x from the bar's left, centred in the bar's height.
Engine::SceneObject* Plate(const char* name, Engine::SceneObject* bar, float x, float width) {
    constexpr float kHeight = 64;
    auto* o = Child(name, bar, {width, kHeight}, {x + width * 0.5f, 0});
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    rt->SetAnchorMin({0, 0.5f});
    rt->SetAnchorMax({0, 0.5f});
    Picture(o, kSpritePlate);
    return o;
}

// A counter: icon at the plate's left, the white number filling the rest.
Kelvo::UIAtlas* Counter(const char* name, Engine::SceneObject* bar, float x, float width, const char* icon) {
    Engine::SceneObject* plate = Plate(name, bar, x, width);
    auto* atlas = plate->AddComponent<Kelvo::UIAtlas>();
    atlas->bg = plate->GetComponent<Engine::Image>();
    atlas->icon = Picture(Child("Icon", plate, {52, 52}, {-width * 0.5f + 30, 0}), icon);
    atlas->label = Label(Child("Label", plate, {width - 62, 56}, {28, 0}), 26, kWhite);
    // One line whatever the number: "100/100" must not break at its slash and lose its cap.
    atlas->label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    return atlas;
}

// Built roots are plain transforms, so the cell's picture is a child; the dialog places the cells.
void BuildRewardCell(Engine::SceneObject& o) {
    auto* atlas = o.AddComponent<Kelvo::UIAtlas>();
    Engine::SceneObject* plate = Child("Plate", &o, {120, 120}, {0, 0});
    atlas->bg = Picture(plate, kSpritePlate);
    atlas->icon = Picture(Child("Icon", plate, {64, 64}, {0, 18}), kIconCoin);
    atlas->label = Label(Child("Label", plate, {112, 40}, {0, -34}), 30, kWhite);
}

void BuildLvlUpgradeDlg(Engine::SceneObject& o) {
    Framework::BuildDialogFrame(o);
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({580, 560});
    Picture(panel, kSpritePanel);

    Engine::SceneObject* banner = Child("Banner", panel, {460, 96}, {0, 262});
    Picture(banner, kSpriteBanner);
    auto* title = Child("Title", banner, {440, 80}, {0, 0});
    Label(title, 46, kWhite);
    title->AddComponent<Engine::Outline>()->EffectDistance = {2, -2};
    Word(title, Kelvo::LocalR::UIT::LvlUpTitle);

    auto* dlg = o.AddComponent<Tidewold::LvlUpgradeDlg>();
    dlg->lblLvl = Label(Child("Level", panel, {300, 170}, {0, 120}), 140, kInk);

    Engine::SceneObject* row = Child("Rewards", panel, {520, 130}, {0, -50});
    // Copied for every further reward of a row, so it keeps its builder.
    Engine::BuildObject("Cell", row, BuildRewardCell);
    dlg->rewards = row->GetTransform();

    auto* btn = Child("BtnClaim", panel, {280, 96}, {0, -196});
    auto* plate = btn->AddComponent<Engine::Image>();
    plate->SetSpriteName(kSpriteButton);
    auto* claim = btn->AddComponent<Kelvo::UIButton>();
    claim->TargetGraphic = plate;
    auto* word = Child("Label", btn, {260, 80}, {0, 0});
    claim->label = Label(word, 40, kWhite);
    Word(word, Kelvo::LocalR::UIT::LvlUpClaim);
    dlg->btnClaim = claim;
}

} // namespace

void RegisterProfileTemplates() {
    Engine::Templates::Register(kLvlUpgradeDlg, BuildLvlUpgradeDlg);
}

Tidewold::GUIProfile* BuildTopBar(Engine::SceneObject* parent) {
    auto* bar = Engine::SceneObject::Create<Engine::RectTransform>("GUIProfile", parent);
    auto* rt = bar->GetTransformAs<Engine::RectTransform>();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, Active::kTopBarHeight});
    rt->SetAnchoredPosition({0, 0});

    auto* profile = bar->AddComponent<Tidewold::GUIProfile>();
    // The star badge: the level on the star, the exp within the level beside it.
    Engine::SceneObject* badge = Plate("Level", bar, 8, 176);
    Picture(Child("Star", badge, {62, 62}, {-58, 0}), kIconExp);
    auto* lvl = Label(Child("Lvl", badge, {62, 56}, {-58, -2}), 28, kWhite);
    lvl->GetObject()->AddComponent<Engine::Outline>()->EffectDistance = {2, -2};
    profile->lblLvl = lvl;
    profile->lblAmount = Label(Child("Amount", badge, {112, 56}, {30, 0}), 24, kWhite);
    profile->lblAmount->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);

    profile->lblCoin = Counter("Coin", bar, 192, 128, kIconCoin);
    profile->lblGem = Counter("Gem", bar, 328, 100, kIconGem);
    profile->lblEnergy = Counter("Energy", bar, 436, 168, kIconEnergy);
    // Infinite energy: its sign on the counter's icon and its countdown under the plate, hidden at rest.
    Engine::SceneObject* energy = profile->lblEnergy->GetObject();
    auto* widget = energy->AddComponent<Tidewold::GWoldUIEnergy>();
    Engine::Image* infinite = Picture(Child("Infinite", energy, {34, 34}, {-168 * 0.5f + 44, -14}), kIconInfinite);
    infinite->GetObject()->SetActive(false);
    widget->m_IcoInfinite = infinite;
    Engine::SceneObject* timerObj = Child("Timer", energy, {140, 32}, {0, -48});
    auto* timer = timerObj->AddComponent<Kelvo::UIAtlas>();
    timer->label = Label(timerObj, 22, kInk);
    timerObj->SetActive(false);
    widget->lblTimer = timer;
    profile->lblMagic = Counter("Magic", bar, 612, 100, kIconMagic);
    return profile;
}

} // namespace Content::GUI
