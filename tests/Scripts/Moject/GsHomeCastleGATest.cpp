// The castle's generator and its eating on the small fixture board: the bubble's run and its price,
// the refused runs, and what the castle takes as food.
#include "Scripts/Moject/CastleGAFixture.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"

using namespace Tidewold;
using Status = GsHomeCastle::GsStatus;

namespace {

using GsHomeCastleGATest = CastleGAFixture;

// Follows one run from the press to the return of the bubble. The energy and the number of runs
// are read after two presses, so a second charge or a second run would show in both.
TEST_F(GsHomeCastleGATest, TheBubbleRunsTheGeneratorOncePaysAfterwardsAndTheRestEndsASecondLate) {
    BuildBuilt(0);
    GsHomeCastle* castle = Castle();
    ASSERT_NE(Bubble(), nullptr);
    EXPECT_EQ(BubbleText(), "[3]6");

    GTipHomeGA* bubble = Bubble();
    bubble->OnBtnGA();
    // A second press in the same frame, on the bubble already on its way out.
    bubble->OnBtnGA();
    // The castle starts with 20 energy after BuildBuilt, and only one price is gone although the
    // button was pressed twice.
    EXPECT_EQ(OwnProfile::Ins().Energy, 20 - kEnergy);
    EXPECT_EQ(castleRuns, 1);
    // The run hands over one kind of drop with a count of two, not two entries.
    EXPECT_EQ(lastDrops.Size(), 1u);
    ASSERT_NE(lastDrops.Find("EP_A1"), nullptr);
    EXPECT_EQ(*lastDrops.Find("EP_A1"), 2);
    EXPECT_EQ(castle->Status, Status::GADoing);
    EXPECT_EQ(castle->HoverAward(), nullptr);
    ASSERT_NE(castle->Timer(), nullptr);
    // The rest is counted from the run itself, by an absolute end time.
    EXPECT_EQ(castle->Timer()->EndTime(), Now() + kRest);
    EXPECT_FALSE(castle->OnBtnGA()) << "a resting generator does not run";
    // A long job, no advert watched yet: the rest is still not one an advert shortens.
    Tidewold::GTipTimerWorker::lastVideo = 0;
    Tidewold::GTipTimerWorker* timerTip = Tidewold::MonoPool::SpawnTimerWorker(false);
    ASSERT_NE(timerTip, nullptr);
    timerTip->Show(castle->Timer(), castle->Timer());
    EXPECT_FALSE(timerTip->isVideo);

    Engine::Clock::AdvanceSeconds(kRest);
    Step();
    EXPECT_EQ(castle->Status, Status::GADoing) << "the rest ends after its end, not at it";
    // The rest needs the clock to be past its end: after kRest seconds it is still on, after kRest
    // + 1 it is over.
    Engine::Clock::AdvanceSeconds(1);
    Step();
    EXPECT_EQ(castle->Status, Status::GAReward);
    EXPECT_NE(Bubble(), nullptr);
}

TEST_F(GsHomeCastleGATest, RefusedRunsSpendNothingAndChangeNothing) {
    struct Case {
        const char* name;
        int energy;
        int64_t infinite;
        // Any other value is handed to FillBoard, which is to leave that many cells open. The run
        // drops two items, so one cell refuses it and two are just enough.
        int openCells; // -1: the board as it is
        bool runs;
        int paid;
        int lackOfTile;
        bool lackOfEnergy;
    };
    // Each refusal lacks one thing only, so exactly one kind of report is expected. With infinite
    // energy the run starts at 0 energy and pays nothing.
    const Case cases[] = {
        {"short of energy", kEnergy - 1, 0, -1, false, 0, 0, true},
        {"infinite energy", 0, 600, -1, true, 0, 0, false},
        {"one open cell for two drops", 20, 0, 1, false, 0, 1, false},
        {"enough of both", kEnergy, 0, 2, true, kEnergy, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildBuilt(0);
        if (c.openCells >= 0) FillBoard(c.openCells);
        OwnProfile::Ins().Energy = c.energy;
        OwnMapMajor::Ins().Active.Infinite = c.infinite;
        ASSERT_NE(Bubble(), nullptr);
        Bubble()->OnBtnGA();
        EXPECT_EQ(OwnProfile::Ins().Energy, c.energy - c.paid);
        EXPECT_EQ(Castle()->Status, c.runs ? Status::GADoing : Status::GAReward);
        EXPECT_EQ(castleRuns, c.runs ? 1 : 0);
        EXPECT_EQ(lackOfTile, c.lackOfTile);
        // An ASSERT, because the line after it reads the first entry and must not do so on an
        // empty list.
        ASSERT_EQ(lackOf.size(), c.lackOfEnergy ? 1u : 0u);
        if (c.lackOfEnergy) {
            // The report names the whole price and not the missing part: with kEnergy - 1 in hand
            // it still says kEnergy.
            EXPECT_EQ(lackOf[0], std::make_pair(DReward::Type::Energy, kEnergy));
        }
        EXPECT_EQ(Bubble() != nullptr, !c.runs);
        // The model outlives the case, so the flag is cleared before the next one.
        OwnMapMajor::Ins().Active.Infinite = 0;
    }
}

// Three things decide whether the castle eats: the food's line, whether the food is finished, and
// whether the castle itself is already built. A resting generator is no obstacle.
TEST_F(GsHomeCastleGATest, ItEatsItemsOfItsLineThatCouldStillMergeWhileItsGeneratorWorks) {
    struct Case {
        const char* name;
        Status castle;
        const char* food;
        bool building; // the unit still being built
        bool eats;
    };
    const Case cases[] = {
        {"a material while resting", Status::GADoing, "HOME_A1", false, true},
        {"a material while waiting", Status::GAReward, "HOME_A1", false, true},
        {"a complete unit", Status::GAReward, "HOME_A2", false, true},
        {"a unit being built", Status::GAReward, "HOME_A2", true, false},
        {"another grade", Status::GAReward, "HOME_B1", false, false},
        {"another type", Status::GAReward, "EP_A1", false, false},
        {"a castle waiting for its build", Status::BuildWait, "HOME_A1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildBuilt(0, c.castle);
        Goods* food = Put(c.food, {4, 1});
        ASSERT_NE(food, nullptr);
        // Sets the unit's status by hand, so the case does not depend on how the unit was put on
        // the board.
        if (auto* unit = dynamic_cast<GsHomeUnit*>(food)) {
            unit->Status = c.building ? GsHomeUnit::GsStatus::Building : GsHomeUnit::GsStatus::Complete;
        } else {
            // Guards the table: a case marked as being built means nothing for food that is not a
            // unit.
            EXPECT_FALSE(c.building) << "the case needs a unit";
        }
        EXPECT_EQ(Castle()->CanEat(food), c.eats);
    }
    BuildBuilt(0);
    EXPECT_FALSE(Castle()->CanEat(Castle())) << "not itself";
    EXPECT_FALSE(Castle()->CanEat(nullptr));
}

TEST_F(GsHomeCastleGATest, EatenExperienceRaisesTheLevelShowsAPopupAndTheBubbleReadsTheNewPrice) {
    // Chosen just below the limit: 70 is level 1, and the 10 from the food make exactly 80, the
    // first value of level 2.
    BuildBuilt(70);
    GsHomeCastle* castle = Castle();
    EXPECT_EQ(castle->GALvl(), 1);
    EXPECT_EQ(BubbleText(), "[3]6");

    // A Ref, because eating may destroy the food, and the check further down must be able to ask
    // for it afterwards.
    Engine::Ref<Goods> food(Put("HOME_A1", {4, 1}));
    ASSERT_TRUE(castle->CanEat(food.Get()));
    castle->Eat(food.Get());
    EXPECT_EQ(castle->GAExp, 80);
    EXPECT_EQ(castle->GALvl(), 2);
    EXPECT_EQ(castle->DHomeGA.Energy, kEnergy + 1);
    EXPECT_EQ(BubbleText(), "[3]7") << "the next run charges the new row";
    EXPECT_TRUE(!food || food->IsRemoved());
    EXPECT_EQ(map->items.Find(Key(4, 1)), nullptr) << "the cell is free again";
    const std::vector<GTipRwdWorld*> popups = Popups();
    // Stops here when the popup is absent, since the lines below read the first one.
    ASSERT_EQ(popups.size(), 1u);
    ASSERT_TRUE(popups[0]->text);
    EXPECT_EQ(popups[0]->text->GetText(), "+10");
    // Drawn over the items, the castle it rises from included.
    auto* canvas = popups[0]->GetObject()->GetComponentInChildren<Engine::Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingLayerID(), Engine::SortingLayer::Hover);
    // It rises and goes back to its pool.
    StepSeconds(2.f);
    EXPECT_TRUE(Popups().empty());

    // Mail experience: the same level rule, no popup.
    struct Case {
        int from, delta, level;
    };
    // The pairs stand on both sides of a limit: 70 + 9 = 79 stays at level 1 and 70 + 10 = 80
    // reaches level 2. The last goes from 0 to 800 at once and must pass all the levels between.
    for (const Case& c : {Case{70, 9, 1}, Case{70, 10, 2}, Case{0, 800, 5}}) {
        SCOPED_TRACE(c.from + c.delta);
        BuildBuilt(c.from);
        Castle()->EatByAdmin(c.delta);
        EXPECT_EQ(Castle()->GAExp, c.from + c.delta);
        EXPECT_EQ(Castle()->GALvl(), c.level);
        EXPECT_TRUE(Popups().empty());
    }
    // The level is read again from the save.
    OwnMapMajor::Ins().Save();
    Build();
    // The castle of the last pair was saved with 800 experience, so a fresh board must find level
    // 5 again.
    EXPECT_EQ(Castle()->GALvl(), 5);
}

} // namespace
