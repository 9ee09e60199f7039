#include "Scripts/Moject/GsEleTimer.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsGather.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeUnit.h"
#include "Scripts/Moject/GsMine.h"
#include "Scripts/Pools/MonoPool.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>

namespace Tidewold {

namespace {

// A damaged save may hold any end time: the difference is taken in 64 bits and clamped.
int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

bool IsGatherType(const Goods* goods) {
    if (!goods) return false;
    const DGoodsType t = goods->Data().type;
    return t == DGoodsType::GA || t == DGoodsType::FIXGA;
}

// Short worker jobs show the avatar only.
constexpr int ShortJobLeft = 3;
constexpr Engine::Vector3 TipOffset{0, -0.1f, 0};

} // namespace

int64_t GsEleTimer::Now() {
    return Kelvo::DateSys::CurrentTimeSeconds();
}

void GsEleTimer::EndTime(int64_t value) {
    m_EndTime = value;
    // The next tick reprices: a job shortened below a price step must not keep its old price.
    m_Minute = -1;
}

int GsEleTimer::SecondsUntil(int64_t end) {
    // Saturating: a huge end of either sign would overflow end - now.
    int64_t left;
    if (__builtin_sub_overflow(end, Now(), &left)) left = end < 0 ? INT64_MIN : INT64_MAX;
    return std::max(ClampToInt(left), 0);
}

int GsEleTimer::Last() const {
    return SecondsUntil(m_EndTime);
}

float GsEleTimer::LastF() const {
    return static_cast<float>(Last());
}

void GsEleTimer::SetDuration(int duration) {
    EndTime(Now() + std::max(duration, 0));
}

void GsEleTimer::Refresh() {
    m_Minute = -1;
    Tick();
}

void GsEleTimer::Tick() {
    // A listener may close a tip, and with it anything it holds; this timer stays until the frame's end.
    Engine::Ref<GsEleTimer> self(this);
    const int last = Last();
    if (OnTimerUpdate) OnTimerUpdate.Raise(Kelvo::ExtSysBaseType::TimerToHHMMSS(last, false));
    if (!self) return;
    // Single precision and the default rounding mode: halves go to the even minute.
    const int minute = static_cast<int>(std::nearbyint(static_cast<float>(last) / 60.f));
    if (minute != m_Minute) {
        m_Minute = minute;
        m_Price = ResFunc::Ins().GemsByMinute(minute);
        OnPriceUpdate.Raise(m_Price);
        if (!self) return;
    }
    if (Last() == 0) OnTimeOver.Raise();
}

void GsEleTimer::JudgeAction(const std::function<void()>& onSuccess) {
    const int price = m_Price;
    if (!GUIProfile::PayGems(price, "GsEleTimer.JudgeAction")) return;
    if (onSuccess) onSuccess();
}

void GsEleTimer::SpeedUp(int seconds) {
    if (seconds <= 0) {
        EndTime(Now());
    } else {
        int64_t end;
        if (__builtin_sub_overflow(m_EndTime, static_cast<int64_t>(seconds), &end)) end = INT64_MIN;
        EndTime(end);
    }
    if (Now() >= m_EndTime)
        if (GTipTimerWorker* tip = m_TipTimer.Get()) tip->Hide();
}

void GsEleTimer::OnWorkerStart(GTipWorker* worker, int seconds) {
    Tidewold::Goods* goods = m_Goods.Get();
    if (worker) {
        // A worker still bound here from an earlier job goes back first.
        GTipWorker* old = m_TipWorker.Get();
        if (old && old != worker && old->mTimer.Get() == this) old->Hide(true);
        m_TipWorker = worker;
        // Bound now, seated by the kind's status check: two allotments before a seat get two avatars.
        worker->Bind(goods, this);
    }
    SetDuration(seconds);
    if (!goods) {
        Engine::Log::Error("GsEleTimer.OnWorkerStart: the timer has no item");
        return;
    }
    // A crop's job is its dig.
    if (auto* crop = dynamic_cast<GsCropReap*>(goods)) crop->SetStatus(GsCropReap::GsStatus::Cutting);
    if (IsGatherType(goods)) {
        if (auto* gather = dynamic_cast<GsGather*>(goods)) gather->SetStatus(GsGather::GsStatus::Gathering);
        else Engine::Log::Error("GsEleTimer.OnWorkerStart {}: a gathering row without a gathering kind", goods->Data().id);
    }
    if (auto* mine = dynamic_cast<GsMine*>(goods)) {
        // A run starts from waiting and a rebuild from its need; a restored job keeps its status.
        if (mine->Status == GsMine::GsStatus::GAWait) {
            mine->SetStatus(GsMine::GsStatus::GADoing);
            if (ResDesign::Ins) {
                const std::string& name = ResDesign::Audio().auGADoing;
                if (!name.empty()) Kelvo::SoundMgr::SoundPlay2D(Kelvo::SoundMgr::GetAudioClip(name), 1, 1);
            }
        } else if (mine->Status == GsMine::GsStatus::BuildNeed) {
            mine->SetStatus(GsMine::GsStatus::Building);
        }
    }
    // A restored build keeps its status; its tips come with the unit's own status check.
    if (auto* unit = dynamic_cast<GsHomeUnit*>(goods); unit && unit->Status != GsHomeUnit::GsStatus::Building)
        unit->SetStatus(GsHomeUnit::GsStatus::Building);
    if (auto* castle = dynamic_cast<GsHomeCastle*>(goods); castle && castle->Status != GsHomeCastle::GsStatus::BuildIng)
        castle->SetStatus(GsHomeCastle::GsStatus::BuildIng);
}

bool GsEleTimer::HasStop() const {
    const Tidewold::Goods* goods = m_Goods.Get();
    if (auto* unit = dynamic_cast<const GsHomeUnit*>(goods)) return unit->Status == GsHomeUnit::GsStatus::Building;
    if (auto* castle = dynamic_cast<const GsHomeCastle*>(goods)) return castle->Status == GsHomeCastle::GsStatus::BuildIng;
    return dynamic_cast<const GsGather*>(goods) != nullptr;
}

void GsEleTimer::OnWorkerStop() {
    Tidewold::Goods* goods = m_Goods.Get();
    if (auto* unit = dynamic_cast<GsHomeUnit*>(goods)) {
        // Only a build job stops; the build cost nothing, so nothing is given back.
        if (unit->Status != GsHomeUnit::GsStatus::Building) return;
        unit->SetStatus(GsHomeUnit::GsStatus::Original);
        TipWorkerHide(true);
        EndTime(0);
        return;
    }
    if (auto* castle = dynamic_cast<GsHomeCastle*>(goods)) {
        // Only the build stops; the generator's rest runs on.
        if (castle->Status != GsHomeCastle::GsStatus::BuildIng) return;
        castle->SetStatus(GsHomeCastle::GsStatus::BuildWait);
        TipWorkerHide(true);
        EndTime(0);
        return;
    }
    auto* gather = dynamic_cast<GsGather*>(goods);
    if (!gather) {
        // No stop is defined for this kind: its job and worker go on.
        Engine::Log::Info("GsEleTimer.OnWorkerStop {}: the kind has no stop", goods ? goods->Data().id : "");
        return;
    }
    const int refund = gather->RefundEnergy();
    gather->SetStatus(GsGather::GsStatus::Wait);
    if (refund > 0) {
        if (GUIProfile* profile = GUIProfile::Ins.Get())
            profile->OnProfileConsume(DReward::Type::Energy, -refund);
        else
            Engine::Log::Error("GsEleTimer.OnWorkerStop {}: nothing gives back {} energy", gather->Data().id, refund);
    }
    // The next stop of this source refunds only what its next job costs.
    gather->OnJobPaid(0);
    TipWorkerHide(true);
    // A stopped job has no end left: the waiting source saves none.
    EndTime(0);
}

void GsEleTimer::TipWorkerShow() {
    Tidewold::Goods* goods = m_Goods.Get();
    if (!goods) {
        Engine::Log::Error("GsEleTimer.TipWorkerShow: the timer has no item");
        return;
    }
    GTipWorker* worker = m_TipWorker.Get();
    if (worker && worker->mTimer.Get() != this && worker->IsBusy()) {
        // Bound elsewhere since: not this job's avatar any more.
        m_TipWorker = {};
        worker = nullptr;
    }
    if (worker) {
        worker->Show(goods, this);
        if (Last() <= ShortJobLeft) return;
    }
    GTipTimerWorker* tip = m_TipTimer.Get();
    if (!tip) {
        tip = MonoPool::SpawnTimerWorker(goods->IsFour());
        if (!tip) {
            Engine::Log::Error("GsEleTimer.TipWorkerShow {}: no timer tip", goods->Data().id);
            return;
        }
        m_TipTimer = tip;
    }
    if (auto* canvas = tip->GetObject()->GetComponentInChildren<Engine::Canvas>(true))
        GWoldGameSortOrder::GsSortOrderTimer(goods, canvas);
    tip->GetTransform()->SetPosition(goods->Position() + TipOffset);
    tip->Show(this, this);
}

void GsEleTimer::TipWorkerHide(bool isComplete) {
    if (GTipTimerWorker* tip = m_TipTimer.Get()) {
        Engine::SceneObject* o = tip->GetObject();
        // Off the item now, so nothing finds it before the frame's end destroys it.
        o->SetParent(nullptr, true);
        o->SetActive(false);
        Engine::Destroy(o);
    }
    m_TipTimer = {};
    GTipWorker* worker = m_TipWorker.Get();
    if (!worker) return;
    // An avatar bound to another job since is left alone.
    if (worker->mTimer.Get() == this) worker->Hide(isComplete);
    else m_TipWorker = {};
    if (isComplete) m_TipWorker = {};
}

void GsEleTimer::ForgetWorker(GTipWorker* worker) {
    if (worker && m_TipWorker.Get() == worker) m_TipWorker = {};
}

void GsEleTimer::Awake() {
    m_Goods = GetComponent<Tidewold::Goods>();
}

void GsEleTimer::OnEnable() {
    Kelvo::EvDate::Ins().On1SecondPassed.Add(this, &GsEleTimer::Tick);
}

void GsEleTimer::OnDisable() {
    Kelvo::EvDate::Ins().On1SecondPassed.Remove(this, &GsEleTimer::Tick);
}

void GsEleTimer::OnDestroy() {
    GTipWorker* worker = m_TipWorker.Get();
    if (worker && worker->mTimer.Get() == this) worker->Hide(true);
    m_TipWorker = {};
    if (GTipTimerWorker* tip = m_TipTimer.Get()) Engine::Destroy(tip->GetObject());
    m_TipTimer = {};
}

} // namespace Tidewold
