/*
 * Runs a mine that yields a limited number of runs and then has to be rebuilt. A run goes from
 * GAWait through GADoing to GAComplete: Update notices the timer's end and prepares the drops, and
 * a tap throws them onto the map. The last run leads to BuildNeed, and a finished rebuild back to
 * GAWait with all runs restored. Drops stay in m_GenAwards until a throw succeeds, and only then
 * does Remain fall. StatusCheck fits tips and scaffold to the status, but skips a mine that is
 * held or removed.
 */
#include "Scripts/Moject/GsMine.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Active/AtvBuffMgr.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <functional>
#include <utility>

namespace Tidewold {

namespace {

constexpr const char* TapState = "GATapTap";
// Relative to the mine, since the scaffold is created as its child.
constexpr Engine::Vector3 ScaffoldAt{0.1f, 0.5f, 0};

void PlaySound(const std::string& name) {
    if (!name.empty()) Kelvo::SoundMgr::SoundPlay2D(Kelvo::SoundMgr::GetAudioClip(name), 1, 1);
}

} // namespace

// The order matters: Total is needed to bound Remain, both are needed to correct the status, and
// the corrected status decides whether a timed job or a finished run is set up again.
void GsMine::OnInit(const Json& json) {
    Goods::OnInit(json);
    // A pooled object may come back as another mine: nothing of the last one stays.
    m_Timer = GetObject()->GetOrAddComponent<GsEleTimer>();
    m_Timer->EndTime(0);
    Status = GsStatus::GAWait;
    m_GenAwards.Clear();
    m_GenTotal = 0;
    m_Collecting = false;
    const std::string& id = Data().id;
    if (!json.is_object()) Engine::Log::Error("GsMine.OnInit {}: the saved state is not an object", id);
    try {
        DMining = ResDesign::Design().XlsGoods.GetMiningData(Data(), Data().level);
        DBuild = ResDesign::Design().XlsGoods.GetMineBuild(Data(), Data().level);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsMine.OnInit {}: no mining rows: {}", id, e.what());
        // Both rows are reset together, so a failure of the second lookup does not leave the first
        // one in use.
        DMining = DMiningItem{};
        DBuild = DMineBuild{};
    }
    Total = std::max(DMining.Capacity, 0);

    const int64_t status = SavedInt(json, KeyDataStatus, static_cast<int>(GsStatus::GAWait), "GsMine");
    if (status >= static_cast<int>(GsStatus::GAWait) && status <= static_cast<int>(GsStatus::Building))
        Status = static_cast<GsStatus>(status);
    else
        Engine::Log::Error("GsMine.OnInit {}: no status {}; it waits", id, status);
    const int64_t remain = SavedInt(json, KeyDataRemain, Total, "GsMine");
    // Without its design row the capacity is unknown: the saved runs are kept.
    Remain = static_cast<int>(std::clamp<int64_t>(remain, 0, Total > 0 ? Total : INT_MAX));
    if (Remain != remain)
        Engine::Log::Error("GsMine.OnInit {}: {} runs left of {}; {} are kept", id, remain, Total, Remain);
    // Waiting with no run left can only be a damaged save: it waits for its rebuild.
    if (Total > 0 && Remain == 0 && (Status == GsStatus::GAWait || Status == GsStatus::GADoing || Status == GsStatus::GAComplete)) {
        Engine::Log::Error("GsMine.OnInit {}: no run left in status {}; it needs a rebuild", id, status);
        Status = GsStatus::BuildNeed;
    }
    const int64_t end = SavedInt(json, KeyDataTimer, Kelvo::DateSys::CurrentTimeSeconds(), "GsMine");

    // The drops are not part of the save, so a finished run prepares them anew. GAWait and
    // BuildNeed have no job to resume.
    if (Status == GsStatus::GADoing || Status == GsStatus::Building) WorkerRestore(end);
    else if (Status == GsStatus::GAComplete) InitGenAward();
}

void GsMine::WorkerRestore(int64_t endTime) {
    GsEleTimer* timer = Timer();
    if (!timer) return;
    GWoldWorker* workers = GWoldWorker::Ins.Get();
    GTipWorker* worker = workers ? workers->AllotWorker(true) : nullptr;
    // Paid for already: without an avatar the job still runs to its end, in its own status.
    if (!worker) Engine::Log::Info("GsMine.WorkerRestore {}: no idle worker, the job runs on without one", Data().id);
    // The status is written back after the start, so a rebuild stays Building and a run stays
    // GADoing whatever the call sets.
    const GsStatus keep = Status;
    timer->OnWorkerStart(worker, GsEleTimer::SecondsUntil(endTime));
    Status = keep;
}

// Has to run before Remain is lowered: the flag marks the last run, so Remain 2 passes false and
// Remain 1 passes true. If the drops cannot be built, the list stays empty.
void GsMine::InitGenAward() {
    m_GenAwards.Clear();
    try {
        m_GenAwards = GenUtil::Ins().BuildREItems(*this, Remain < 2);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsMine.InitGenAward {}: no drops: {}", Data().id, e.what());
        m_GenAwards.Clear();
    }
    m_GenTotal = GenUtil::GenTotal(m_GenAwards);
}

void GsMine::SetStatus(GsStatus status) {
    Status = status;
    StatusCheck();
}

// A held mine is not skipped: its status moves on when the time is up, and its tips follow after
// the drop.
void GsMine::Update() {
    if (IsRemoved()) return;
    if (Status != GsStatus::Building && Status != GsStatus::GADoing) return;
    const GsEleTimer* timer = Timer();
    if (!timer || Kelvo::DateSys::CurrentTimeSeconds() < timer->EndTime()) return;
    if (Status == GsStatus::Building) {
        // Refilled before SetStatus, because the status check shows the number of runs at once.
        Remain = Total;
        SetStatus(GsStatus::GAWait);
        MonoPool::SpawnVFxBuildComplete4(this);
        return;
    }
    // The drops come first: the status check takes the bubble's picture from them.
    InitGenAward();
    SetStatus(GsStatus::GAComplete);
    if (ResDesign::Ins) PlaySound(ResDesign::Audio().auGABuildOver);
}

void GsMine::StatusCheck() {
    // A held mine keeps its status; the drop's move end shows its tips on the new cells.
    if (isMoving() || IsRemoved()) return;
    GsEleTimer* timer = Timer();
    switch (Status) {
    case GsStatus::GAWait:
        // The mine may come from a rebuild, so the run states take the scaffold down; without one
        // the call does nothing.
        CheckShowScaffold(false);
        GACountShow(Total, Remain);
        if (timer) timer->TipWorkerHide(true);
        OnAtvTargetFinish(false);
        break;
    case GsStatus::GADoing:
        CheckShowScaffold(false);
        if (timer) timer->TipWorkerShow();
        break;
    case GsStatus::GAComplete:
        CheckShowScaffold(false);
        TipHoverShow();
        break;
    case GsStatus::BuildNeed:
        CheckShowScaffold(true);
        OnAtvTargetBegin();
        break;
    case GsStatus::Building:
        CheckShowScaffold(true);
        if (timer) timer->TipWorkerShow();
        break;
    }
}

// The worker's tip gives way to the award bubble, which shows the first drop. With no drops or an
// unknown id the icon stays null, and the bubble is requested all the same, as the finished run
// still waits for a tap.
void GsMine::TipHoverShow() {
    if (GsEleTimer* timer = Timer()) timer->TipWorkerHide(true);
    Engine::SpritePtr icon;
    if (!m_GenAwards.Empty()) {
        const DGoodsItem* first = ResFunc::Ins().GoodsById(m_GenAwards.begin()->first);
        if (first) icon = Engine::SpriteLibrary::Get(first->icon);
    }
    HoverAwardShow(icon, 0, nullptr);
}

// May be called repeatedly: the child is found by its name, so a second call with true adds no
// second scaffold but renews the sort order of the one there.
void GsMine::CheckShowScaffold(bool isShow) {
    Engine::SceneObject* scaffold = GetObject()->FindChild(ScaffoldName);
    if (!isShow) {
        if (scaffold) Engine::Destroy(scaffold);
        return;
    }
    if (!scaffold) {
        scaffold = Engine::SceneObject::Create(ScaffoldName, GetObject());
        scaffold->GetTransform()->SetLocalPosition(ScaffoldAt);
        auto* sprite = scaffold->AddComponent<Engine::SpriteRenderer>();
        const std::string name = ResDesign::Ins ? ResDesign::Design().AssetShare.scaffold : std::string();
        if (name.empty()) Engine::Log::Error("GsMine.CheckShowScaffold {}: the design names no scaffold picture", Data().id);
        else sprite->SetSprite(Engine::SpriteLibrary::Get(name));
    }
    if (auto* sprite = scaffold->GetComponent<Engine::SpriteRenderer>()) GWoldGameSortOrder::GsSortOrderTipIco(this, sprite);
}

// A tap in GAWait hides the run count before the mining tip opens; for a mine still waiting, the
// check brings the count back.
void GsMine::OnGAIgnore() {
    StatusCheck();
}

void GsMine::OnTapDown() {
    Goods::OnTapDown();
    AnimShowGATap(TapState);
}

void GsMine::OnTapMoveBegin() {
    Goods::OnTapMoveBegin();
    // Called for the sort order alone: the scaffold already exists, and it has to be sorted anew
    // now that the mine is being moved.
    if (GetObject()->FindChild(ScaffoldName)) CheckShowScaffold(true);
}

void GsMine::OnTapClick() {
    switch (Status) {
    case GsStatus::GAWait:
    {
        GACountHide();
        Engine::Ref<GsMine> self(this);
        PlayMojAnimTap(this, [self] {
            // The squash ends later: the mine may be gone, held or busy by then.
            GsMine* mine = self.Get();
            if (!mine || mine->IsRemoved() || mine->isMoving() || mine->Status != GsStatus::GAWait) return;
            if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get())
                tips->TipMiningShow(mine);
            else
                Engine::Log::Error("GsMine.OnTapClick {}: the scene has no function tips", mine->Data().id);
        });
        break;
    }
    case GsStatus::GADoing:
        break;
    case GsStatus::GAComplete:
        OnTapAward();
        break;
    case GsStatus::BuildNeed:
    {
        // The cast cuts off the fraction, so a shortened time is rounded down to whole seconds.
        const int time = AtvBuffMgr::IsBuffBuildUp() ? static_cast<int>(DBuild.Time * BuildBuffRate) : DBuild.Time;
        if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get())
            tips->TipBuildShow(this, time);
        else
            Engine::Log::Error("GsMine.OnTapClick {}: the scene has no function tips", Data().id);
        break;
    }
    case GsStatus::Building:
        if (GsEleTimer* timer = Timer())
            if (GTipTimerWorker* tip = timer->TipTimer()) tip->JudgeTapFree();
        break;
    }
}

