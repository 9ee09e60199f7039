// Mines on the small fixture board: runs, collection, the rebuild, the save and the restores.
#include "Support/BoardFixture.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/GTipMining.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsMine.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Tidewold;
using Status = GsMine::GsStatus;

namespace {

// The small board with the mine RE_A1 anchored at (4,1), on (4,1), (3,1), (4,2), (3,2): three runs of
// 4 energy, each one EP_A1, the last one EP_A2 more; its rebuild takes 600 s. Three worker avatars of
// which the player has two; the mining and build tips.
class GsMineTest : public TestSupport::BoardFixture {
protected:
    static constexpr Cell kMine{4, 1};
    static constexpr int kEnergy = 4, kRebuild = 600;

    GWoldWorker* workers = nullptr;
    GWoldFuncTip* tips = nullptr;
    int lackOfTile = 0;

    void SetUp() override {
        BoardFixture::SetUp();
        // Whole seconds from here on, so a job of n seconds ends exactly n seconds of clock later.
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
    }

    static DesignTables MineDesign() {
        DesignTables t = SmallDesign();
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        t.AssetShare.scaffold = "mine_scaffold";
        DMiningItem run;
        run.Type = 1;
        run.Level = 1;
        run.Capacity = 3;
        run.Energy = kEnergy;
        run.Exp = 3;
        run.GenX = {"EP_A1", {1, 1}};
        run.GenLast = {{"EP_A2", {1, 1}}};
        t.XlsGoods.Mining1 = {run};
        t.XlsGoods.Mining2 = {run};
        t.XlsGoods.MineBuild1 = {{1, 1, kRebuild}};
        t.XlsGoods.MineBuild2 = {{2, 1, kRebuild}};
        for (DMapTile& tile : t.XlsMap.Islands[0].tiles)
            if (tile.mark == kMine + Cell{0, -1}) tile.goods = "RE_A1";
        return t;
    }

    void Build() {
        LoadBoardScene(MineDesign());
        auto* pool = Engine::SceneObject::Create("Workers");
        workers = pool->AddComponent<GWoldWorker>();
        for (int i = 0; i < 3; ++i) {
            auto* avatar = Engine::SceneObject::Create("Worker", pool);
            workers->gTipWorkers.emplace_back(avatar->AddComponent<GTipWorker>());
            avatar->SetActive(false);
        }
        OwnProfile::Ins().Worker = 2;
        workers->OnCreate();
        tips = Engine::SceneObject::Create("FuncTips")->AddComponent<GWoldFuncTip>();
        auto* mining = Engine::SceneObject::Create("MiningTip", tips->GetObject());
        tips->gTipMining = mining->AddComponent<GTipMining>();
        mining->SetActive(false);
        auto* build = Engine::SceneObject::Create("BuildTip", tips->GetObject());
        tips->gTipBuild = build->AddComponent<GTipHomeBuild>();
        build->SetActive(false);
        map->Build();
        lackOfTile = 0;
        EvIsland::Ins().OnLackOfTile.Add(workers, [this] { ++lackOfTile; });
        OwnProfile::Ins().Energy = 20;
        Step();
    }

    // The exit save, then a new start on the written file `later` seconds on; edit changes the
    // written tree first.
    void Rebuild(double later, const std::function<void(Json&)>& edit = {}) {
        OwnMapMajor::Ins().Save();
        if (edit) {
            Json tree = OwnMapMajor::Ins().JsonData;
            edit(tree);
            WriteSave(tree);
        }
        Engine::Clock::AdvanceSeconds(later);
        Build();
    }

    // The mine's object in the save tree.
    static Json* SavedMine(Json& tree) {
        return SavedItem(tree, "RE_A1");
    }

    Goods* Item(Cell c) const {
        const Engine::Ref<Goods>* item = map->items.Find(Key(c.x, c.y));
        return item ? item->Get() : nullptr;
    }
    GsMine* Mine() const { return dynamic_cast<GsMine*>(Item(kMine)); }
    int Count(const std::string& id) const {
        std::set<const Goods*> seen;
        for (const auto& [key, item] : map->items)
            if (item && item->Data().id == id) seen.insert(item.Get());
        return static_cast<int>(seen.size());
    }
    bool MiningTipShown() const { return tips->gTipMining->IsShown(); }
    static bool HasScaffold(GsMine* mine) { return mine->GetObject()->FindChild(GsMine::ScaffoldName) != nullptr; }

