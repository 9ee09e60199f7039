// The built castle's animation on the small fixture board: hidden until the castle is built, shown for
// good from then on, and drawn wherever the castle's picture is sorted.
#include "Support/BoardFixture.h"

#include "Content/Moject/MojectTemplates.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Component/GsEleCastleAnim.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeCastle.h"

#include <functional>
#include <string>
#include <vector>

using namespace Tidewold;
using Status = GsHomeCastle::GsStatus;

namespace {

// The small board's castle HOME_A5 at (2,2) on the castle template, building in 60 s; no unit on the
// board, so a castle waiting for its units keeps waiting.
class GsEleCastleAnimTest : public TestSupport::BoardFixture {
protected:
    static constexpr const char* kCastle = "2,2";
    static constexpr int kBuild = 60;

    void SetUp() override {
        BoardFixture::SetUp();
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
    }

    static DesignTables Design() {
        DesignTables t = SmallDesign();
        // The build's timer prices its time.
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        for (DGoodsItem& row : t.XlsGoods.Goods)
            if (row.id == "HOME_A5") row.Template = Content::Moject::kMojCastle;
        t.XlsGoods.HomeBMax.Level = 5;
        t.XlsGoods.HomeBMax.Time = {kBuild, kBuild};
        for (DMapTile& tile : t.XlsMap.Islands[0].tiles)
            if (tile.goods == "HOME_A1") tile.goods.clear();
        return t;
    }

    // The board restored from a save holding only the castle, in the state given.
    GsHomeCastle* Restore(Json castle) {
        castle[Goods::KeyDataId] = "HOME_A5";
        WriteSave(Json{{"Island", {{"MapFogs", {{"Fog1_1", 2}}}, {"MapGoods", {{kCastle, castle}}}}}});
        BuildBoard(Design());
        StepFrames(3);
        const Engine::Ref<Goods>* item = map->items.Find(kCastle);
        return item ? dynamic_cast<GsHomeCastle*>(item->Get()) : nullptr;
    }

    static Engine::SceneObject* Anim(GsHomeCastle* castle) {
        return castle->GetObject()->FindChild(Content::Moject::kCastleAnimName);
    }
    static bool Shown(GsHomeCastle* castle) {
        Engine::SceneObject* anim = Anim(castle);
        return anim && anim->ActiveInHierarchy();
    }
    static void ExpectDrawnWithThePicture(GsHomeCastle* castle) {
        auto* group = Anim(castle)->GetComponent<Engine::SortingGroup>();
        EXPECT_EQ(group->SortingLayerID(), castle->Icon()->SortingLayerID());
        EXPECT_EQ(group->SortingOrder(), castle->Icon()->SortingOrder());
    }
    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }
};

TEST_F(GsEleCastleAnimTest, ARestoredCastleShowsItsAnimationOnlyOnceBuilt) {
    const int64_t now = Now();
    const struct Row {
        const char* name;
        Json saved;
        bool shown;
    } rows[] = {
        {"waiting for units", Json{{"Status", 0}}, false},
        {"filling", Json{{"Status", 1}, {"Unit", {1, 1, 0, 0}}}, false},
        {"waiting for its build", Json{{"Status", 2}}, false},
        {"building", Json{{"Status", 3}, {"Timer", now + 600}}, false},
        {"resting", Json{{"Status", 4}, {"Timer", now + 300}}, true},
        {"ready to run", Json{{"Status", 5}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GsHomeCastle* castle = Restore(row.saved);
        ASSERT_NE(castle, nullptr);
        ASSERT_NE(Anim(castle), nullptr);
        EXPECT_EQ(Shown(castle), row.shown);
        EXPECT_EQ(castle->GetComponent<GsEleCastleAnim>()->IsCastleComplete(), row.shown);
        if (row.shown) ExpectDrawnWithThePicture(castle);
    }
}

TEST_F(GsEleCastleAnimTest, TheAnimationAppearsAsTheBuildEndsAndStays) {
    Engine::Ref<GsHomeCastle> castle(Restore(Json{{"Status", 2}}));
    ASSERT_TRUE(castle);
    castle->Timer()->OnWorkerStart(nullptr, kBuild);
    ASSERT_EQ(castle->Status, Status::BuildIng);
    Engine::Clock::AdvanceSeconds(kBuild - 1);
    StepFrames(2);
    EXPECT_FALSE(Shown(castle.Get()));

    Engine::Clock::AdvanceSeconds(1);
    Step();
    ASSERT_EQ(castle->Status, Status::GAReward);
    EXPECT_TRUE(Shown(castle.Get()));
    ExpectDrawnWithThePicture(castle.Get());
    StepSeconds(5);
    EXPECT_TRUE(Shown(castle.Get()));

    // The next start restores it built and shown.
    SaveAndRebuild();
    StepFrames(3);
    const Engine::Ref<Goods>* again = map->items.Find(kCastle);
    ASSERT_NE(again, nullptr);
    auto* restored = dynamic_cast<GsHomeCastle*>(again->Get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Status, Status::GAReward);
    EXPECT_TRUE(Shown(restored));
}

// Lifted by the finger, highlighted by the tutorial and put back to rest: each frame after a change
// the animation stands at the picture's new layer and order.
TEST_F(GsEleCastleAnimTest, TheAnimationFollowsThePicturesSorting) {
    GsHomeCastle* castle = Restore(Json{{"Status", 5}});
    ASSERT_NE(castle, nullptr);
    ASSERT_TRUE(Shown(castle));
    const struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"lifted", [&] { GWoldGameSortOrder::OnTapMoveBegin(castle); }},
        {"in the tutorial", [&] { GWoldGameSortOrder::Ins->SetOrderInGuide(castle); }},
        {"at rest", [&] { GWoldGameSortOrder::Ins->SetOrderInMap(castle); }},
        {"re-sorted in place", [&] { castle->Icon()->SetSortingOrder(castle->Icon()->SortingOrder() + 7); }},
    };
    int layer = castle->Icon()->SortingLayerID(), order = castle->Icon()->SortingOrder();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        EXPECT_TRUE(castle->Icon()->SortingLayerID() != layer || castle->Icon()->SortingOrder() != order)
            << "the change moves the picture";
        layer = castle->Icon()->SortingLayerID();
        order = castle->Icon()->SortingOrder();
        Step();
        ExpectDrawnWithThePicture(castle);
    }
}

} // namespace
