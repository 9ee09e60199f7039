/*
 * Takes a home item through three states: waiting, under construction on a timer, and built.
 * OnInit restores the state from the save, Update ends a build once the clock reaches the timer's
 * end, and OnBuildComplete pays and reports it. StatusCheck brings hints, worker avatar and merge
 * component in line with the status, but does nothing while the unit is held or removed. A built
 * unit merges, unless the item after it is the last of its chain: then it flies into the castle of
 * its grade. Listeners of the castle event may remove the unit, so IsRemoved is tested again after
 * it.
 */
#include "Scripts/Moject/GsHomeUnit.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Active/AtvBalloonMgr.h"
#include "Scripts/Active/AtvBuffMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvActive.h"
#include "Scripts/Events/EvData.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/Component/GsEleFlyCastle.h"
#include "Scripts/Moject/Component/GsEleMerge.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Moject/GnomeBuild.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <string>

namespace Tidewold {

namespace {

int64_t Now() {
    return Kelvo::DateSys::CurrentTimeSeconds();
}

} // namespace

// Reads fields that OnInit fills, so it has a meaning only after that. With Time {30, 120} a unit
// of NewbieGrade takes 30 s and another one 120 s.
int GsHomeUnit::BuildTime() const {
    return m_IsNewbie ? DBuild.Time.x : DBuild.Time.y;
}

// The cast drops the fraction: 14 s under the buff is 11.2, so 11 s. OnTapClick offers BuildTime
// instead, which the buff does not touch.
int GsHomeUnit::GnomeBuildTime() const {
    const int d = BuildTime();
    return AtvBuffMgr::IsBuffBuildUp() ? static_cast<int>(static_cast<float>(d) * BuildBuffRate) : d;
}

int GsHomeUnit::BuildCoin() const {
    return m_IsNewbie ? DBuild.Coin.x : DBuild.Coin.y;
}

int GsHomeUnit::BuildExp() const {
    return m_IsNewbie ? DBuild.Exp.x : DBuild.Exp.y;
}

// The steps build on each other: the build row and the two flags come before the status, the
// status before the picture and the merge component, and a running build is restarted last.
void GsHomeUnit::OnInit(const Json& json) {
    Goods::OnInit(json);
    // A pooled object may come back as another unit: nothing of the last one stays.
    m_Timer = GetObject()->GetOrAddComponent<GsEleTimer>();
    m_Timer->EndTime(0);
    m_GnomeBuild.Reset();
    const std::string& id = Data().id;
    if (!json.is_object()) Engine::Log::Error("GsHomeUnit.OnInit {}: the saved state is not an object", id);

    // Defaults first: a lookup that fails below then leaves an empty row and no castle ahead, not
    // the values of the pooled object's last use.
    DBuild = DBuildingItem{};
    m_IsNextCastle = false;
    try {
        if (const DBuildingItem* row = ResFunc::Ins().GetBuildItem(Data().level, false))
            DBuild = *row;
        else
            Engine::Log::Error("GsHomeUnit.OnInit {}: no build row of level {}; it builds in 0 s and pays nothing",
                               id, Data().level);
        if (Data().HasNext()) {
            const auto& rows = ResDesign::Design().XlsGoods.Goods;
            const int next = Data().next;
            // The castle is the row without a successor, so the unit one step before it is the top
            // unit. With rows 4 -> 5 -> 6 and nothing after 6, row 5 gets true and row 4 false.
            // The index is tested before it is used.
            if (next >= 0 && next < static_cast<int>(rows.size())) m_IsNextCastle = !rows[next].HasNext();
            else Engine::Log::Error("GsHomeUnit.OnInit {}: no goods row {} after it", id, next);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error("GsHomeUnit.OnInit {}: no build data: {}", id, e.what());
    }
    m_IsNewbie = Data().grade == NewbieGrade;

    Status = GsStatus::Original;
    // The number is held against both ends of the enum before the cast: a saved 3 or -1 is logged
    // and the unit stays Original.
    const int64_t status = SavedInt(json, KeyDataStatus, 0, "GsHomeUnit");
    if (status >= static_cast<int>(GsStatus::Original) && status <= static_cast<int>(GsStatus::Complete))
        Status = static_cast<GsStatus>(status);
    else
        Engine::Log::Error("GsHomeUnit.OnInit {}: no status {}; it waits to be built", id, status);
    // A save without an end time counts as ending now, so a unit saved as Building has no wait
    // left.
    const int64_t end = SavedInt(json, KeyDataTimer, Now(), "GsHomeUnit");

    // The origin overrules the saved status: an item out of a box comes finished.
    if (Origin() == GenBy::Box) {
        Status = GsStatus::Complete;
    } else if (Origin() == GenBy::Merge) {
        // A leftover of the last merge keeps its build; only the merge's result starts anew.
        GWoldGameMatch* match = GWoldGameMatch::Ins.Get();
        if (match && match->lastMerge && match->lastMerge->id == id) Status = GsStatus::Complete;
    }
    if (Engine::SpriteRenderer* icon = Icon())
        icon->SetMaterial(Status == GsStatus::Complete ? Engine::Material::Default : Engine::Material::Grey);
    // Only a built unit carries the merge exit (a pooled object may still have one).
    if (CanMerge()) GetObject()->GetOrAddComponent<GsEleMerge>()->OnBuild(this);
    else if (auto* merge = GetComponent<GsEleMerge>()) Engine::Destroy(merge);
    if (Status == GsStatus::Building) BuildingRestore(end);
}

// The saved end is a clock time, so the time the game was closed counts as building time: an end
// 40 s ahead leaves 40 s to wait.
void GsHomeUnit::BuildingRestore(int64_t endTime) {
    GsEleTimer* timer = Timer();
    if (!timer) return;
    GWoldWorker* workers = GWoldWorker::Ins.Get();
    GTipWorker* worker = workers ? workers->AllotWorker(true) : nullptr;
    // The build time already spent is kept: without an avatar the job still runs to its end.
    if (!worker) Engine::Log::Info("GsHomeUnit.BuildingRestore {}: no idle worker, the build runs on without one", Data().id);
    timer->OnWorkerStart(worker, GsEleTimer::SecondsUntil(endTime));
}

// The status changes even while the unit is held; StatusCheck then returns early and the tips
// follow after the drop.
void GsHomeUnit::SetStatus(GsStatus status) {
    Status = status;
    StatusCheck();
}

// StatusCheck leaves the picture's material alone, so grey is set here, just as OnBuildComplete
// sets the default one.
void GsHomeUnit::GuideOriginal() {
    Status = GsStatus::Original;
    if (Engine::SpriteRenderer* icon = Icon()) icon->SetMaterial(Engine::Material::Grey);
    StatusCheck();
}

// OnBuildComplete moves the status on from Building, which keeps one build from paying twice.
// While m_IsNowGnome is set, an end that has already passed is ignored.
void GsHomeUnit::Update() {
    if (IsRemoved() || Status != GsStatus::Building || m_IsNowGnome) return;
    const GsEleTimer* timer = Timer();
    if (!timer || Now() < timer->EndTime()) return;
    OnBuildComplete();
}

void GsHomeUnit::OnBuildComplete() {
    // The status check raises the castle's event itself when the unit can fly: once is enough.
    const bool checked = FlyingChecked();
    // A held unit skips its status check until it is dropped: its worker goes back now all the same.
    if (GsEleTimer* timer = Timer()) timer->TipWorkerHide(true);
    SetStatus(GsStatus::Complete);
    if (Engine::SpriteRenderer* icon = Icon()) icon->SetMaterial(Engine::Material::Default);
    // Covers what StatusCheck left out: the unit is held, or no castle is ready to be filled. For
    // a unit that is not the top one the call returns at once.
    if (!checked) CheckFlying();
    const std::string id = Data().id;
    const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
    if (row) OwnMapMajor::Ins().Goods.OwnGoodsAdd(row, 1);
    else Engine::Log::Error("GsHomeUnit.OnBuildComplete {}: no goods row; it is not counted", id);
    if (GUIProfile* profile = GUIProfile::Ins.Get())
        profile->OnProfileAward(AwardDelay, DReward{DReward::Type::Coin, BuildCoin(), ""},
                                DReward{DReward::Type::Exp, BuildExp(), ""}, Position(), true);
    else
        Engine::Log::Error("GsHomeUnit.OnBuildComplete {}: nothing pays the build's coins and exp", id);
    // The id, not the unit: it may fly away before the report runs.
    if (Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get()) {
        // The quest object and the goods row are looked up when the delay ends, so the report is
        // dropped if either is missing by then.
        app->PostDelayed(QuestDelay, [id] {
            GWoldQuest* quest = GWoldQuest::Ins.Get();
            const DGoodsItem* goods = ResFunc::Ins().GoodsById(id);
            if (quest && goods) quest->OnHomeBuildComplete(*goods);
        });
    } else {
        Engine::Log::Error("GsHomeUnit.OnBuildComplete {}: no app to report the build", id);
    }
    if (ResDesign::Ins) {
        const std::string& sound = ResDesign::Audio().auGABuildOver;
        if (!sound.empty()) Kelvo::SoundMgr::SoundPlay2D(Kelvo::SoundMgr::GetAudioClip(sound), 1, 1);
    }
    if (Data().HasNext()) MonoPool::SpawnVFxBuildComplete1(this);
    if (AtvBalloonMgr* balloons = AtvBalloonMgr::Ins.Get(); balloons && row) balloons->BalloonCheck(this, *row);
    OnAtvTargetFinish(false);
}

// The map keeps its castles by grade, so a unit has one target at most. Null means no map, no
// entry for the grade, or an entry that holds no castle.
GsHomeCastle* GsHomeUnit::FlyTarget() const {
    const GMapMap* map = GMapMap::Ins.Get();
    if (!map) return nullptr;
    const Engine::Ref<GsHomeCastle>* castle = map->castles.Find(Data().grade);
    return castle ? castle->Get() : nullptr;
}

bool GsHomeUnit::m_CanFlying() const {
    const GsHomeCastle* castle = FlyTarget();
    return castle && !castle->IsRemoved() && castle->CanFilling();
}

// A slot is free while its entry is 0: {1, 1, 1, 0} still takes a unit, {1, 1, 1, 1} does not. In
// that case the unit stays on the board untouched.
void GsHomeUnit::FlyToCastle() {
    GsHomeCastle* castle = FlyTarget();
    // A full castle takes no unit, even while it still reads as filling.
    if (!castle || std::find(castle->m_HomeUnits.begin(), castle->m_HomeUnits.end(), 0) == castle->m_HomeUnits.end()) {
        Engine::Log::Info("GsHomeUnit {}: its castle has no free slot", Data().id);
        return;
    }
    // Arrow, collider, animation and tile are given up before the flight component takes over, so
    // the unit no longer holds its cells while it is under way.
    HoverArrowHide();
    if (auto* collider = m_Collider2D.Get()) collider->SetEnabled(false);
    AnimHide();
    GWoldGameAR::MojTileRemove(this);
    GetObject()->AddComponent<GsEleFlyCastle>()->OnBuild(this, castle);
}

// Repeats the tests that lie on StatusCheck's way to CheckFlying, apart from the status itself.
// Callers read it before StatusCheck runs, because the event raised there may remove the unit and
// so change the answer. The two must be changed together, or the event is raised twice or not at
// all.
bool GsHomeUnit::FlyingChecked() const {
    return !isMoving() && !IsRemoved() && m_IsNextCastle && m_CanFlying();
}

// Does not ask whether a castle can take the unit: StatusCheck tests that before it calls, while
// OnBuildComplete and OnAnimGenOver call for the opposite case. The zoom starts only if the
// listeners left the unit on the board.
void GsHomeUnit::CheckFlying() {
    if (Status != GsStatus::Complete || !m_IsNextCastle) return;
    EvMoject::Ins().OnHomeMaxBuild.Raise(this);
    if (IsRemoved()) return;
    AnimShowZoom();
}

// The top unit is kept out because its next step, the castle, is reached by flight and not by a
// merge.
bool GsHomeUnit::CanMerge() {
    return Status == GsStatus::Complete && !m_IsNextCastle;
}

bool GsHomeUnit::CanBeShoveled() {
    return Status != GsStatus::Building;
}

void GsHomeUnit::StatusCheck() {
    // A held unit keeps its tips away; the drop's move end shows them on the new cell.
    if (isMoving() || IsRemoved()) return;
    GsEleTimer* timer = Timer();
    switch (Status) {
    case GsStatus::Complete:
        GBuildTipsHide();
        if (timer) timer->TipWorkerHide(true);
        // This step and the merge below exclude each other: m_IsNextCastle is required here and
        // makes CanMerge false.
        if (m_IsNextCastle && m_CanFlying()) CheckFlying();
        if (CanMerge()) GetObject()->GetOrAddComponent<GsEleMerge>()->OnBuild(this);
        break;
    case GsStatus::Building:
        GBuildTipsHide();
        if (timer) timer->TipWorkerShow();
        break;
    case GsStatus::Original:
        GBuildTipsShow();
        OnAtvTargetBegin();
        break;
    }
}

void GsHomeUnit::GBuildTipsShow() {
    if (!HintShow(m_TipBadge, GsHomeCastle::TipsSprite, Position()))
        Engine::Log::Error("GsHomeUnit.GBuildTipsShow {}: no build hint", Data().id);
}

void GsHomeUnit::GBuildTipsHide() {
    HintHide(m_TipBadge);
}

// StatusCheck skips a held unit, so the hint has to be taken away here.
void GsHomeUnit::OnTapMoveBegin() {
    Goods::OnTapMoveBegin();
    GBuildTipsHide();
}

void GsHomeUnit::OnTapClick() {
    switch (Status) {
    case GsStatus::Original:
        if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get()) tips->TipBuildShow(this, BuildTime());
        else Engine::Log::Error("GsHomeUnit.OnTapClick {}: the scene has no function tips", Data().id);
        break;
    case GsStatus::Building:
        if (GsEleTimer* timer = Timer())
            if (GTipTimerWorker* tip = timer->TipTimer()) tip->JudgeTapFree();
        break;
    case GsStatus::Complete:
        // The tap is what starts the flight; CheckFlying only raises the event and plays the zoom.
        if (m_IsNextCastle && m_CanFlying()) FlyToCastle();
        break;
    }
}

// As in OnBuildComplete, the castle event is raised here only if StatusCheck is not about to do
// it. A waiting unit that came from a merge then gets its build tip without a tap.
void GsHomeUnit::OnAnimGenOver() {
    Goods::OnAnimGenOver();
    if (IsRemoved()) return;
    if (!FlyingChecked()) CheckFlying();
    if (IsRemoved()) return;
    StatusCheck();
    if (Status == GsStatus::Original && Origin() == GenBy::Merge) {
        if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get()) tips->TipBuildShow(this, BuildTime());
    }
}