    // The player's way: a tap, the squash, the tip's button.
    void Run(GsMine* mine) {
        mine->OnTapClick();
        StepSeconds(0.25f);
        ASSERT_TRUE(MiningTipShown());
        tips->gTipMining->OnBtnMining();
    }
    void RunToEnd(GsMine* mine) {
        Engine::Clock::AdvanceSeconds(mine->Timer()->Last() - 1);
        Step();
        Engine::Clock::AdvanceSeconds(1);
        Step();
    }
    // A tap on the completed mine and the award squash to its end.
    void Collect(GsMine* mine) {
        mine->OnTapClick();
        StepSeconds(0.25f);
    }
};

TEST_F(GsMineTest, ThreeRunsTheLastWithItsFinalDropsThenTheScaffoldAndTheRebuildRefillsIt) {
    Build();
    Engine::Ref<GsMine> mine(Mine());
    ASSERT_TRUE(mine);
    // Room for the last run's two drops.
    Goods* product = Item({1, 1});
    ASSERT_NE(product, nullptr);
    GWoldGameAR::MojTileRemove(product);
    product->DeSpawn();
    EXPECT_EQ(mine->Total, 3);
    EXPECT_EQ(mine->Remain, 3);
    EXPECT_EQ(mine->Status, Status::GAWait);

    // The tip waits for the tap squash.
    mine->OnTapClick();
    Step();
    EXPECT_FALSE(MiningTipShown());
    StepSeconds(0.25f);
    EXPECT_TRUE(MiningTipShown());
    tips->gTipMining->OnBtnMining();
    EXPECT_FALSE(MiningTipShown());
    EXPECT_EQ(mine->Status, Status::GADoing);
    EXPECT_EQ(OwnProfile::Ins().Energy, 20 - kEnergy);
    EXPECT_EQ(mine->Timer()->Last(), GsMine::RunTime);
    GTipWorker* avatar = mine->Timer()->TipWorker();
    ASSERT_NE(avatar, nullptr);
    // Mining: a tap does nothing.
    mine->OnTapClick();
    StepSeconds(0.25f);
    EXPECT_FALSE(MiningTipShown());
    EXPECT_EQ(mine->Status, Status::GADoing);

    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        if (run > 1) Run(mine.Get());
        RunToEnd(mine.Get());
        ASSERT_EQ(mine->Status, Status::GAComplete);
        EXPECT_FALSE(avatar->IsBusy());
        EXPECT_TRUE(mine->HoverAward());
        const std::vector<std::string> drops =
            run < 3 ? std::vector<std::string>{"EP_A1"} : std::vector<std::string>{"EP_A1", "EP_A2"};
        EXPECT_EQ(mine->m_GenAwards.Keys(), drops);
        const int a1 = Count("EP_A1"), a2 = Count("EP_A2");
        Collect(mine.Get());
        EXPECT_EQ(mine->Remain, 3 - run);
        EXPECT_FALSE(mine->HoverAward());
        EXPECT_EQ(Count("EP_A1"), a1 + 1);
        EXPECT_EQ(Count("EP_A2"), a2 + (run == 3 ? 1 : 0));
        // The mine's four cells are still its own.
        for (Cell c : {kMine, kMine + Cell{-1, 0}, kMine + Cell{0, 1}, kMine + Cell{-1, 1}})
            EXPECT_EQ(Item(c), mine.Get());
    }
    EXPECT_EQ(mine->Status, Status::BuildNeed);
    EXPECT_TRUE(HasScaffold(mine.Get()));