void GsMine::OnTapAward() {
    if (Status != GsStatus::GAComplete || m_Collecting || IsRemoved()) return;
    // Tested now with the count the throw uses; the throw tests again at the squash's end.
    if (GWoldGameAR::OpenCellCount() < m_GenTotal) {
        EvIsland::Ins().OnLackOfTile.Raise();
        return;
    }
    // Keeps a second tap from starting another throw while the animation plays. AwardThrow clears
    // it before its own tests, so a refused throw can be tried again.
    m_Collecting = true;
    Engine::Ref<GsMine> self(this);
    PlayMojAnimAward(this, [self] {
        if (GsMine* mine = self.Get()) mine->AwardThrow();
    });
}

void GsMine::AwardThrow() {
    m_Collecting = false;
    if (Status != GsStatus::GAComplete || IsRemoved()) return;
    // Refused (cells taken meanwhile): the run and its drops wait for the next tap.
    if (!GenUtil::Ins().GenToMap(this, m_GenAwards, false)) return;
    // Copied before the list is cleared below, because the delayed report needs the drops of this
    // run.
    const std::string id = Data().id;
    const GenUtil::GenList drops = m_GenAwards;
    // Counted only now that the drops are on the map. Remain 3 becomes 2 and the mine waits for
    // its next run; 1 becomes 0 and it needs a rebuild.
    Remain = std::max(Remain - 1, 0);
    HoverAwardHide();
    m_GenAwards.Clear();
    m_GenTotal = 0;
    SetStatus(Remain > 0 ? GsStatus::GAWait : GsStatus::BuildNeed);
    // Values, not the mine: it may be shovelled before the report runs.
    if (Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get()) {
        // The quest object and the goods row are fetched when the delay ends; if either is missing
        // then, the run goes unreported.
        app->PostDelayed(QuestDelay, [id, drops] {
            GWoldQuest* quest = GWoldQuest::Ins.Get();
            const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
            if (quest && row) quest->OnMiningItem(*row, drops);
        });
    } else {
        Engine::Log::Error("GsMine {}: no app to report the run", id);
    }
}

Goods::Json GsMine::ToData() {
    Json o = Goods::ToData();
    o[KeyDataStatus] = static_cast<int>(Status);
    // A finished run not yet collected is still included, so after loading InitGenAward gets the
    // same last-run flag as before.
    o[KeyDataRemain] = Remain;
    if (const GsEleTimer* timer = Timer(); timer && timer->Last() > 0) o[KeyDataTimer] = timer->EndTime();
    return o;
}

} // namespace Tidewold
