/*
 * Fills the dialog of a castle whose generator rests and sells the skip of that rest. InitData
 * finds the scene's dialog and binds the castle, writing name and experience at once; stars,
 * foods, picture and price follow in Refresh, when the dialog is enabled or straight away if it
 * already is. While it is enabled, a one-second event redraws the time left. Disabling drops the
 * castle, so InitData has to come before each opening.
 */
#include "Scripts/Dialog/Castle/CastleGADlg.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Design/Utility/ResWord.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeCastle.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace Tidewold {

namespace {

constexpr Engine::Color StarGold = Engine::Color::FromBytes(0xf2, 0xb1, 0x1c);
// The dialog's ink, for the levels still to reach.
constexpr Engine::Color StarInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);

} // namespace

CastleGADlg* CastleGADlg::InitData(GsHomeCastle* castle) {
    if (!castle) {
        Engine::Log::Error("CastleGADlg.InitData: no castle");
        return nullptr;
    }
    CastleGADlg* dlg = Kelvo::UIDlgMgr::GetDlg<CastleGADlg>();
    if (!dlg) {
        Engine::Log::Error("CastleGADlg: the scene has no generator dialog");
        return nullptr;
    }
    dlg->SetData(castle);
    return dlg;
}

void CastleGADlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    if (Kelvo::UIButton* b = btnBuy.Get()) b->OnClick.Add(this, &CastleGADlg::OnBtnBuy);
    if (Kelvo::UIButton* b = btnClose.Get()) b->OnClick.Add(this, &CastleGADlg::OnBtnClose);
}

void CastleGADlg::SetData(GsHomeCastle* castle) {
    m_Castle = castle;
    const std::string name = ResWord::WordsGoodsName(castle->Data().id);
    if (Engine::Text* t = lblName.Get()) t->SetText(name);
    if (Engine::Text* t = lblTitle.Get()) t->SetText(name);
    const int level = castle->GALvl();
    float fill = 1.f;
    std::string exp;
    if (level <= TopBandLevel) {
        try {
            // The label and the bar count from the lower edge of the band. With a band of 100 to
            // 300 and 150 gained, the text is "50/200" and the bar a quarter full. If the lookup
            // throws, the text stays empty and the bar full, just as above TopBandLevel.
            const Engine::Vector2Int band = XlsGoods::ExpNeed(castle->DUpgrade, level);
            const int lo = band.x, hi = band.y;
            exp = fmt::format("{}/{}", castle->GAExp - lo, hi - lo);
            // Equal edges leave nothing to fill: the bar stays full.
            if (hi > lo) fill = std::clamp(static_cast<float>(castle->GAExp - lo) / static_cast<float>(hi - lo), 0.f, 1.f);
        } catch (const std::exception& e) {
            Engine::Log::Error("CastleGADlg {}: no experience band for level {}: {}", castle->Data().id, level, e.what());
        }
    }
    if (Engine::Text* t = lblExp.Get()) t->SetText(exp);
    if (Engine::Image* bar = imgExp.Get()) bar->SetFillAmount(fill);
    // A dialog already enabled gets no new OnEnable, so a castle set while it is open has to be
    // drawn from here.
    if (IsActiveAndEnabled()) Refresh();
}

void CastleGADlg::OnEnable() {
    Kelvo::EvDate::Ins().On1SecondPassed.Add(this, &CastleGADlg::OnSecond);
    Refresh();
}

void CastleGADlg::OnDisable() {
    // Pairs with the Add in OnEnable; without it each reopening would add one more subscription.
    Kelvo::EvDate::Ins().On1SecondPassed.Remove(this, &CastleGADlg::OnSecond);
    m_Castle = nullptr;
}