    // The rebuild: the build tip, a worker, no stop in its job.
    mine->OnTapClick();
    ASSERT_TRUE(tips->gTipBuild->GetObject()->ActiveSelf());
    tips->gTipBuild->OnBtnBuild();
    EXPECT_EQ(mine->Status, Status::Building);
    EXPECT_TRUE(HasScaffold(mine.Get()));
    EXPECT_EQ(mine->Timer()->Last(), kRebuild);
    EXPECT_FALSE(mine->Timer()->HasStop());
    RunToEnd(mine.Get());
    EXPECT_EQ(mine->Status, Status::GAWait);
    EXPECT_EQ(mine->Remain, 3);
    EXPECT_FALSE(HasScaffold(mine.Get()));
    EXPECT_FALSE(mine->Timer()->TipWorker() && mine->Timer()->TipWorker()->IsBusy());
    EXPECT_FALSE(Engine::Log::CapturedError("GsMine"));
}

TEST_F(GsMineTest, ASecondTapDuringTheAwardSquashThrowsNothingMore) {
    Build();
    GsMine* mine = Mine();
    ASSERT_TRUE(mine);
    Run(mine);
    RunToEnd(mine);
    ASSERT_EQ(mine->Status, Status::GAComplete);
    const int before = Count("EP_A1");
    mine->OnTapClick();
    StepSeconds(0.1f);
    EXPECT_TRUE(mine->IsCollecting());
    mine->OnTapClick();
    StepSeconds(0.3f);
    EXPECT_EQ(Count("EP_A1"), before + 1);
    EXPECT_EQ(mine->Remain, 2);
    EXPECT_EQ(mine->Status, Status::GAWait);
    EXPECT_FALSE(MiningTipShown());
}

TEST_F(GsMineTest, CellsTakenDuringTheSquashKeepTheRunAndItsDropsForTheNextTap) {
    Build();
    GsMine* mine = Mine();
    ASSERT_TRUE(mine);
    Run(mine);
    RunToEnd(mine);
    ASSERT_EQ(mine->Status, Status::GAComplete);
    const int before = Count("EP_A1");

    mine->OnTapClick();
    // Every open cell taken through the factory while the squash runs.
    std::vector<Engine::Ref<Goods>> blockers;
    const DGoodsItem& block = *ResFunc::Ins().GoodsById("PRODUCT_A1");
    while (GWoldGameAR::OpenCellCount() > 0)
        blockers.emplace_back(
            GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, block, map->empties.begin()->first, Json::object()));
    StepSeconds(0.3f);
    EXPECT_EQ(lackOfTile, 1);
    EXPECT_EQ(mine->Status, Status::GAComplete);
    EXPECT_EQ(mine->Remain, 3);
    EXPECT_TRUE(mine->HoverAward());
    EXPECT_EQ(Count("EP_A1"), before);
    // A save now writes the run as still to collect.
    OwnMapMajor::Ins().Save();
    Json tree = OwnMapMajor::Ins().JsonData;
    ASSERT_NE(SavedMine(tree), nullptr);
    EXPECT_EQ((*SavedMine(tree))[Goods::KeyDataStatus], static_cast<int>(Status::GAComplete));

    // Too few cells at the tap itself: reported at once, no squash.
    mine->OnTapClick();
    EXPECT_EQ(lackOfTile, 2);
    EXPECT_FALSE(mine->IsCollecting());

    Goods* freed = blockers.back().Get();
    GWoldGameAR::MojTileRemove(freed);
    freed->DeSpawn();
    Collect(mine);
    EXPECT_EQ(lackOfTile, 2);
    EXPECT_EQ(mine->Status, Status::GAWait);
    EXPECT_EQ(mine->Remain, 2);
    EXPECT_EQ(Count("EP_A1"), before + 1);
}

TEST_F(GsMineTest, AMineHeldAcrossItsRunsEndShowsItsBubbleOnlyWhenPutDown) {
    Build();
    GsMine* mine = Mine();
    ASSERT_TRUE(mine);
    Run(mine);
    mine->OnMoveStart();
    RunToEnd(mine);
    // The status moves on at once; the tips wait for the move's end.
    EXPECT_EQ(mine->Status, Status::GAComplete);
    EXPECT_FALSE(mine->HoverAward());
    mine->OnMoveEnd();
    EXPECT_TRUE(mine->HoverAward());
}

