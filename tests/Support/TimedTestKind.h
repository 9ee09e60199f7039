#pragma once
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <climits>
#include <string>

namespace TestSupport {

// A timed kind for tests, on any row (a HOME row of a fixture design): a Goods with a job timer that
// keeps its state when a worker starts, shows the worker and timer tips while its job runs and ends
// the job on its frame check. It has no stop. Its save object keeps "Timer" while a job runs, and a
// restore takes an idle avatar by force, or runs on without one. Not in the item factory: Place puts
// one on a cell.
class TimedTestKind : public Tidewold::Goods {
public:
    int Completed = 0;

    bool Running() const { return m_Running; }

    // The kind on the cell, built from the "Moj" template and initialised from `data`.
    static TimedTestKind* Place(Tidewold::GMapMap& map, const Tidewold::DGoodsItem& row, const std::string& key,
                                const Json& data = Json::object()) {
        Engine::SceneObject* o = Engine::Instantiate("Moj", map.TranMoj ? map.TranMoj->GetObject() : nullptr);
        if (!o) return nullptr;
        auto* kind = o->AddComponent<TimedTestKind>();
        kind->OnBuild(row, GenBy::Restore);
        if (!Tidewold::GWoldGameAR::MojTileChanged(kind, key, false)) return nullptr;
        kind->SetPosition(*kind->Tile());
        kind->OnInit(data);
        return kind;
    }

    void OnInit(const Json& json) override {
        m_Timer = GetObject()->GetOrAddComponent<Tidewold::GsEleTimer>();
        auto it = json.find(KeyDataTimer);
        if (it == json.end() || !it->is_number_integer()) return;
        const int64_t end = it->get<int64_t>();
        Tidewold::GWoldWorker* pool = Tidewold::GWoldWorker::Ins.Get();
        Tidewold::GTipWorker* worker = pool ? pool->AllotWorker(true) : nullptr;
        m_Timer->OnWorkerStart(worker, Tidewold::GsEleTimer::SecondsUntil(end));
        m_Running = true;
        m_SeenEnd = m_Timer->EndTime();
        // Seated on the first frame, as a kind that keeps its state is.
        m_NeedCheck = true;
    }

    void StatusCheck() override {
        if (m_Running && !isMoving()) Timer()->TipWorkerShow();
    }

    Json ToData() override {
        Json o = Goods::ToData();
        if (m_Running) o[KeyDataTimer] = Timer()->EndTime();
        return o;
    }

protected:
    void Update() override {
        Tidewold::GsEleTimer* timer = Timer();
        if (!timer) return;
        // A job started on the timer (the build tip, a gnome) shows at once.
        if (!m_Running && timer->EndTime() != m_SeenEnd) {
            m_Running = true;
            m_NeedCheck = true;
        }
        m_SeenEnd = timer->EndTime();
        if (m_NeedCheck) {
            m_NeedCheck = false;
            StatusCheck();
        }
        if (m_Running && Kelvo::DateSys::CurrentTimeSeconds() >= timer->EndTime()) {
            m_Running = false;
            ++Completed;
            timer->TipWorkerHide(true);
        }
    }

private:
    bool m_Running = false;
    bool m_NeedCheck = false;
    int64_t m_SeenEnd = 0;
};

} // namespace TestSupport
