#pragma once
#include "Support/BoardFixture.h"
#include "Support/TimedTestKind.h"

#include "Content/Game/FuncTipTemplates.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipGABuild.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsGather.h"

#include <utility>
#include <vector>

// The small board with what a job needs beside it: three worker avatars under the worker pool, the
// scene's function tips, the words, and the sample steps of speed-up prices. A second gathering
// source stands at (3,2); every source's current use costs 3 energy and its last use takes 600 s.
class JobBoard : public TestSupport::BoardFixture {
protected:
    static constexpr Cell kSource{0, 3};
    static constexpr Cell kSecond{3, 2};
    static constexpr Cell kHome{2, 1};
    // A free cell for the timed test kind.
    static constexpr Cell kTimed{4, 1};
    static constexpr int kEnergy = 3;
    static constexpr int kLastTime = 600;

    Tidewold::GWoldFuncTip* tips = nullptr;
    Tidewold::GWoldWorker* workers = nullptr;
    // Shortages reported, in order.
    std::vector<std::pair<Tidewold::DReward::Type, int>> lacks;
    int lackOfWorker = 0;

    static Tidewold::DesignTables JobDesign() {
        Tidewold::DesignTables t = SmallDesign();
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        for (Tidewold::DMapTile& tile : t.XlsMap.Islands[0].tiles)
            if (tile.mark == kSecond + Engine::Vector2Int{0, -1}) tile.goods = "GA_A1";
        return t;
    }

    void Build() {
        BuildBoard(JobDesign());
        auto* words = Engine::SceneObject::Create("MonoLocalize");
        words->SetActive(false);
        words->AddComponent<Kelvo::MonoLocalize>()->_localizedStringTable = {Kelvo::LocalR::Table::Word};
        words->SetActive(true);
        tips = Engine::SceneObject::Create("FuncTips")->AddComponent<Tidewold::GWoldFuncTip>();
        Content::Game::PlaceFuncTips(*tips);
        auto* pool = Engine::SceneObject::Create("Workers");
        workers = pool->AddComponent<Tidewold::GWoldWorker>();
        for (int i = 0; i < 3; ++i) {
            auto* avatar = Engine::SceneObject::Create("Worker", pool);
            workers->gTipWorkers.emplace_back(avatar->AddComponent<Tidewold::GTipWorker>());
            avatar->SetActive(false);
        }
        for (int i = 0; i < 100 && !WordsLoaded(); ++i)
            Step();
        workers->OnCreate();
        for (Cell c : {kSource, kSecond}) {
            Tidewold::GsGather* ga = Source(c);
            ASSERT_TRUE(ga) << c.x << "," << c.y;
            ga->DGA.Energy = kEnergy;
            ga->DGA.Time = kLastTime;
        }
        // Held by the tips, so a rebuilt board's handlers replace these.
        auto& profile = Tidewold::EvProfile::Ins();
        profile.OnLackOf.Add(tips,
                             [this](Tidewold::DReward::Type type, int n) { lacks.emplace_back(type, n); });
        profile.OnLackOfWorker.Add(tips, [this] { ++lackOfWorker; });
    }

    static bool WordsLoaded() {
        Kelvo::MonoLocalize* words = Kelvo::MonoLocalize::Ins.Get();
        return words && words->_stringTables.Find(Kelvo::LocalR::Table::Word);
    }

    Tidewold::Goods* Item(Cell c) const {
        const Engine::Ref<Tidewold::Goods>* item = map->items.Find(Key(c.x, c.y));
        return item ? item->Get() : nullptr;
    }
    // The timed test kind on its cell, on the home unit's row.
    TestSupport::TimedTestKind* PlaceTimed() const {
        const Tidewold::DGoodsItem* row = Tidewold::ResFunc::Ins().GoodsById("HOME_A1");
        return row ? TestSupport::TimedTestKind::Place(*map, *row, Key(kTimed.x, kTimed.y)) : nullptr;
    }
    Tidewold::GsGather* Source(Cell c = kSource) const { return dynamic_cast<Tidewold::GsGather*>(Item(c)); }
    Tidewold::GTipGABuild& GatherTip() const { return *tips->gTipGA.Get(); }
    Tidewold::GTipHomeBuild& BuildTip() const { return *tips->gTipBuild.Get(); }
    static Tidewold::OwnProfile& Profile() { return Tidewold::OwnMapMajor::Ins().Profile; }
    static Tidewold::MMActive& Active() { return Tidewold::OwnMapMajor::Ins().Active; }
    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }

    // Every worker the pool allows taken by jobs elsewhere (bound to the second source).
    void TakeAllWorkers() {
        Tidewold::GsGather* other = Source(kSecond);
        while (Tidewold::GTipWorker* w = workers->AllotWorker(false))
            w->Bind(other, other->Timer());
    }

    // The running buff of that kind, or none.
    static void SetBuff(Tidewold::BufferType type) {
        auto& buffer = Active().Buffer;
        buffer.Id = type;
        buffer.Trigger = Now() - 1;
        buffer.Time = type == Tidewold::BufferType::Empty ? 0 : Now() + 3600;
    }
};
