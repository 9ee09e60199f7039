// The timer tip, the reward bubble and the count bar as the game scene draws them on the sample
// design: a screenshot for people to look at, beside checks that each stands over its item.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipGACountMap.h"
#include "Scripts/Game/Tooltip/GTipHoverRwd.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Pools/MonoPool.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

using namespace Tidewold;

namespace {

// Both tests put a timer tip on an item near the middle of the view, doing by hand what a running
// job would do. The order matters: the job gets its duration first, then the tip is spawned,
// placed and sorted over its item, and only then shown with the job's timer.
class TipLooksTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        // Written before the scene loads, so that the game starts from this profile. Its 20 gems
        // cover the 3 that the tap test spends.
        OwnArchive::MapMajorSave(nlohmann::ordered_json::parse(R"({
            "Profile": {"Exp": 60, "Level": 3, "Energy": 10, "Gem": 20, "Coin": 100}})"));
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(0.5f);
    }

    // The board's items nearest to the point, nearest first.
    static std::vector<Goods*> Nearest(Engine::Vector3 at, size_t n) {
        // Skips empty entries and items for which IsFour holds, then sorts the rest by distance.
        std::vector<Goods*> items;
        for (const auto& [key, item] : GMapMap::Ins->items)
            if (item && !item->IsFour()) items.push_back(item.Get());
        std::sort(items.begin(), items.end(), [at](Goods* a, Goods* b) {
            return Engine::Vector3::Distance(a->Position(), at) < Engine::Vector3::Distance(b->Position(), at);
        });
        // Taking the smaller size matters: resizing beyond the items found would fill the list
        // with null pointers. A short board gives fewer than n, which callers check.
        items.resize(std::min(items.size(), n));
        return items;
    }
};

TEST_F(TipLooksTest, TimerTipBubbleAndCountBarOverTheirItems) {
    // Where the game starts looking.
    Engine::Vector3 centre = GWoldCamera::Ins->Camera()->GetTransform()->Position();
    // Drops the camera's own depth, so distances are measured from the point it looks at on the
    // map.
    centre.z = 0;
    // The nearest item stays bare; the next three carry the timer tip, the bubble and the count
    // bar, one each, so they can be told apart in the picture.
    std::vector<Goods*> items = Nearest(centre, 4);
    ASSERT_EQ(items.size(), 4u);

    // A 5-minute job under the second item: 3 gems to finish.
    auto* timer = Engine::SceneObject::Create("Job")->AddComponent<GsEleTimer>();
    timer->SetDuration(300);
    GTipTimerWorker* tip = MonoPool::SpawnTimerWorker(false);
    ASSERT_TRUE(tip);
    // Placed and sorted as the job's timer does it.
    tip->GetTransform()->SetPosition(items[1]->Position() + Engine::Vector3{0, -0.1f, 0});
    GWoldGameSortOrder::GsSortOrderTimer(items[1], tip->GetObject()->GetComponentInChildren<Engine::Canvas>(true));
    tip->Show(timer, timer);
    // The raw label text, a bracketed tag followed by the price of 3.
    EXPECT_EQ(tip->lblPrice->original, "[2]3");

    items[2]->HoverAwardShow(Engine::SpriteLibrary::Get(items[2]->Data().icon), 0,
                             Engine::SpriteLibrary::Get("badge_tick"));
    // The cast gives null if the item made some other kind of award tip, which the check below
    // catches.
    auto* bubble = dynamic_cast<GTipHoverRwd*>(items[2]->HoverAward());
    ASSERT_TRUE(bubble);
    items[3]->GACountShow(6, 2);
    ASSERT_TRUE(items[3]->GACount());
    // Lets the tips settle before their positions are compared and the picture is taken.
    StepSeconds(0.5f);

    EXPECT_GT(bubble->GetTransform()->Position().y, items[2]->Position().y) << "the bubble stands over its item";
    // The bar has to be centred on its item sideways; its height is left to the screenshot.
    EXPECT_NEAR(items[3]->GACount()->GetTransform()->Position().x, items[3]->Position().x, 1e-4f);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("tips_timer_bubble_count.png")));
}

// Follows a tap from the screen to the price label, the gems and the job. The tap goes in at a
// screen position instead of calling the button, so an item that took it first would leave the
// gems unchanged and fail the test.
TEST_F(TipLooksTest, ATapOnTheTimerTipsPriceReachesItOverTheItems) {
    Engine::Vector3 centre = GWoldCamera::Ins->Camera()->GetTransform()->Position();
    centre.z = 0;
    std::vector<Goods*> items = Nearest(centre, 2);
    ASSERT_EQ(items.size(), 2u);
    auto* timer = Engine::SceneObject::Create("Job")->AddComponent<GsEleTimer>();
    // The same 300 s as above, hence the price of 3 expected below.
    timer->SetDuration(300);
    GTipTimerWorker* tip = MonoPool::SpawnTimerWorker(false);
    ASSERT_TRUE(tip);
    tip->GetTransform()->SetPosition(items[1]->Position() + Engine::Vector3{0, -0.1f, 0});
    GWoldGameSortOrder::GsSortOrderTimer(items[1], tip->GetObject()->GetComponentInChildren<Engine::Canvas>(true));
    tip->Show(timer, timer);
    StepSeconds(0.2f);

    // Read just before the tap, so the difference is the price alone.
    const int gems = OwnMapMajor::Ins().Profile.Gem;
    Tap(WorldToScreen(tip->lblPrice->GetTransform()->Position()));
    StepSeconds(0.2f);
    EXPECT_EQ(OwnMapMajor::Ins().Profile.Gem, gems - 3) << "the price button took the tap";
    // Well under a second of the 300 has been stepped, so nothing left on the timer means the
    // payment finished the job.
    EXPECT_EQ(timer->Last(), 0);
}

} // namespace