// A top unit asks again, now that the map is loaded, whether a castle can take it. The status
// check of other units does not depend on the castles.
void GsHomeUnit::OnMapRestore() {
    if (m_IsNextCastle) StatusCheck();
}

// The casts fit the Goods methods passed with them. OnDisable takes off the same pairs of object
// and method, so a disabled unit gets none of these events.
void GsHomeUnit::OnEnable() {
    EvIsland::Ins().OnMapLoaded.Add(this, &GsHomeUnit::OnMapRestore);
    EvActive::Ins().OnAtvTargetOpen.Add(static_cast<Goods*>(this), &Goods::OnAtvTargetBegin);
    EvActive::Ins().OnAtvTargetOver.Add(static_cast<Goods*>(this), &Goods::OnAtvTargetOver);
}

void GsHomeUnit::OnDisable() {
    EvIsland::Ins().OnMapLoaded.Remove(this, &GsHomeUnit::OnMapRestore);
    EvActive::Ins().OnAtvTargetOpen.Remove(static_cast<Goods*>(this), &Goods::OnAtvTargetBegin);
    EvActive::Ins().OnAtvTargetOver.Remove(static_cast<Goods*>(this), &Goods::OnAtvTargetOver);
}

void GsHomeUnit::OnBuildByGnome(GsEPGnome* gnome) {
    if (!gnome) return;
    GsEleTimer* timer = Timer();
    if (IsComplete() || !timer) {
        Engine::Log::Error("GsHomeUnit.OnBuildByGnome {}: nothing to build; {} goes back", Data().id,
                           gnome->Data().id);
        GWoldGameAR::BuildItemByGnome(this, gnome);
        return;
    }
    GnomeBuild::CloseBuildTip(this);
    // A waiting unit needs a started timer before the gnome's time can be spent on it; one already
    // under construction keeps the end it has. No worker is given, and the buffed time applies:
    // 100 s becomes 80 s.
    if (Status == GsStatus::Original) timer->OnWorkerStart(nullptr, GnomeBuildTime());
    m_GnomeBuild.Spend(*timer, *gnome);
}

Goods::Json GsHomeUnit::ToData() {
    Json o = Goods::ToData();
    o[KeyDataStatus] = static_cast<int>(Status);
    // With no time left on the timer no end is written, and OnInit falls back on the current time.
    if (const GsEleTimer* timer = Timer(); timer && timer->Last() > 0) o[KeyDataTimer] = timer->EndTime();
    return o;
}

} // namespace Tidewold
