/*
 * Lets tests drive the worker pool on a small board without loading a game scene. SetUp resets two
 * of the event hubs, and each test then calls Build, which makes the board, fills the pool and
 * records its events in lacks and workerUsed. After that a test puts work on the board with Place,
 * moves time on with Tick and reads the outcome through Counter, Avatar and Idle. Those three go
 * through workers, which is null until Build has run.
 */
#pragma once
#include "Support/BoardFixture.h"
#include "Support/TimedTestKind.h"

#include "Content/Moject/WorkerTemplates.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Date/EvDate.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/GUI/GWoldArrow.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <utility>
#include <vector>

// The small board with the worker pool of the HUD (its counter and three avatars, from the game's
// templates), the arrow service, the sample steps of speed-up prices and a work sound; timed test
// kinds go on free cells of the first island.
class WorkerBoard : public TestSupport::BoardFixture {
protected:
    using Kind = TestSupport::TimedTestKind;
    static constexpr Cell kFree{3, 1};
    static constexpr Cell kFree2{4, 1};
    static constexpr Cell kFree3{3, 2};
    static constexpr const char* kWorkSound = "au_gadoing";

    Tidewold::GWoldWorker* workers = nullptr;
    std::vector<std::pair<Tidewold::DReward::Type, int>> lacks;
    int workerUsed = 0;

    // Starts from SmallDesign and replaces only the price steps and the work sound, so the cells
    // and goods stay those of the small board.
    static Tidewold::DesignTables WorkerDesign() {
        Tidewold::DesignTables t = SmallDesign();
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        t.AssetAudio.auGADoing = kWorkSound;
        return t;
    }

    void SetUp() override {
        BoardFixture::SetUp();
        Tidewold::EvProfile::Reset();
        Kelvo::EvDate::Reset();
    }

    // The order matters: the board comes first, and BuildWorkers fills the component before
    // OnCreate is called by hand. The closing Step runs one frame, so tests begin on a settled
    // pool.
    void Build() {
        BuildBoard(WorkerDesign());
        auto* hud = Engine::SceneObject::Create<Engine::RectTransform>("GUIGame");
        hud->AddComponent<Tidewold::GWoldArrow>();
        workers = hud->AddComponent<Tidewold::GWoldWorker>();
        Content::Moject::BuildWorkers(hud, *workers);
        workers->OnCreate();
        // Both handlers are registered under workers as their owner and write into the fixture.
        Tidewold::EvProfile::Ins().OnLackOf.Add(workers, [this](Tidewold::DReward::Type t, int n) {
            lacks.emplace_back(t, n);
        });
        Tidewold::EvMoject::Ins().OnWorkerUsed.Add(workers, [this] { ++workerUsed; });
        Step();
    }

    // Gives null when the design has no HOME_A1 row, so a test should check the result before
    // using it.
    Kind* Place(Cell c, const Json& data = Json::object()) {
        const Tidewold::DGoodsItem* row = Tidewold::ResFunc::Ins().GoodsById("HOME_A1");
        return row ? Kind::Place(*map, *row, Key(c.x, c.y), data) : nullptr;
    }
    Tidewold::GTipWorker* Avatar(int i) const { return workers->gTipWorkers[i].Get(); }
    std::string Counter() const { return workers->number->GetText(); }
    // The one-second tick.
    static void Tick() { Kelvo::EvDate::Ins().On1SecondPassed.Raise(); }
    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }
    static Tidewold::OwnProfile& Profile() { return Tidewold::OwnMapMajor::Ins().Profile; }
    static Tidewold::MMActive& Active() { return Tidewold::OwnMapMajor::Ins().Active; }
    // Idle: no job, inactive, back under the pool.
    bool Idle(Tidewold::GTipWorker* w) const {
        // The null test must come first because the other conditions dereference w; a missing
        // avatar therefore counts as not idle.
        return w && !w->IsBusy() && !w->GetObject()->ActiveSelf() &&
               w->GetObject()->Parent() == workers->GetObject();
    }
};