void CastleGADlg::Refresh() {
    GsHomeCastle* castle = m_Castle.Get();
    if (!castle) return;
    const int level = castle->GALvl();
    // At level 2 the stars at 0 and 1 are filled and gold, the others hollow and in ink.
    for (size_t i = 0; i < stars.size(); ++i)
        if (Engine::Text* star = stars[i].Get()) {
            // Plain star glyphs: the label's font has them, and a reached level shows in gold.
            const bool reached = static_cast<int>(i) < level;
            star->SetText(reached ? "★" : "☆");
            star->SetColor(reached ? StarGold : StarInk);
        }
    if (level > TopBandLevel)
        if (Engine::Image* bar = imgExp.Get()) bar->SetFillAmount(1.f);

    // Stays empty when the lookup throws, which hides the food cells below instead of leaving
    // those of an earlier castle.
    std::vector<const DGoodsItem*> list;
    try {
        list = ResDesign::Design().XlsGoods.HomeFoods(castle->Data());
    } catch (const std::exception& e) {
        Engine::Log::Error("CastleGADlg {}: no foods: {}", castle->Data().id, e.what());
    }
    // The last of the line is the castle itself.
    if (!list.empty()) list.pop_back();
    // Runs over the cells, not the foods: with five cells and three foods, cells 3 and 4 are
    // hidden, and foods beyond the last cell are not shown.
    for (size_t i = 0; i < foods.size(); ++i) {
        FoodCell& cell = foods[i];
        const bool shown = i < list.size() && list[i];
        if (Engine::SceneObject* root = cell.root.Get()) root->SetActive(shown);
        if (!shown) continue;
        if (Engine::Image* icon = cell.icon.Get()) icon->SetSprite(Engine::SpriteLibrary::Get(list[i]->icon));
        // Remains 0 if the lookup throws, so this cell reads "+0" and the later cells are still
        // filled.
        int exp = 0;
        try {
            exp = ResDesign::Design().XlsGoods.HomeExpByEat(*list[i]);
        } catch (const std::exception& e) {
            Engine::Log::Error("CastleGADlg {}: {} gives no exp: {}", castle->Data().id, list[i]->id, e.what());
        }
        if (Engine::Text* text = cell.exp.Get()) text->SetText(fmt::format("+{}", exp));
    }
    if (Engine::Image* icon = imgIcon.Get()) icon->SetSprite(Engine::SpriteLibrary::Get(castle->Data().icon));
    // Called directly so that the clock is right at once, not only after the next tick.
    OnSecond();
    if (Kelvo::TextEmoji* price = lblPrice.Get()) price->SetText(fmt::format("[2]{}", Price()));
}

void CastleGADlg::OnSecond() {
    const GsHomeCastle* castle = m_Castle.Get();
    const GsEleTimer* timer = castle ? castle->Timer() : nullptr;
    if (Engine::Text* label = lblTimer.Get()) label->SetText(Clock(timer ? timer->Last() : 0));
}

// Worked out from the time left at each call, so a tap on buy is charged for the rest remaining
// then. Without a castle or a timer it is 0.
int CastleGADlg::Price() const {
    const GsHomeCastle* castle = m_Castle.Get();
    const GsEleTimer* timer = castle ? castle->Timer() : nullptr;
    return timer ? ResFunc::Ins().GemsBySecond(timer->Last()) : 0;
}

// The timer is part of the condition because the purchase ends the rest through it.
bool CastleGADlg::CastleRests() const {
    const GsHomeCastle* castle = m_Castle.Get();
    return castle && !castle->IsRemoved() && castle->Status == GsHomeCastle::GsStatus::GADoing && castle->Timer();
}

void CastleGADlg::OnBtnBuy() {
    // Once per rest: not during the exit animation, not on a rest already over.
    if (!IsShowing()) return;
    if (!CastleRests()) {
        Dismiss();
        return;
    }
    const int price = Price();
    if (!GUIProfile::PayGems(price, "CastleGADlg.OnBtnBuy")) return;
    // OnDisable clears m_Castle, so a copy of the handle is taken before Dismiss. It is asked
    // again afterwards, since the castle or its timer may be gone by then.
    Engine::Ref<GsHomeCastle> castle = m_Castle;
    Dismiss();
    if (GsHomeCastle* c = castle.Get())
        if (GsEleTimer* timer = c->Timer()) timer->SpeedUp(-1);
}

void CastleGADlg::OnBtnClose() {
    if (IsShowing()) Dismiss();
}

// 3725 seconds give "01:02:05". Hours do not wrap into days: 90000 seconds give "25:00:00".
std::string CastleGADlg::Clock(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

} // namespace Tidewold