// Restores of each status from an edited save; `busy` avatars are taken before the board is built.
TEST_F(GsMineTest, RestoredJobsRunOnAndPreparedRunsRollAgain) {
    struct Row {
        const char* name;
        Status saved;
        int remain;
        int secondsLeft; // of the saved job; <= 0: past its end
        bool allBusy;
        Status afterFirstFrame;
        int remainAfter;
        std::vector<std::string> drops;
    };
    const std::vector<Row> rows = {
        {"a run past its end completes", Status::GADoing, 2, -5, false, Status::GAComplete, 2, {"EP_A1"}},
        {"a last run restored without an avatar", Status::GADoing, 1, 30, true, Status::GADoing, 1, {}},
        {"a prepared last run rolls its final drops", Status::GAComplete, 1, 0, false, Status::GAComplete, 1,
         {"EP_A1", "EP_A2"}},
        {"a rebuild past its end refills", Status::Building, 0, -1, false, Status::GAWait, 3, {}},
        {"a rebuild without an avatar runs on", Status::Building, 0, 100, true, Status::Building, 0, {}},
        {"a rebuild still needed", Status::BuildNeed, 0, 0, false, Status::BuildNeed, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build();
        const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
        Rebuild(0, [&](Json& tree) {
            Json* saved = SavedMine(tree);
            ASSERT_NE(saved, nullptr);
            (*saved)[Goods::KeyDataStatus] = static_cast<int>(row.saved);
            (*saved)[Goods::KeyDataRemain] = row.remain;
            if (row.secondsLeft != 0) (*saved)[Goods::KeyDataTimer] = now + row.secondsLeft;
        });
        if (row.allBusy) {
            // Every avatar taken before the board comes back.
            LoadBoardScene(MineDesign());
            auto* pool = Engine::SceneObject::Create("Workers");
            workers = pool->AddComponent<GWoldWorker>();
            workers->OnCreate();
            map->Build();
            Step();
        }
        GsMine* mine = Mine();
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->Status, row.afterFirstFrame);
        // The appear animation's end shows the tips.
        StepSeconds(1);
        EXPECT_EQ(mine->Remain, row.remainAfter);
        EXPECT_EQ(mine->m_GenAwards.Keys(), row.drops);
        EXPECT_EQ(HasScaffold(mine), row.afterFirstFrame == Status::BuildNeed || row.afterFirstFrame == Status::Building);
        if (row.afterFirstFrame == Status::GAComplete) {
            EXPECT_TRUE(mine->HoverAward());
            EXPECT_FALSE(mine->Timer()->TipWorker() && mine->Timer()->TipWorker()->IsBusy());
        }
        if (row.allBusy) {
            // No avatar, and the job still ends in its own next status.
            EXPECT_EQ(mine->Timer()->TipWorker(), nullptr);
            RunToEnd(mine);
            EXPECT_EQ(mine->Status, row.saved == Status::Building ? Status::GAWait : Status::GAComplete);
            if (row.saved == Status::Building) {
                EXPECT_EQ(mine->Remain, 3);
            }
        }
    }
}

TEST_F(GsMineTest, TheDropsOfARunAddTheFinalDropsOnlyOnTheLastRun) {
    Build();
    GsMine* mine = Mine();
    ASSERT_TRUE(mine);
    mine->DMining.GenX = {"EP_A1", {2, 2}};
    mine->DMining.GenLast = {{"EP_A2", {1, 1}}, {"PRODUCT_A1", {3, 3}}};
    struct Row {
        int remain;
        std::vector<std::pair<std::string, int>> drops;
    };
    for (const Row& row : std::vector<Row>{{3, {{"EP_A1", 2}}},
                                           {2, {{"EP_A1", 2}}},
                                           {1, {{"EP_A1", 2}, {"EP_A2", 1}, {"PRODUCT_A1", 3}}}}) {
        SCOPED_TRACE(row.remain);
        mine->Remain = row.remain;
        mine->InitGenAward();
        std::vector<std::pair<std::string, int>> got;
        for (const auto& [id, n] : mine->m_GenAwards) got.emplace_back(id, n);
        EXPECT_EQ(got, row.drops);
        int total = 0;
        for (const auto& d : row.drops) total += d.second;
        EXPECT_EQ(mine->m_GenTotal, total);
    }
}

} // namespace
