/*
 * Takes a source through waiting, gathering and complete until its uses run out. OnInit rebuilds
 * that state from the save, Update ends a job once the current time reaches the timer's end, and a
 * tap on a complete source throws the drops onto the board and takes one use. StatusCheck shows
 * the tips that fit the status, and SetStatus pairs each change with that redraw. Steps that run
 * later get copies of the values they need.
 */
#include "Scripts/Moject/GsGather.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <functional>
#include <utility>
#include <limits>

namespace Tidewold {

namespace {

constexpr const char* TapState = "GATapTap";

int64_t Now() {
    return Kelvo::DateSys::CurrentTimeSeconds();
}

// Seconds from now to end, clamped into the int range: a damaged end time cannot overflow.
int SecondsUntil(int64_t end) {
    int64_t left;
    // The difference can overflow only for extreme end times, and the sign of the end then picks
    // the side. With 90 s to go the result is 90, and any end already past gives 0.
    if (__builtin_sub_overflow(end, Now(), &left)) left = end < 0 ? INT64_MIN : INT64_MAX;
    return static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
}

// Runs later in game time; the action carries values, never the source, which may be gone by then.
void Later(float delay, std::function<void()> run, const std::string& id) {
    if (Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get())
        app->PostDelayed(delay, std::move(run));
    else
        Engine::Log::Error("GsGather {}: no app to run a step {} s later", id, delay);
}

void PlaySound(const std::string& name) {
    if (!name.empty()) Kelvo::SoundMgr::SoundPlay2D(Kelvo::SoundMgr::GetAudioClip(name), 1, 1);
}

} // namespace

void GsGather::OnInit(const Json& json) {
    Goods::OnInit(json);
    // A pooled object may come back as another source: nothing of the last one stays.
    m_Timer = GetObject()->GetOrAddComponent<GsEleTimer>();
    m_Timer->EndTime(0);
    m_Status = GsStatus::Wait;
    m_GenAwards.Clear();
    m_GenTotal = 0;
    // -1 means that no payment is known, so RefundEnergy falls back to the row's price. A real
    // payment of 0 stays 0.
    m_Paid = -1;
    const std::string& id = Data().id;
    if (!json.is_object()) Engine::Log::Error("GsGather.OnInit {}: the saved state is not an object", id);

    // Total has to be settled before Remain is read, as it is both the default and the upper limit
    // of that value.
    Total = XlsGenerate::GACount(Data());
    if (Data().type == DGoodsType::FIXGA) {
        const GMapTile* tile = Tile();
        if (tile && tile->Data.gather > 0)
            Total = tile->Data.gather;
        else
            Engine::Log::Error("GsGather.OnInit {}: the fixed source's tile gives no uses; {} are used", id, Total);
    }
    const int64_t remain = SavedInt(json, KeyDataRemain, Total, "GsGather");
    // With a Total of 5, a saved 9 becomes 5 and a saved 0 becomes 1, so Current() stays between 0
    // and 4 and a restored source has a use left.
    Remain = static_cast<int>(std::clamp<int64_t>(remain, 1, Total));
    if (Remain != remain)
        Engine::Log::Error("GsGather.OnInit {}: {} uses left of {}; {} are kept", id, remain, Total, Remain);
    const int64_t status = SavedInt(json, KeyDataStatus, static_cast<int>(GsStatus::Wait), "GsGather");
    if (status >= static_cast<int>(GsStatus::Wait) && status <= static_cast<int>(GsStatus::Complete))
        m_Status = static_cast<GsStatus>(status);
    else
        Engine::Log::Error("GsGather.OnInit {}: no status {}; it waits", id, status);
    // ToData leaves the end out once no time is left. The default of 0 lies in the past, so such a
    // job is restored with 0 seconds to go.
    const int64_t end = SavedInt(json, KeyDataTimer, 0, "GsGather");
    // The row is picked by Current(), so this has to follow the assignments of Total and Remain.
    LoadDGA();

    // ToData adds only the status, the uses and the timer to the save, so the drops of a complete
    // source are built anew here.
    if (m_Status == GsStatus::Complete) InitGenAward();
    else if (m_Status == GsStatus::Gathering) WorkerRestore(end);
}

void GsGather::LoadDGA() {
    try {
        // Current() counts the uses already spent. With a Total of 5 and a Remain of 3 it is 2,
        // and the error line below names use 3.
        DGA = ResDesign::Design().XlsGen.GetGAItem(Data(), Current());
    } catch (const std::exception& e) {
        Engine::Log::Error("GsGather {}: no gathering row for use {}: {}", Data().id, Current() + 1, e.what());
        DGA = DGAItem{};
    }
}

void GsGather::WorkerRestore(int64_t endTime) {
    GsEleTimer* timer = Timer();
    if (!timer) return;
    GWoldWorker* workers = GWoldWorker::Ins.Get();
    GTipWorker* worker = workers ? workers->AllotWorker(true) : nullptr;
    // Paid for already: without an avatar the job still runs to its end.
    if (!worker) Engine::Log::Info("GsGather.WorkerRestore {}: no idle worker, the job runs on without one", Data().id);
    timer->OnWorkerStart(worker, SecondsUntil(endTime));
}

void GsGather::InitGenAward() {
    m_GenAwards.Clear();
    try {
        m_GenAwards = GenUtil::Ins().BuildGAItems(*this);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsGather.InitGenAward {}: no drops: {}", Data().id, e.what());
        // A build that throws leaves no half-filled list, and the total below is then taken from
        // the empty one.
        m_GenAwards.Clear();
    }
    m_GenTotal = GenUtil::GenTotal(m_GenAwards);
}

void GsGather::SetStatus(GsStatus status) {
    m_Status = status;
    StatusCheck();
}

void GsGather::Update() {
    // The status leaves Gathering on completion, so one job builds its drops and plays its sound
    // once.
    if (m_Status != GsStatus::Gathering || IsRemoved()) return;
    const GsEleTimer* timer = Timer();
    if (!timer || Now() < timer->EndTime()) return;
    // The drops come before the status change, because StatusCheck reads the list and its total
    // for the bubble.
    InitGenAward();
    SetStatus(GsStatus::Complete);
    if (!ResDesign::Ins) return;
    Later(OverSoundDelay, [name = ResDesign::Audio().auGABuildOver] { PlaySound(name); }, Data().id);
}

void GsGather::StatusCheck() {
    // A status set during a move is stored all the same; only its tips are held back until a later
    // check.
    if (isMoving() || IsRemoved()) return;
    GsEleTimer* timer = Timer();
    switch (m_Status) {
    case GsStatus::Wait:
        GACountShow(Total, Remain);
        HoverArrowShow();
        break;
    case GsStatus::Gathering:
        if (timer) timer->TipWorkerShow();
        break;
    case GsStatus::Complete:
    {
        if (timer) timer->TipWorkerHide(true);
        Engine::SpritePtr icon;
        if (!m_GenAwards.Empty()) {
            // The bubble has room for one picture, so the first drop lends its icon while the
            // number covers the whole list. An unknown id leaves the picture null.
            const DGoodsItem* first = ResFunc::Ins().GoodsById(m_GenAwards.begin()->first);
            if (first) icon = Engine::SpriteLibrary::Get(first->icon);
        }
        HoverAwardShow(icon, m_GenTotal, nullptr);
        break;
    }
    }
}

void GsGather::OnGAIgnore() {
    StatusCheck();
}

void GsGather::OnTapDown() {
    Goods::OnTapDown();
    AnimShowGATap(TapState);
}

void GsGather::OnTapClick() {
    switch (m_Status) {
    case GsStatus::Wait:
        if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get())
            tips->TipGAFuncShow(this);
        else
            Engine::Log::Error("GsGather.OnTapClick {}: the scene has no function tips", Data().id);
        // The count gives way to the function tip; OnGAIgnore brings it back if no job starts.
        GACountHide();
        break;
    case GsStatus::Gathering:
        if (GsEleTimer* timer = Timer())
            if (GTipTimerWorker* tip = timer->TipTimer()) tip->JudgeTapFree();
        break;
    case GsStatus::Complete:
        OnTapAward();
        break;
    }
}

