/*
 * Runs a field crop as a state machine held in Status. A reap uses up one of Remain and leads to
 * CoolDown, whose timer brings REAP back, or to Perish when none is left; Cutting runs on its
 * timer into Dig, whose award takes the crop off the board. InitGenAward rolls the drops for REAP
 * and Dig, and StatusCheck then brings icon, bubble, arrow and effect in line. ToData and OnInit
 * carry the status, the reaps left and the end time through a save.
 */
#include "Scripts/Moject/GsCropReap.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Active/AtvBuffMgr.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <map>

namespace Tidewold {

namespace {

constexpr const char* TapState = "GATapTap";
constexpr float Mark2Lift = 0.35f;

int64_t Now() {
    return Kelvo::DateSys::CurrentTimeSeconds();
}

bool NpcMadeOpen() {
    return OwnMapMajor::Ins().IsNpcMadeOpen();
}

// The picture of a template's sprite renderer, read once per template name.
Engine::SpritePtr TemplateSprite(const std::string& name) {
    static std::map<std::string, Engine::SpritePtr> cache;
    if (name.empty()) return nullptr;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Engine::SpritePtr sprite;
    // The crop pictures are decoration: without their template the crop keeps its own icon.
    if (!Engine::Templates::Has(name)) {
        Engine::Log::Info("GsCropReap: no template {}; the crop keeps its icon", name);
        return nullptr;
    }
    // A throwaway copy is made just to read its renderer and is destroyed at once; the cache keeps
    // this to one copy for each picture found.
    if (Engine::SceneObject* copy = Engine::Instantiate(name, nullptr)) {
        if (auto* renderer = copy->GetComponentInChildren<Engine::SpriteRenderer>(true)) sprite = renderer->GetSprite();
        Engine::Destroy(copy);
    }
    if (!sprite) Engine::Log::Error("GsCropReap: the template {} gives no picture", name);
    // Only found pictures are kept: a template registered later is read then.
    if (sprite) cache[name] = sprite;
    return sprite;
}

} // namespace

void GsCropReap::OnInit(const Json& json) {
    Goods::OnInit(json);
    m_Timer = GetObject()->GetOrAddComponent<GsEleTimer>();
    // Wipes an end time left over from a pooled object's last use; only the two timed states set a
    // new one below.
    m_Timer->EndTime(0);
    m_GenAwards.Clear();
    m_GenTotal = 0;
    const std::string& id = Data().id;
    try {
        DReap = ResDesign::Design().XlsGoods.CropReapById(id);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsCropReap.OnInit {}: no crop row: {}", id, e.what());
        DReap = DReapItem{};
    }
    if (!json.is_object()) Engine::Log::Error("GsCropReap.OnInit {}: the saved state is not an object", id);

    const int64_t remain = SavedInt(json, KeyDataRemain, DReap.Limit, "GsCropReap");
    // With a limit of 3, a saved 5 becomes 3 and a saved -1 becomes 0. The inner max matters for a
    // negative limit: std::clamp is undefined when its upper bound lies below its lower one.
    Remain = static_cast<int>(std::clamp<int64_t>(remain, 0, std::max(DReap.Limit, 0)));
    if (Remain != remain)
        Engine::Log::Error("GsCropReap.OnInit {}: {} reaps left of {}; {} are kept", id, remain, DReap.Limit, Remain);
    const int64_t status = SavedInt(json, KeyDataStatus, static_cast<int>(GsStatus::REAP), "GsCropReap");
    // Relies on REAP being the lowest and Dig the highest value of the enum; a status added
    // outside that range would be turned into REAP on load.
    if (status >= static_cast<int>(GsStatus::REAP) && status <= static_cast<int>(GsStatus::Dig)) {
        Status = static_cast<GsStatus>(status);
    } else {
        Engine::Log::Error("GsCropReap.OnInit {}: no status {}; it is ripe", id, status);
        Status = GsStatus::REAP;
    }
    // The save holds the moment of the end, not a remaining length, so time spent away from the
    // game counts.
    const int64_t end = SavedInt(json, KeyDataTimer, 0, "GsCropReap");

    // ToData writes no drops for a crop, so the two states with something to collect roll them
    // afresh, while the timed ones only resume their timer.
    switch (Status) {
    case GsStatus::REAP: InitGenAward(false); break;
    case GsStatus::Dig: InitGenAward(true); break;
    case GsStatus::CoolDown:
    case GsStatus::Cutting:
        // A restored dig gets no worker back: its timer runs out alone.
        m_Timer->SetDuration(GsEleTimer::SecondsUntil(end));
        break;
    case GsStatus::Perish: break;
    }

    // The flag records that the listener was added, so that OnNpcMadeOpen removes it only in that
    // case.
    m_WaitsForNpcMade = !NpcMadeOpen();
    if (m_WaitsForNpcMade) EvIsland::Ins().OnNpcMadeOpen.Add(this, &GsCropReap::OnNpcMadeOpen);
}

void GsCropReap::OnNpcMadeOpen() {
    // Unsubscribes before the early return below, so a removed or unripe crop does not stay on the
    // event either.
    if (m_WaitsForNpcMade) EvIsland::Ins().OnNpcMadeOpen.Remove(this, &GsCropReap::OnNpcMadeOpen);
    m_WaitsForNpcMade = false;
    if (IsRemoved() || Status != GsStatus::REAP) return;
    BubbleShow();
    HoverArrowShow();
    GFxCheck();
    if (GWoldCamera* camera = GWoldCamera::Ins.Get()) camera->SetTarget(Position() + Engine::Vector3{-1, 2, 0});
}

int GsCropReap::CoolDownSeconds() const {
    // The cast drops the fraction: under the buff 45 seconds become 22.
    return AtvBuffMgr::IsBuffReapUp() ? static_cast<int>(DReap.Time * 0.5) : DReap.Time;
}

// The first GenX entry stands for the whole crop: its Item1 if that is a goods id itself,
// otherwise the first goods that MaybeOne lists for it. An empty id means that none was found.
std::string GsCropReap::BubbleGoodsId() const {
    if (DReap.GenX.empty()) return {};
    const GenEntry& first = DReap.GenX.front();
    if (ResFunc::Ins().GoodsById(first.Item1)) return first.Item1;
    std::vector<std::string> maybe;
    try {
        GenUtil::Ins().MaybeOne(&Data(), first, maybe);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsCropReap {}: no goods for the bubble: {}", Data().id, e.what());
        return {};
    }
    return maybe.empty() ? std::string{} : maybe.front();
}

void GsCropReap::InitGenAward(bool isLast) {
    m_GenAwards.Clear();
    try {
        m_GenAwards = GenUtil::Ins().BuildReapItems(*this, isLast);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsCropReap.InitGenAward {}: no drops: {}", Data().id, e.what());
        m_GenAwards.Clear();
    }
    // Computed after the catch, so the total matches the list even when the roll failed.
    m_GenTotal = GenUtil::GenTotal(m_GenAwards);
}

// Changes the state and the display only: it rolls no drops and sets no timer, so a caller
// entering Dig or a timed state has to arrange those itself.
void GsCropReap::SetStatus(GsStatus status) {
    Status = status;
    StatusCheck();
}

void GsCropReap::Update() {
    if (IsRemoved() || (Status != GsStatus::CoolDown && Status != GsStatus::Cutting)) return;
    const GsEleTimer* timer = Timer();
    // Compares clock times instead of adding up frames, so a long gap between two calls does not
    // delay the crop.
    if (!timer || Now() < timer->EndTime()) return;
    if (Status == GsStatus::CoolDown) {
        Status = GsStatus::REAP;
        InitGenAward(false);
    } else {
        Status = GsStatus::Dig;
        InitGenAward(true);
    }
    // Comes after the roll, because the bubble shows m_GenTotal.
    StatusCheck();
}

void GsCropReap::SetIconSprite(const std::string& templateName) {
    Engine::SpriteRenderer* icon = Icon();
    if (!icon) return;
    if (Engine::SpritePtr sprite = TemplateSprite(templateName)) icon->SetSprite(sprite);
}

void GsCropReap::BubbleShow() {
    Engine::SpritePtr sprite;
    if (const DGoodsItem* goods = ResFunc::Ins().GoodsById(BubbleGoodsId())) sprite = Engine::SpriteLibrary::Get(goods->icon);
    HoverAwardShow(sprite, m_GenTotal, nullptr);
}

// Fits the display to Status without changing it. CoolDown, Perish and Cutting return early, as
// they have nothing to collect; REAP and Dig go on to the bubble and the arrow.
void GsCropReap::StatusCheck() {
    if (IsRemoved()) return;
    GsEleTimer* timer = Timer();
    switch (Status) {
    case GsStatus::REAP:
        // Puts the crop's own picture back after the cooldown one.
        if (Engine::SpriteRenderer* icon = Icon()) icon->SetSprite(Engine::SpriteLibrary::Get(Data().icon));
        break;
    case GsStatus::CoolDown:
        SetIconSprite(DReap.CoolDown);
        HoverAwardHide();
        HoverArrowHide();
        GFxCheck();
        return;
    case GsStatus::Perish:
        GACountShow(DReap.Limit, Remain);
        SetIconSprite(DReap.Withered);
        HoverAwardHide();
        HoverArrowHide();
        GFxCheck();
        return;
    case GsStatus::Cutting:
        if (timer) timer->TipWorkerShow();
        GFxCheck();
        return;
    case GsStatus::Dig:
        if (timer) timer->TipWorkerHide(true);
        GACountHide();
        SetIconSprite(DReap.Withered);
        break;
    }
    // If NPC making is still closed, a ripe crop gets its bubble and arrow later, from
    // OnNpcMadeOpen.
    if (NpcMadeOpen() && !isMoving()) {
        BubbleShow();
        HoverArrowShow();
    }
    GFxCheck();
}

void GsCropReap::GFxCheck() {
    if (IsRemoved()) return;
    const bool ripe = Status == GsStatus::REAP || Status == GsStatus::Dig;
    // The effect object is named after its mark, so comparing names tells whether the right one is
    // already up; only a change between ripe and unripe costs a new instance.
    const std::string wanted = ripe ? Mark2 : Mark1;
    if (reapGFx && reapGFx->Name() != wanted) {
        Engine::Destroy(reapGFx.Get());
        // Cleared so that the block below builds the replacement within the same call.
        reapGFx = nullptr;
    }
    if (!reapGFx) {
        if (!ResDesign::Ins) return;
        const std::string* name = ResDesign::Design().AssetShare.particles.Find(wanted);
        // An effect without its template is left out: it only decorates the crop.
        if (!name || !Engine::Templates::Has(*name)) return;
        Engine::SceneObject* fx = Engine::Instantiate(*name, GetObject());
        if (!fx) return;
        fx->SetName(wanted);
        Engine::Vector3 at = Position();
        if (ripe) at.y += Mark2Lift;
        fx->GetTransform()->SetPosition(at);
        reapGFx = fx;
    }
    // Sorted at every check: the crop's icon takes a new order when it is put on another cell.
    if (auto* renderer = reapGFx->GetComponentInChildren<Engine::ParticleSystemRenderer>(true))
        GWoldGameSortOrder::GsSortOrderReapVfx(this, renderer);
}

// Only REAP and Dig give goods. A cooling or withered crop opens its tip instead, and a tap during
// Cutting does nothing.
void GsCropReap::OnTapClick() {
    switch (Status) {
    case GsStatus::REAP:
        if (!NpcMadeOpen()) return;
        AnimShowGATap(TapState);
        AwardReapDig(false);
        break;
    case GsStatus::CoolDown:
        if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get()) tips->TipReapReapShow(this);
        else Engine::Log::Error("GsCropReap.OnTapClick {}: the scene has no function tips", Data().id);
        break;
    case GsStatus::Perish:
        if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get()) tips->TipReapDigShow(this);
        else Engine::Log::Error("GsCropReap.OnTapClick {}: the scene has no function tips", Data().id);
        break;
    case GsStatus::Cutting: break;
    case GsStatus::Dig: AwardReapDig(true); break;
    }
}

