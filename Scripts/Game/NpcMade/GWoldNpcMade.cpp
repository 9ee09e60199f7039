/*
 * Registers the board's order makers and gives recipes to those waiting for one. A built maker
 * joins npcRoles, and with the feature open each build starts a pass over the whole list; if the
 * feature is shut when the map loads, a one-time subscription runs that pass when it opens. A
 * recipe is drawn first from those that can be made now, then from all unlocked cooks. After
 * orders are given the list is sorted again, and code that reads it first drops the roles that are
 * gone.
 */
#include "Scripts/Game/NpcMade/GWoldNpcMade.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Runtime/Bridge/KelvoBridge.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/Interact/InteractMgr.h"
#include "Scripts/Moject/GsNpcRole.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

namespace Tidewold {

namespace {

bool FeatureOpen() {
    return OwnMapMajor::Ins().IsNpcMadeOpen();
}

// The queued review request: the host is asked once, its answer is of no use here.
void QueueReview() {
    InteractMgr* queue = InteractMgr::Ins.Get();
    if (!queue) {
        Engine::Log::Error("GWoldNpcMade: no interaction queue; the review request is dropped");
        return;
    }
    queue->Push(std::make_shared<Interact>(
        GWoldNpcMade::ReviewInteract,
        [](const InteractPtr&) {
            if (Kelvo::IKelvoBridge* plat = Kelvo::KelvoBridge::Plat())
                plat->Call(GWoldNpcMade::ReviewInteract, [](const Kelvo::IKelvoBridge::Json&) {}, {});
        },
        true));
}

} // namespace

void GWoldNpcMade::Awake() {
    // An object that fails to claim the instance stays unsubscribed and does not react to the map
    // loading.
    if (!ClaimInstance()) return;
    EvIsland::Ins().OnMapLoaded.Add(this, &GWoldNpcMade::OnMapLoaded);
}

void GWoldNpcMade::OnDestroy() {
    EvIsland::Ins().OnMapLoaded.Remove(this, &GWoldNpcMade::OnMapLoaded);
    // This handler is added only when the feature was shut at map load, and it removes itself once
    // it has run, so it may already be absent here.
    EvIsland::Ins().OnNpcMadeOpen.Remove(this, &GWoldNpcMade::OnNpcMadeOpen);
}

void GWoldNpcMade::DropGone() {
    // Empty references go as well as removed roles; the comparator in OrderSort dereferences its
    // entries unchecked and relies on that.
    std::erase_if(npcRoles, [](const Engine::Ref<GsNpcRole>& r) { return !r || r->IsRemoved(); });
}

void GWoldNpcMade::OnNpcBuild(GsNpcRole* npc, Goods::GenBy genBy) {
    if (!npc) {
        Engine::Log::Error("GWoldNpcMade.OnNpcBuild: no role");
        return;
    }
    DropGone();
    // A role reported twice is listed once, and the build record and the review request are
    // skipped the second time. The order pass at the end still runs.
    if (std::none_of(npcRoles.begin(), npcRoles.end(), [&](const auto& r) { return r.Get() == npc; })) {
        npcRoles.emplace_back(npc);
        // The role is already in the list at this point, so a failure to record it costs an error
        // line but not its orders.
        try {
            OwnMapMajor::Ins().Goods.NpcRoleNextBuild(&npc->Data());
        } catch (const std::exception& e) {
            Engine::Log::Error("GWoldNpcMade.OnNpcBuild {}: {}", npc->Data().id, e.what());
        }
        if (genBy == Goods::GenBy::Merge) {
            // The id goes with the delayed step: the role may be gone by then.
            const std::string id = npc->Data().id;
            if (Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get())
                app->PostDelayed(ReviewDelay, [id] {
                    if (id == ReviewNpc) QueueReview();
                });
        }
    }
    // Serves every waiting maker, not just the one reported.
    if (FeatureOpen()) AllFetchOrder();
}

void GWoldNpcMade::OnCoolDownOver(GsNpcRole* npc) {
    if (!npc || !FeatureOpen()) return;
    FetchOrder(npc);
    OrderSort();
}

void GWoldNpcMade::AllFetchOrder() {
    DropGone();
    // A copy: a role's order may raise events whose handlers register further roles.
    const std::vector<Engine::Ref<GsNpcRole>> roles = npcRoles;
    // Removal and status are tested at each role's turn, not up front, because an order given
    // earlier in the loop may have changed them.
    for (const Engine::Ref<GsNpcRole>& ref : roles)
        if (GsNpcRole* role = ref.Get(); role && !role->IsRemoved() && role->Status == GsNpcRole::GsStatus::Fetch)
            FetchOrder(role);
    OrderSort();
}

void GWoldNpcMade::FetchOrder(GsNpcRole* npc) {
    if (!npc || npc->IsRemoved()) return;
    std::optional<DMakeInfo> order;
    // A recipe lookup that throws, in either the first choice or the fallback, ends here with an
    // error line and no order for this maker.
    try {
        order = FindOrderCanMake();
        if (!order) {
            const std::vector<XlsGoods::DUnlock>& cooks = OwnMapMajor::Ins().Goods.LvlCooks;
            if (cooks.empty()) {
                Engine::Log::Error("GWoldNpcMade.FetchOrder {}: no unlocked recipe; no order", npc->Data().id);
                return;
            }
            // The result is used directly as an index, so the upper bound has to be exclusive:
            // with three cooks, Range(0, 3) must give 0, 1 or 2.
            const int at = Engine::Random::Range(0, static_cast<int>(cooks.size()));
            order = ResDesign::Design().XlsGoods.NpcMadeByCookID(cooks[static_cast<size_t>(at)].Goods);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error("GWoldNpcMade.FetchOrder {}: no recipe: {}", npc->Data().id, e.what());
        return;
    }
    npc->FetchOrder(*order);
    // The sound is optional: the order already stands when the design resources or the clip name
    // are absent.
    if (ResDesign::Ins)
        if (const std::string& clip = ResDesign::Audio().auOrderFetch; !clip.empty())
            Kelvo::SoundMgr::SoundPlay2D(Kelvo::SoundMgr::GetAudioClip(clip), 1, 1);
}

std::optional<DMakeInfo> GWoldNpcMade::FindOrderCanMake() {
    _canMakeList.clear();
    const XlsGoods& goods = ResDesign::Design().XlsGoods;
    for (const XlsGoods::DUnlock& row : OwnMapMajor::Ins().Goods.LvlCooks) {
        const DMakeInfo& recipe = goods.NpcMadeByCookID(row.Goods);
        if (GsNpcRole::CanOrderMade(recipe)) _canMakeList.push_back(recipe);
    }
    // An empty result is no error; it sends FetchOrder to its fallback over all unlocked cooks.
    if (_canMakeList.empty()) return std::nullopt;
    const int at = Engine::Random::Range(0, static_cast<int>(_canMakeList.size()));
    return _canMakeList[static_cast<size_t>(at)];
}

void GWoldNpcMade::OrderSort() {
    DropGone();
    // Makers with Produce 5, no order and Produce 9 end up as 9, 5, no order. Two makers without
    // an order compare equal, and the stable sort keeps them as they stood.
    std::stable_sort(npcRoles.begin(), npcRoles.end(), [](const Engine::Ref<GsNpcRole>& a, const Engine::Ref<GsNpcRole>& b) {
        const bool ha = a->DOrder.has_value(), hb = b->DOrder.has_value();
        if (ha != hb) return ha;
        return ha && a->Produce > b->Produce;
    });
}

void GWoldNpcMade::OnMapLoaded() {
    // With the feature already open nothing is needed here, as OnNpcBuild serves makers while they
    // register.
    if (!FeatureOpen()) EvIsland::Ins().OnNpcMadeOpen.Add(this, &GWoldNpcMade::OnNpcMadeOpen);
}

void GWoldNpcMade::OnNpcMadeOpen() {
    // Unsubscribing first makes this a single pass; later raises of the event do not reach it.
    EvIsland::Ins().OnNpcMadeOpen.Remove(this, &GWoldNpcMade::OnNpcMadeOpen);
    AllFetchOrder();
}

GsNpcRole* GWoldNpcMade::FirstRole() {
    DropGone();
    // The list is not sorted here, so the front is whatever the last OrderSort and later removals
    // left there.
    return npcRoles.empty() ? nullptr : npcRoles.front().Get();
}

} // namespace Tidewold
