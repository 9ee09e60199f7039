/*
 * Runs an order maker through a loop of states: it cools down, asks the dispatcher for an order,
 * waits for materials, makes the product on a timer and holds it until claimed. Update drives the
 * two timed steps, while FetchOrder, NpcMadeItem and OnTapAward are the entries for the
 * dispatcher, the payment and the claim. Status, CoolOver, DOrder and the timer carry the whole
 * state, and OnInit and ToData restore and save it. Code that changes Status calls StatusCheck
 * afterwards when the bubble has to follow.
 */
#include "Scripts/Moject/GsNpcRole.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Dialog/NpcMade/NpcMadeDlg.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/GUI/GWoldUINpcMade.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/NpcMade/GWoldNpcMade.h"
#include "Scripts/Game/Tooltip/IHoverAward.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Pools/ResEMerge.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <climits>
#include <exception>
#include <string>

namespace Tidewold {

namespace {

int64_t Now() {
    return Kelvo::DateSys::CurrentTimeSeconds();
}

// Takes a pointer to member, so the clip name is read after the check that the design data is
// loaded. An empty name plays nothing.
void PlaySound(const std::string AssetAudio::*clip) {
    if (!ResDesign::Ins) return;
    const std::string& name = ResDesign::Audio().*clip;
    if (!name.empty()) Kelvo::SoundMgr::SoundPlay2D(Kelvo::SoundMgr::GetAudioClip(name), 1, 1);
}

Engine::SpritePtr Badge(Engine::SpritePtr ResEMerge::*badge) {
    ResEMerge* res = ResEMerge::Ins.Get();
    return res ? res->*badge : nullptr;
}

} // namespace

// Restores the state in dependent steps: raw fields first, then the order that the later states
// need, then the repairs of the cool-down. The dispatcher is told last, when Status and DOrder are
// settled.
void GsNpcRole::OnInit(const Json& json) {
    Goods::OnInit(json);
    // A pooled object may come back as another role: nothing of the last one stays.
    m_Timer = GetObject()->GetOrAddComponent<GsEleTimer>();
    m_Timer->EndTime(0);
    DOrder.reset();
    const std::string& id = Data().id;
    if (!json.is_object()) Engine::Log::Error("GsNpcRole.OnInit {}: the saved state is not an object", id);
    const int64_t now = Now();
    // A missing field falls back to the current second, so a fresh role has no old times to wait
    // for.
    CoolOver = SavedInt(json, KeyDataCoolDown, now, "GsNpcRole");
    Produce = SavedInt(json, KeyDataProduce, now, "GsNpcRole");
    const int64_t status = SavedInt(json, KeyDataStatus, static_cast<int>(GsStatus::CoolDown), "GsNpcRole");
    // Set before the range check, so a number outside 0 to 4 leaves a valid state instead of being
    // cast.
    Status = GsStatus::CoolDown;
    if (status >= static_cast<int>(GsStatus::CoolDown) && status <= static_cast<int>(GsStatus::MadeOk))
        Status = static_cast<GsStatus>(status);
    else
        Engine::Log::Error("GsNpcRole.OnInit {}: no status {}; it cools down", id, status);
    std::string order = EQ_A1;
    if (json.is_object()) {
        auto it = json.find(KeyDataOrder);
        if (it != json.end() && it->is_string()) order = it->get<std::string>();
        else if (it != json.end() && !it->is_null())
            Engine::Log::Error("GsNpcRole.OnInit {}: \"Order\" is no text ({}); {} is used", id, it->dump(), order);
    }
    // An absolute end time, so the making goes on while the game is closed. Without a saved timer
    // it is now, which leaves a role in Making nothing more to wait for.
    const int64_t end = SavedInt(json, KeyDataTimer, now, "GsNpcRole");

    // These three states need an order. If the lookup throws, the role gives the order up and
    // cools down, so a bad recipe id does not stop the board from loading.
    if (Status == GsStatus::MadeWait || Status == GsStatus::Making || Status == GsStatus::MadeOk) {
        try {
            DOrder = ResDesign::Design().XlsGoods.NpcMadeByCookID(order);
        } catch (const std::exception& e) {
            Engine::Log::Error("GsNpcRole.OnInit {}: no recipe for {}: {}; it cools down", id, order, e.what());
            Status = GsStatus::CoolDown;
            CoolOver = now;
        }
        if (DOrder) m_Timer->SetDuration(GsEleTimer::SecondsUntil(end));
    }
    // A role saved while fetching asks again a second after the load.
    if (Status == GsStatus::Fetch) {
        Status = GsStatus::CoolDown;
        CoolOver = now + 1;
    }
    // An elapsed cool-down still gets one second: saved as 1000 and loaded at 5000, it ends at
    // 5001. The fallback above, which sets it to now, is moved on in the same way.
    if (Status == GsStatus::CoolDown && CoolOver <= now) CoolOver = now + 1;

    // A role made by merge was counted by the merge itself.
    OwnMapMajor& major = OwnMapMajor::Ins();
    if (Origin() != GenBy::Merge && !major.Goods.IsGoodsOwned(Data())) {
        const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
        major.Goods.OwnGoodsAdd(row ? row : &Data(), 1);
        try {
            // This event also reaches the fragments on the board, which may start converting. A
            // throwing handler is caught so that the dispatcher below still hears of this role.
            EvMoject::Ins().OnNpcRoleMerged.Raise(row ? row : &Data());
        } catch (const std::exception& e) {
            Engine::Log::Error("GsNpcRole.OnInit {}: a handler of the first ownership failed: {}", id, e.what());
        }
    }
    // A scene without the dispatcher has no orders to hand out.
    if (GWoldNpcMade* made = GWoldNpcMade::Ins.Get()) made->OnNpcBuild(this, Origin());
}

void GsNpcRole::SetCoolDown(int64_t until) {
    Status = GsStatus::CoolDown;
    CoolOver = until;
}

void GsNpcRole::Update() {
    if (IsRemoved()) return;
    const int64_t now = Now();
    if (Status == GsStatus::Making) {
        const GsEleTimer* timer = Timer();
        // An unfinished job leaves here each frame. Without a timer component nothing holds the
        // job back and it finishes at once.
        if (timer && now < timer->EndTime()) return;
        Status = GsStatus::MadeOk;
        StatusCheck();
        EvMoject::Ins().OnNpcMadeComplete.Raise(this);
        PlaySound(&AssetAudio::auOrderOver);
    } else if (Status == GsStatus::CoolDown && now >= CoolOver) {
        // Set before the call, because the dispatcher may answer inside it with FetchOrder, whose
        // MadeWait would otherwise be overwritten. It also makes the role ask once rather than
        // every frame.
        Status = GsStatus::Fetch;
        if (GWoldNpcMade* made = GWoldNpcMade::Ins.Get()) made->OnCoolDownOver(this);
    }
}

// Redraws the bubble, badge and arrow from Status and DOrder, then raises the state event. While
// the role is held or removed neither happens.
void GsNpcRole::StatusCheck() {
    // A held role keeps its look; the drop's move end shows it on the new cell.
    if (isMoving() || IsRemoved()) return;
    Engine::SpritePtr target;
    if (DOrder) {
        if (const DGoodsItem* row = ResFunc::Ins().GoodsById(DOrder->Target)) target = Engine::SpriteLibrary::Get(row->icon);
        else Engine::Log::Error("GsNpcRole.StatusCheck {}: the order's goods {} is no row", Data().id, DOrder->Target);
    }
    switch (Status) {
    case GsStatus::MadeWait:
        // The badge appears when the stock covers the whole order, so this branch must run again
        // after stock changes; OnProductAS does that.
        if (IHoverAward* bubble = HoverAwardShow(target, -1, CanMarkerMade() ? Badge(&ResEMerge::spBadgeYes) : nullptr))
            bubble->SetBadgeAnim(false);
        HoverArrowShow();
        break;
    case GsStatus::Making:
        if (IHoverAward* bubble = HoverAwardShow(target, -1, Badge(&ResEMerge::spBadgeMaking)))
            bubble->SetBadgeAnim(true);
        break;
    case GsStatus::MadeOk:
        if (IHoverAward* bubble = HoverAwardShow(target, 1, Badge(&ResEMerge::spBadgeFinish)))
            bubble->SetBadgeAnim(false);
        HoverArrowShow();
        break;
    // Just the arrow is hidden here. The bubble of a claimed order is taken down by OnTapAward.
    case GsStatus::CoolDown:
    case GsStatus::Fetch:
        HoverArrowHide();
        break;
    }
    EvMoject::Ins().OnNpcStateChange.Raise(this);
}

// A finished product is claimed directly, while a waiting or running order opens the dialog. In
// the other two states a tap merely hides the arrow.
void GsNpcRole::OnTapClick() {
    if (IsRemoved() || !OwnMapMajor::Ins().IsNpcMadeOpen()) return;
    HoverArrowHide();
    if (Status == GsStatus::MadeOk) OnTapAward(false);
    else if (Status == GsStatus::MadeWait || Status == GsStatus::Making) OpenDialog();
}

// Everything that can fail comes before the first change of state. On a missing row, a full board
// or a failed build the role stays in MadeOk with its order, and the player can claim again.
void GsNpcRole::OnTapAward(bool isByDlg) {
    if (IsRemoved() || Status != GsStatus::MadeOk || !DOrder) return;
    const std::string& id = Data().id;
    const DGoodsItem* row = ResFunc::Ins().GoodsById(DOrder->Target);
    if (!row) {
        Engine::Log::Error("GsNpcRole.OnTapAward {}: the order's goods {} is no row; the order stays", id,
                           DOrder->Target);
        return;
    }
    // Cells a drag holds are no place for the product.
    if (GWoldGameAR::OpenCellCount() <= 0) {
        Engine::Log::Info("GsNpcRole.OnTapAward {}: no open cell; the order stays", id);
        EvIsland::Ins().OnLackOfTile.Raise();
        return;
    }
    // Stays null when the build throws, so an exception and a lack of room end in the same early
    // return below.
    Goods* made = nullptr;
    try {
        made = GWoldGameAR::BuildMojectArc(GenBy::NpcMade, *row, GMapGrid::GridMakeGet(Coord()), Tile(), "{}");
    } catch (const std::exception& e) {
        Engine::Log::Error("GsNpcRole.OnTapAward {}: {} not built: {}", id, row->id, e.what());
    }
    if (!made) {
        Engine::Log::Info("GsNpcRole.OnTapAward {}: {} found no room; the order stays", id, row->id);
        EvIsland::Ins().OnLackOfTile.Raise();
        return;
    }
    const int level = OwnProfile::Ins().Level;
    // A claim from the dialog moves the camera at any level, a tap on the board up to level 7.
    if (level < CameraLevel || isByDlg)
        if (GWoldCamera* camera = GWoldCamera::Ins.Get()) camera->SetTarget(Position());
    // The quest is looked up when the delay ends and the callback captures nothing of the role, so
    // neither has to outlive the wait.
    if (Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get())
        app->PostDelayed(QuestDelay, [] {
            if (GWoldQuest* quest = GWoldQuest::Ins.Get()) quest->OnTypeOnlyValid(DTaskType::NpcMadeOrder, 1);
        });
    HoverAwardHide();
    HoverArrowHide();
    // At level 6 the next order is asked for after 15 seconds, from level 7 on after 30.
    SetCoolDown(Now() + (level < CoolLongLevel ? CoolShort : CoolLong));
    // Must follow the build, which takes its row from the order's target.
    DOrder.reset();
    PlaySound(&AssetAudio::auOrderRwd);
    RefreshHud();
}

// Keeps its own copy of the order. StatusCheck comes last because the bubble's picture and badge
// are read from DOrder and Status.
void GsNpcRole::FetchOrder(const DMakeInfo& order) {
    if (IsRemoved()) return;
    DOrder = order;
    Status = GsStatus::MadeWait;
    Produce = Now();
    StatusCheck();
}

// Takes nothing from the stock itself; the caller has to have paid.
void GsNpcRole::NpcMadeItem() {
    if (IsRemoved() || !DOrder) return;
    // The timer is set before Making, since Update finishes a role in Making as soon as the end
    // time has passed.
    if (GsEleTimer* timer = Timer()) timer->SetDuration(DOrder->Delay);
    Status = GsStatus::Making;
    StatusCheck();
}

// One short material fails the order: needing 3 and 2 with 3 and 1 in stock gives false.
bool GsNpcRole::CanOrderMade(const DMakeInfo& order) {
    const MMGoods& goods = OwnMapMajor::Ins().Goods;
    for (const DMakeItem& mat : order.Cereal)
        if (goods.OwnGoodsProduct(mat.Goods) < mat.Count) return false;
    return true;
}

// Which goods changed does not matter, as the whole order is checked again. Other states have no
// badge that depends on the stock.
void GsNpcRole::OnProductAS(const DGoodsItem* goods, int count) {
    (void)goods;
    (void)count;
    if (Status == GsStatus::MadeWait) StatusCheck();
}

// Level 4 still gets the arrow, level 5 does not. While making there is nothing to tap for, so the
// result is false.
bool GsNpcRole::GTipArrowVerify() {
    if (OwnProfile::Ins().Level > ArrowLevel) return false;
    if (Status == GsStatus::MadeWait) return CanMarkerMade();
    return Status == GsStatus::MadeOk;
}

Goods::Json GsNpcRole::ToData() {
    Json json = Goods::ToData();
    json[KeyDataStatus] = static_cast<int>(Status);
    json[KeyDataCoolDown] = CoolOver;
    json[KeyDataProduce] = Produce;
    // The target's id stands for the whole order; OnInit looks the recipe up again by it.
    if (DOrder) json[KeyDataOrder] = DOrder->Target;
    // The timer is written while time is left. A finished job is known by its status alone.
    if (const GsEleTimer* timer = Timer(); timer && timer->Last() > 0) json[KeyDataTimer] = timer->EndTime();
    return json;
}

// The subscription lasts as long as the object is enabled, so a pooled role out of use does not
// react to stock changes. OnDisable must remove the same handler.
void GsNpcRole::OnEnable() {
    Goods::OnEnable();
    EvMoject::Ins().OnProductAS.Add(this, &GsNpcRole::OnProductAS);
}

void GsNpcRole::OnDisable() {
    EvMoject::Ins().OnProductAS.Remove(this, &GsNpcRole::OnProductAS);
    Goods::OnDisable();
}

void GsNpcRole::OpenDialog() {
    NpcMadeDlg::TapShow(this);
}

void GsNpcRole::RefreshHud() {
    if (GWoldUINpcMade* hud = GWoldUINpcMade::Ins.Get()) hud->CheckState();
}

} // namespace Tidewold