void GsCropReap::AwardReapDig(bool isLastTime) {
    if (IsRemoved()) return;
    const int exp = isLastTime ? DReap.LastExp : DReap.Exp;
    // Read before the throw and DeSpawn, since the experience flies from where the crop stood.
    const Engine::Vector3 from = Position();
    // GenToMap re-tests the cells and, for the final dig, frees the crop's cell itself: a refused
    // throw leaves the crop where it stands with its drops.
    if (!GenUtil::Ins().GenToMap(this, m_GenAwards, isLastTime)) return;
    // Reached only after a successful throw, so tapping again and again on a full board earns no
    // experience.
    if (GUIProfile* profile = GUIProfile::Ins.Get())
        profile->OnProfileAward(AwardExpDelay, DReward::Type::Exp, exp, from, true, 0, 1);
    if (isLastTime) {
        GACountHide();
        HoverAwardHide();
        HoverArrowHide();
        DeSpawn();
        // The crop is gone, so neither Remain nor Status is touched and StatusCheck is not run.
        return;
    }
    // With 2 reaps left, this one leaves 1 and starts a cooldown; the next leaves 0 and the crop
    // withers.
    Remain -= 1;
    if (Remain < 1) {
        Status = GsStatus::Perish;
    } else {
        Status = GsStatus::CoolDown;
        // Set along with the status: with the old end time already past, Update would ripen the
        // crop again at its next call.
        if (GsEleTimer* timer = Timer()) timer->SetDuration(CoolDownSeconds());
    }
    StatusCheck();
}

bool GsCropReap::GTipArrowVerify() {
    // The level limit is inclusive, and the arrow needs both NPC making and a state with something
    // to collect.
    return OwnProfile::Ins().Level <= ArrowLevel && NpcMadeOpen() &&
           (Status == GsStatus::REAP || Status == GsStatus::Dig);
}

Goods::Json GsCropReap::ToData() {
    Json o = Goods::ToData();
    o[KeyDataRemain] = Remain;
    o[KeyDataStatus] = static_cast<int>(Status);
    // Written only while time is left; without the entry OnInit falls back to 0.
    if (const GsEleTimer* timer = Timer(); timer && timer->Last() > 0) o[KeyDataTimer] = timer->EndTime();
    return o;
}

} // namespace Tidewold
