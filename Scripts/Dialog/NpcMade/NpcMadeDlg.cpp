/*
 * Shows an NPC's order with its materials and takes it from making, through a speed-up for gems,
 * to the claim. ResetCurrent is the central redraw: it picks a role through Selected, keeps it in
 * m_Selected and sets up slots, badge, buttons and clock; the make, speed-up and claim presses
 * then act on that kept role. Making and claiming finish in delayed steps, so each checks the role
 * and its status again before it spends or hands out anything.
 */
#include "Scripts/Dialog/NpcMade/NpcMadeDlg.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/DataXls/DGoodsItem.h"
#include "Design/DataXls/DReward.h"
#include "Design/DataXls/XlsGoods.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/Localize/ExtLocalized.h"
#include "Runtime/Extend/ExtVantleColor.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/NpcMade/GWoldNpcMade.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsNpcRole.h"
#include "Scripts/Pools/ResEMerge.h"

#include <exception>
#include <fmt/format.h>
#include <functional>
#include <string>

namespace Tidewold {

namespace {

using Status = GsNpcRole::GsStatus;

// Both delays are in seconds: materials are spent 1 s after the make press, and the award follows
// 0.3 s after the claim press closes the dialog.
constexpr float MadeDelay = 1.0f;
constexpr float ClaimDelay = 0.3f;

bool OnBoard(const GsNpcRole* role) { return role && !role->IsRemoved(); }

// A result other than null also proves that the role exists and is not removed, so callers use it
// as their one check. It points at the role's own order, not at a copy.
const DMakeInfo* OrderOf(const GsNpcRole* role) { return OnBoard(role) && role->DOrder ? &*role->DOrder : nullptr; }

void SetShown(Engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
template <typename T> void SetShown(const Engine::Ref<T>& c, bool shown) {
    if (T* t = c.Get()) t->GetObject()->SetActive(shown);
}

// Without an app the step is logged and dropped, not run at once.
void Later(float delay, std::function<void()> run) {
    if (Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get())
        app->PostDelayed(delay, std::move(run));
    else
        Engine::Log::Error("NpcMadeDlg: no app to run a step {} s later", delay);
}

std::string IconOf(const std::string& goodsId) {
    const DGoodsItem* row = ResFunc::Ins().GoodsById(goodsId);
    return row ? row->icon : "";
}

} // namespace

// A price of 12 gives the gem type's number in brackets followed by 12; 0 or less gives the word
// for free.
std::string NpcMadeDlg::PriceText(int price) {
    if (price > 0) return fmt::format("[{}]{}", static_cast<int>(DReward::Type::Gem), price);
    // Before the word table has arrived there is no word to show yet.
    const Kelvo::MonoLocalize* words = Kelvo::MonoLocalize::Ins.Get();
    if (words && !words->_stringTables.Find(Kelvo::LocalR::Table::Word)) return "";
    return Kelvo::ExtLocalized::WordT(Kelvo::LocalR::WordT::Free);
}

NpcMadeDlg* NpcMadeDlg::TapShow(GsNpcRole* npcRole) {
    NpcMadeDlg* dlg = Kelvo::UIDlgMgr::GetDlg<NpcMadeDlg>();
    if (!dlg) {
        Engine::Log::Error("NpcMadeDlg: the scene has no order dialog");
        return nullptr;
    }
    // Comes before the redraw and Show, since both start from current.
    dlg->SetNpc(npcRole);
    // Re-opened during its exit animation it is still enabled: show the new selection at once.
    if (dlg->IsActiveAndEnabled()) dlg->ResetCurrent();
    dlg->Show();
    return dlg;
}

NpcMadeDlg* NpcMadeDlg::SetNpc(GsNpcRole* npcRole) {
    current = npcRole;
    return this;
}

// The tapped role wins as long as it has an order; otherwise the first role in npcRoles with one
// steps in, and null means that nobody has an order. current is left as it is, so the tapped role
// is chosen again once it has a new order.
GsNpcRole* NpcMadeDlg::Selected() const {
    if (GsNpcRole* role = current.Get(); OrderOf(role)) return role;
    if (GWoldNpcMade* made = GWoldNpcMade::Ins.Get())
        for (const auto& r : made->npcRoles)
            if (OrderOf(r.Get())) return r.Get();
    return nullptr;
}

void NpcMadeDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    if (Kelvo::UIButton* b = btnMade.Get()) b->OnClick.Add(this, &NpcMadeDlg::OnBtnMade);
    if (Kelvo::UIButton* b = btnMadding.Get()) b->OnClick.Add(this, &NpcMadeDlg::OnBtnSpeed);
    if (Kelvo::UIButton* b = btnRwd.Get()) b->OnClick.Add(this, &NpcMadeDlg::OnBtnRwd);
    if (Kelvo::UIButton* b = btnClose.Get()) b->OnClick.Add(this, &NpcMadeDlg::OnBtnClose);
}

void NpcMadeDlg::OnShown() {
    ResetCurrent();
}

void NpcMadeDlg::OnEnable() {
    EvMoject::Ins().OnNpcMadeComplete.Add(this, &NpcMadeDlg::OnNpcMadeComplete);
    // Catches up on completions that were raised while the dialog was disabled and not listening.
    ResetCurrent();
}

void NpcMadeDlg::OnDisable() {
    EvMoject::Ins().OnNpcMadeComplete.Remove(this, &NpcMadeDlg::OnNpcMadeComplete);
}

void NpcMadeDlg::Update() {
    const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
    // Update runs every frame, but the clock text changes only once a second.
    if (now == m_LastSecond) return;
    m_LastSecond = now;
    OnTimeSecond();
}

void NpcMadeDlg::OnNpcMadeComplete(GsNpcRole* npc) {
    (void)npc;
    ResetCurrent();
}

void NpcMadeDlg::ResetCurrent() {
    GsNpcRole* role = Selected();
    // The buttons act on the role that was drawn, even if Selected would choose another by the
    // time of the press.
    m_Selected = role;
    const DMakeInfo* order = OrderOf(role);
    const bool visible = order != nullptr;
    SetShown(topRole, visible);
    SetShown(topIcon, visible);
    SetShown(topBadge, visible);
    SetShown(topTimer.Get(), visible);
    SetShown(tipNoOrder.Get(), !visible);
    for (size_t i = 0; i < topMats.size(); ++i) {
        const MatSlot& slot = topMats[i];
        // visible is tested first because order is null without it. With 2 materials and 4 slots,
        // slots 2 and 3 are hidden.
        const bool shown = visible && i < order->Cereal.size();
        SetShown(slot.root.Get(), shown);
        if (!shown) continue;
        const DMakeItem& mat = order->Cereal[i];
        if (Engine::Image* icon = slot.icon.Get()) icon->SetSpriteName(IconOf(mat.Goods));
        const int owned = OwnMapMajor::Ins().Goods.OwnGoodsProduct(mat.Goods);
        // Owning 3 of 5 puts the 3 in ColorTmp2; owning exactly 5 is enough and gives ColorTmp1.
        const std::string count =
            Kelvo::ExtVantleColor::RichColor(std::to_string(owned), owned < mat.Count ? ColorTmp2 : ColorTmp1);
        if (Engine::Text* label = slot.label.Get()) label->SetText(count + " / " + std::to_string(mat.Count));
    }
    // Stands before the early return so that the buttons also vanish when there is no order.
    RefreshBtn(role);
    if (!visible) return;
    if (Engine::Image* img = topRole.Get()) {
        // The NPC's own portrait when the art has it, else its goods picture.
        std::string sprite = ResDesign::Design().AssetMap.NpcRoleById(role->Data().id);
        if (sprite.empty() || !(Engine::SpriteLibrary::HasPicture(sprite) || Engine::SpriteLibrary::HasIcon(sprite)))
            sprite = role->Data().icon;
        img->SetSpriteName(sprite);
    }
    if (Engine::Image* img = topIcon.Get()) img->SetSpriteName(IconOf(order->Target));
    if (Engine::Text* label = lblTimer.Get())
        label->SetText(Kelvo::ExtSysBaseType::TimerToHHMMSS(order->Delay, false));
    // Finished and making are tested before CanMarkerMade, so the yes badge appears just for an
    // order that is in neither state. When nothing matches, the badge that was switched on above
    // is hidden again.
    if (Engine::Image* badge = topBadge.Get()) {
        const ResEMerge* res = ResEMerge::Ins.Get();
        Engine::SpritePtr sprite;
        if (res) {
            if (role->Status == Status::MadeOk)
                sprite = res->spBadgeFinish;
            else if (role->Status == Status::Making)
                sprite = res->spBadgeMaking;
            else if (role->CanMarkerMade())
                sprite = res->spBadgeYes;
        }
        badge->GetObject()->SetActive(sprite != nullptr);
        if (sprite) badge->SetSprite(sprite);
    }
    // Must come after the order's full time was written: while making it replaces that text with
    // the time left, and after the make it hides the clock.
    OnTimeSecond();
}

// A role with an order shows exactly one of the three buttons, as a status cannot be Making and
// MadeOk at once; without an order all three are hidden.
void NpcMadeDlg::RefreshBtn(GsNpcRole* role) {
    const bool selected = OrderOf(role) != nullptr;
    const bool making = selected && role->Status == Status::Making;
    const bool done = selected && role->Status == Status::MadeOk;
    SetShown(btnMadding, making);
    SetShown(btnRwd, done);
    SetShown(btnMade, selected && !making && !done);
    if (!making) return;
    const GsEleTimer* timer = role->Timer();
    const int price = ResFunc::Ins().GemsBySecond(timer ? timer->Last() : 0);
    if (Kelvo::TextEmoji* label = lblSpeed.Get()) label->SetText(PriceText(price));
}

void NpcMadeDlg::OnTimeSecond() {
    GsNpcRole* role = m_Selected.Get();
    if (!OrderOf(role)) return;
    Engine::Text* label = lblTimer.Get();
    // Before the make the order's own time shows; while making, the time left.
    if (role->Status != Status::Making) {
        // In MadeWait the label keeps the order's full time; any other status outside Making has
        // no time to show.
        if (role->Status != Status::MadeWait) SetShown(topTimer.Get(), false);
        return;
    }
    SetShown(topTimer.Get(), true);
    const GsEleTimer* timer = role->Timer();
    if (label && timer) label->SetText(Kelvo::ExtSysBaseType::TimerToHHMMSS(timer->Last(), false));
}

void NpcMadeDlg::OnBtnMade() {
    if (!IsShowing()) return;
    GsNpcRole* role = m_Selected.Get();
    const DMakeInfo* order = OrderOf(role);
    if (!order || role->Status != Status::MadeWait) return;
    // Once per order: the second tap of its second does nothing.
    if (m_Making.Get() == role) return;
    if (!role->CanMarkerMade()) {
        // The red counts show the shortfall; buying it comes with the material dialog.
        ResetCurrent();
        return;
    }
    // The status stays MadeWait until the delayed step runs, so this mark is what stops a second
    // press in between.
    m_Making = role;
    Engine::Ref<NpcMadeDlg> self(this);
    Engine::Ref<GsNpcRole> ref(role);
    // Remembers which order was tapped; a different Produce value later makes MadeComplete give
    // up.
    const int64_t produce = role->Produce;
    Later(MadeDelay, [self, ref, produce] {
        NpcMadeDlg* dlg = self.Get();
        if (!dlg) return;
        // Released before MadeComplete, so an order that could not start can be tapped again. The
        // comparison leaves the mark alone if another role was tapped meanwhile.
        if (dlg->m_Making.Get() == ref.Get()) dlg->m_Making = nullptr;
        dlg->MadeComplete(ref.Get(), produce);
    });
}

void NpcMadeDlg::MadeComplete(GsNpcRole* role, int64_t produce) {
    // Gone, or its order claimed or replaced meanwhile: nothing to pay for.
    const DMakeInfo* taken = OrderOf(role);
    if (!taken || role->Produce != produce || role->Status != Status::MadeWait) return;
    // The stock may have gone since the tap: nothing is spent and the order waits.
    if (!role->CanMarkerMade()) {
        if (IsActiveAndEnabled()) ResetCurrent();
        return;
    }
    // A real copy: NpcMadeItem and the event handlers may change the role's order while its
    // materials are still read below.
    const DMakeInfo order = *taken;
    MMGoods& goods = OwnMapMajor::Ins().Goods;
    // A material with Count 3 is booked as -3. The stock was checked just above, in the same call.
    for (const DMakeItem& mat : order.Cereal) goods.OwnGoodsAdd(ResFunc::Ins().GoodsById(mat.Goods), -mat.Count);
    role->NpcMadeItem();
    // Closing the dialog during the delay does not cancel the make; only this redraw is skipped.
    if (IsActiveAndEnabled()) ResetCurrent();
    // Raised last, when stock and role are already settled, so a listener that throws is logged
    // and the make stands.
    try {
        for (const DMakeItem& mat : order.Cereal)
            EvMoject::Ins().OnProductAS.Raise(ResFunc::Ins().GoodsById(mat.Goods), -mat.Count);
    } catch (const std::exception& e) {
        Engine::Log::Error("NpcMadeDlg.OnBtnMade {}: {}", order.Target, e.what());
    }
}

void NpcMadeDlg::OnBtnSpeed() {
    if (!IsShowing()) return;
    GsNpcRole* role = m_Selected.Get();
    if (!OrderOf(role) || role->Status != Status::Making) return;
    GsEleTimer* timer = role->Timer();
    if (!timer) {
        Engine::Log::Error("NpcMadeDlg.OnBtnSpeed {}: no timer", role->Data().id);
        return;
    }
    // Taken from the time left at the press, so the player pays for what still remains.
    const int price = ResFunc::Ins().GemsBySecond(timer->Last());
    if (!GUIProfile::PayGems(price, "NpcMadeDlg.OnBtnSpeed")) return;
    // The maker turns finished on its next frame, which refreshes the view.
    timer->SpeedUp(-1);
}

void NpcMadeDlg::OnBtnRwd() {
    if (!IsShowing()) return;
    GsNpcRole* role = m_Selected.Get();
    if (!OrderOf(role) || role->Status != Status::MadeOk) return;
    // Closing first makes a second press fail the IsShowing check during the delay.
    Dismiss();
    Engine::Ref<GsNpcRole> ref(role);
    // Captures the role and not the dialog, so the claim goes through whatever happens to the
    // dialog.
    Later(ClaimDelay, [ref] {
        // Claimed on the board meanwhile: nothing is handed out twice.
        GsNpcRole* r = ref.Get();
        if (OrderOf(r) && r->Status == Status::MadeOk) r->OnTapAward(true);
    });
}

void NpcMadeDlg::OnBtnClose() {
    if (IsShowing()) Dismiss();
}

} // namespace Tidewold