void GsGather::OnTapAward() {
    // Collected already: a used-up source waits for the frame's end to go.
    if (m_Status != GsStatus::Complete || Remain <= 0 || IsRemoved()) return;
    // Worked out before the use is taken, because GenToMap needs the answer and may still refuse.
    // A Remain of 1 gives true, 2 gives false.
    const bool usedUp = Remain - 1 <= 0;
    // The delayed steps carry values: the source may be gone when they run.
    const GenUtil::GenList drops = m_GenAwards;
    const std::string id = Data().id;
    // Copied now because LoadDGA below replaces the row with that of the next use.
    const int exp = DGA.Exp;
    const Engine::Vector3 from = Position();
    // Too few cells: it reports the lack and keeps the drops for the next tap.
    if (!GenUtil::Ins().GenToMap(this, drops, usedUp)) return;
    // Only a successful throw costs a use; the early return above leaves Remain and the drops as
    // they were.
    Remain -= 1;
    Later(AwardExpDelay, [exp, from] {
        if (GUIProfile* profile = GUIProfile::Ins.Get())
            profile->OnProfileAward(0, DReward::Type::Exp, exp, from, true, 0, 1);
    }, id);
    Later(QuestDelay, [id, drops, usedUp] {
        GWoldQuest* quest = GWoldQuest::Ins.Get();
        // The row is looked up again by id when the step runs, so no pointer is held over the
        // delay.
        const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
        if (quest && row) quest->OnGatherItem(*row, drops, usedUp);
    }, id);
    HoverAwardHide();
    m_GenAwards.Clear();
    m_GenTotal = 0;
    if (!usedUp) {
        // Follows the decrement, so the next use's row is loaded. A used-up source skips this and
        // stays Complete with a Remain of 0, which the check at the top turns away on further
        // taps.
        LoadDGA();
        SetStatus(GsStatus::Wait);
    }
    if (ResDesign::Ins) PlaySound(ResDesign::Audio().auBoxOpen);
}

bool GsGather::GTipArrowVerify() {
    return m_Status == GsStatus::Wait && OwnProfile::Ins().Level < ArrowLevel;
}

bool GsGather::CanBeShoveled() {
    return m_Status != GsStatus::Gathering;
}

void GsGather::OnBeShoveled() {
    Goods::OnBeShoveled();
    GACountHide();
}

Goods::Json GsGather::ToData() {
    Json o = Goods::ToData();
    o[KeyDataStatus] = static_cast<int>(m_Status);
    o[KeyDataRemain] = Remain;
    if (const GsEleTimer* timer = Timer(); timer && timer->Last() > 0) o[KeyDataTimer] = timer->EndTime();
    return o;
}

} // namespace Tidewold
