/*
 * Sells an island for gems or through the store. A design row with gems above zero is paid from
 * the profile and opened on the spot; otherwise the tap starts a store purchase and the island
 * opens later, when the grant arrives. The price label follows the same split and is refreshed
 * once if the store's price query is still open at build time. Two flags hold off further taps:
 * m_Buying while the busy dialog is up, m_Leaving once the island has opened.
 */
#include "Scripts/Game/Map/GIslandLockEP.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Runtime/Purchase/KelvoPurchase.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Dialog/LoadingDlg.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Purchase/Purchase.h"

#include <fmt/format.h>

namespace Tidewold {

namespace {

void Show(const Engine::Ref<Engine::Text>& label, bool shown) {
    if (label) label->GetObject()->SetActive(shown);
}

} // namespace

// Replaces the base build without calling it, so the binding, placing and sorting are repeated
// here.
GIslandLock* GIslandLockEP::OnBuild(GMapIsland* owner) {
    island = owner;
    MoveToCenter();
    if (owner && lblEPPrice) {
        const DMapIsland& d = owner->Data();
        // The number in brackets is the Gem value of the reward enum, followed by the amount of
        // gems.
        if (d.gems > 0)
            lblEPPrice->SetText(fmt::format("[{}] {}", static_cast<int>(DReward::Type::Gem), d.gems));
        else {
            // The table's price until the store answers; "??" for an id the table lacks.
            lblEPPrice->SetText(Kelvo::KelvoPurchase::GetProduct(d.id).price);
            // Owned by the panel, so an island granted before the answer leaves no handler behind.
            if (Purchase* store = Purchase::Instance(); store && !store->isQueryOk)
                store->onSkuQueryOk.Add(this, &GIslandLockEP::OnSkuQueryOk);
        }
    }
    SortLayer();
    OnLvlUpdate();
    return this;
}

void GIslandLockEP::OnLock(bool) {}

void GIslandLockEP::OnUnlock() {
    // Set before the exit, so the busy dialog closing late does not make the button live again,
    // and a further tap is ignored.
    m_Leaving = true;
    LeaveWithParticle();
}

// Both hints are hidden first, so a panel without an island shows neither. For an island of level
// 5, a player at level 4 sees Lv5 and one at level 5 sees the other hint.
void GIslandLockEP::OnLvlUpdate() {
    Show(lblEPTipUnlock, false);
    Show(lblEPTipLvl, false);
    GMapIsland* own = island.Get();
    if (!own) return;
    const int level = own->Data().level;
    if (OwnProfile::Ins().Level >= level) {
        Show(lblEPTipUnlock, true);
    } else {
        Show(lblEPTipLvl, true);
        if (lblEPTipLvl) lblEPTipLvl->SetText(fmt::format("Lv{}", level));
    }
}

// Does nothing when the button or its Selectable is missing; the tap handler's own flags still
// hold.
void GIslandLockEP::SetButtonLive(bool live) {
    Engine::SceneObject* button = objUnlock.Get();
    if (auto* selectable = button ? button->GetComponent<Engine::Selectable>() : nullptr)
        selectable->SetInteractable(live);
}

void GIslandLockEP::OnBtnUnlockEP() {
    GMapIsland* own = island.Get();
    // A second tap in the same frame finds the island open already.
    if (!own || own->IsUnlock() || m_Leaving || m_Buying) return;
    const DMapIsland& d = own->Data();
    const OwnProfile& profile = OwnProfile::Ins();
    // The level comes before the price, so a player short of both is told about the level only.
    if (profile.Level < d.level) {
        EvProfile::Ins().OnLackOf.Raise(DReward::Type::Exp, d.level);
        return;
    }
    // No gem price means a store island, the same split that OnBuild uses for the label.
    if (d.gems <= 0) {
        BuyInStore();
        return;
    }
    // Holding exactly the price is enough; with less, the shortage is raised and nothing is spent.
    if (profile.Gem < d.gems) {
        EvProfile::Ins().OnLackOf.Raise(DReward::Type::Gem, d.gems);
        return;
    }
    GUIProfile* gui = GUIProfile::Ins.Get();
    if (!gui) {
        Engine::Log::Error("GIslandLockEP {}: no profile service to pay with", d.id);
        return;
    }
    // Paid once: the button takes no further tap.
    SetButtonLive(false);
    gui->OnProfileConsume(DReward::Type::Gem, d.gems);
    OnBtnUnlockOk();
}

void GIslandLockEP::OnBtnUnlockOk() {
    GMapIsland* own = island.Get();
    if (!own) return;
    GWoldGame* game = GWoldGame::Ins.Get();
    if (!game) {
        Engine::Log::Error("GIslandLockEP {}: no game rules to unlock with", own->Data().id);
        return;
    }
    game->FogUnlock(own);
}

void GIslandLockEP::OnSkuQueryOk() {
    // The handler takes itself off first, so later answers of the store do not reach this panel.
    if (Purchase* store = Purchase::Instance())
        store->onSkuQueryOk.Remove(this, &GIslandLockEP::OnSkuQueryOk);
    GMapIsland* own = island.Get();
    if (own && lblEPPrice) lblEPPrice->SetText(Purchase::GetPrice(own->Data().id));
}

void GIslandLockEP::BuyInStore() {
    GMapIsland* own = island.Get();
    Purchase* store = Purchase::Instance();
    if (!own || !store) {
        Engine::Log::Error("GIslandLockEP {}: no store to buy the island from", own ? own->Data().id : "?");
        // Nothing was started, so the button is left open to another try.
        SetButtonLive(true);
        return;
    }
    // The button rests while the store takes over; the store's grant unlocks the island later, and a
    // failed purchase can be tried again once the busy second is over.
    m_Buying = true;
    SetButtonLive(false);
    // The dialog may be dismissed after the island was granted and the panel destroyed, hence the
    // Ref and the test in the callback.
    Engine::Ref<GIslandLockEP> self = this;
    const auto again = [self] {
        if (!self) return;
        self->m_Buying = false;
        // A leaving panel keeps its button dead, as its island is open already.
        if (!self->m_Leaving) self->SetButtonLive(true);
    };
    if (LoadingDlg* busy = Kelvo::UIDlgMgr::InstDlg<LoadingDlg>()) {
        busy->SetData("", 1);
        // Set before Show, so that the dismissal cannot be missed.
        busy->SetOnDismissListener(again);
        busy->Show();
    } else {
        // With no dialog there is no dismissal to wait for; without this call m_Buying would stay
        // set and block further taps.
        again();
    }
    store->BuyConsumable(own->Data().id);
}

} // namespace Tidewold
