// A gathering job restored in its last half-minute on the sample design: its timer tip reads "Free"
// once the words are there, and one press on that price or on the item, a mouse click released in
// the same frame too, ends the job without collecting its drops; the next tap collects them.
#include "App/PlayFixture.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Game/Tooltip/IHoverAward.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsGather.h"

#include <ostream>
#include <string>

namespace PlayThrough {
namespace {

using Status = GsGather::GsStatus;

constexpr Cell kSource{4, 10}; // GA_AX2 on Fog4_1

class GatherClickTest : public PlayFixture {
protected:
    // The first four islands open, GA_AX2 on its last use with a job ending `left` seconds from now.
    void StartWithJob(int left) {
        Json goods = Json::object();
        for (const char* island : {"Fog1_1", "Fog2_1", "Fog3_1", "Fog4_1"})
            goods.update(DesignGoods(island));
        goods[Key(kSource)] = {{"Id", "GA_AX2"},
                               {"Status", 1},
                               {"Remain", 1},
                               {"Timer", Kelvo::DateSys::CurrentTimeSeconds() + left}};
        WriteSave({{"Exp", 80}, {"Level", 3}, {"Energy", 10}, {"Gem", 20}, {"Coin", 100}},
                  {{"MapFogs", {{"Fog1_1", 2}, {"Fog2_1", 2}, {"Fog3_1", 2}, {"Fog4_1", 2}}}, {"MapGoods", goods}});
        Start();
        ASSERT_NE(Source(), nullptr) << Errors();
        GWoldCamera::Ins->orthoTarget = GWoldCamera::orthoMin;
        GWoldCamera::Ins->SetTarget(Source()->Position());
        StepSeconds(1.f);
    }
    static GsGather* Source() { return dynamic_cast<GsGather*>(At(kSource)); }
    static GTipTimerWorker* TimerTip() {
        GsEleTimer* job = Source() ? Source()->Timer() : nullptr;
        return job ? job->TipTimer() : nullptr;
    }
    static Engine::SceneObject* PriceButton() {
        GTipTimerWorker* tip = TimerTip();
        return tip && tip->lblPrice ? tip->lblPrice->GetTransform()->Parent()->GetObject() : nullptr;
    }
    static size_t ItemsOnBoard() { return Map().items.Size(); }
};

// One press: on the price button or on the item, released in the same frame (a mouse click) or after
// a short hold.
struct Press {
    const char* name;
    bool onItem;
    int heldFrames;
};

void PrintTo(const Press& p, std::ostream* out) {
    *out << p.name;
}

class GatherClickPressTest : public GatherClickTest, public ::testing::WithParamInterface<Press> {};

TEST_P(GatherClickPressTest, ARestoredFreeJobReadsFreeAndOnePressOnItEndsTheJobOnly) {
    const Press& p = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithJob(28));
    ASSERT_EQ(Source()->m_Status, Status::Gathering) << Errors();
    ASSERT_TRUE(TimerTip());
    EXPECT_EQ(TimerTip()->lblPrice->original, "Free");
    EXPECT_EQ(Errors(), "") << "no word is asked for before its table is there";

    Engine::SceneObject* price = PriceButton();
    ASSERT_TRUE(price && price->ActiveInHierarchy());
    const Engine::Vector2 at =
        p.onItem ? Finger(Source()->Position()) : WorldToScreen(price->GetTransform()->Position());
    const size_t items = ItemsOnBoard();
    TouchDown(0, at);
    StepFrames(p.heldFrames);
    TouchUp(0, at);
    StepFrames(3);
    ASSERT_NE(Source(), nullptr) << "the press did not collect the last use";
    EXPECT_EQ(Source()->m_Status, Status::Complete);
    EXPECT_EQ(Source()->Remain, 1);
    EXPECT_EQ(ItemsOnBoard(), items) << "no drop thrown yet";
    ASSERT_TRUE(Source()->HoverAward() && Source()->HoverAward()->IsActive()) << "the drops wait in a bubble";

    // The next press on the item collects them.
    Tap(Finger(Source()->Position()));
    StepSeconds(1.f);
    EXPECT_EQ(Source(), nullptr);
    EXPECT_EQ(ItemsOnBoard(), items - 1 + 2) << "the last use's two drops in the source's place";
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Presses, GatherClickPressTest,
                         ::testing::Values(Press{"PriceClickedInOneFrame", false, 0},
                                           Press{"PriceHeldATenthOfASecond", false, 6},
                                           Press{"ItemClickedInOneFrame", true, 0},
                                           Press{"ItemHeldATenthOfASecond", true, 6}),
                         [](const ::testing::TestParamInfo<Press>& info) { return std::string(info.param.name); });

} // namespace
} // namespace PlayThrough
