// Mines and gathering sources at work as the game scene draws them on the sample design: screenshots
// for people to look at, beside checks of what stands over each.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Screenshot.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipGACountMap.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsGather.h"
#include "Scripts/Moject/GsMine.h"

#include <nlohmann/json.hpp>

#include <string>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

// The first island of the sample design holding two mines, one rebuilt under its scaffold and one
// with a run to collect, and two gathering sources, one at its last use and one waiting.
class ProducerLooksTest : public TestSupport::EngineTest {
protected:
    static constexpr const char* kBuilding = "1,2"; // on (1,2), (1,3), (0,2), (0,3)
    static constexpr const char* kComplete = "4,2"; // on (4,2), (4,3), (3,2), (3,3)
    static constexpr const char* kGathering = "2,1";
    static constexpr const char* kWaiting = "4,1";

    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
        const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
        const Json goods = {
            {kBuilding, {{"Id", "RE_A1"}, {"Status", 4}, {"Remain", 0}, {"Timer", now + 3000}}},
            {kComplete, {{"Id", "RE_A1"}, {"Status", 2}, {"Remain", 2}}},
            {kGathering, {{"Id", "GA_AX2"}, {"Status", 1}, {"Remain", 1}, {"Timer", now + 300}}},
            {kWaiting, {{"Id", "GA_AX2"}, {"Status", 0}, {"Remain", 2}}},
            {"0,1", {{"Id", "EP_A2"}}},
        };
        OwnArchive::MapMajorSave(Json{
            {"Profile", {{"Exp", 980}, {"Level", 8}, {"Energy", 50}, {"Gem", 50}, {"Coin", 300}}},
            {"Island", {{"MapFogs", {{"Fog1_1", 2}}}, {"MapGoods", goods}}}});
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(1.f);
    }

    static Goods* At(const char* key) {
        const Engine::Ref<Goods>* found = GMapMap::Ins->items.Find(key);
        return found ? found->Get() : nullptr;
    }
    // A job's avatar on its item and its timer tip.
    static void ExpectAtWork(Goods* item) {
        GsEleTimer* timer = item->Timer();
        ASSERT_NE(timer, nullptr);
        ASSERT_NE(timer->TipWorker(), nullptr);
        EXPECT_TRUE(timer->TipWorker()->IsBusy());
        EXPECT_EQ(timer->TipWorker()->GetObject()->Parent(), item->GetObject());
        EXPECT_NE(timer->TipTimer(), nullptr);
    }
    // The camera over the middle of two items, drawn back a little so both fit, then time for it to
    // get there.
    void LookAt(Goods* a, Goods* b) {
        Engine::Vector3 mid = (a->Position() + b->Position()) * 0.5f;
        GWoldCamera::Ins->SetTarget(mid);
        GWoldCamera::Ins->DeltaOrthographic(kZoomOut);
        StepSeconds(1.f);
    }
    static constexpr float kZoomOut = 2.f;
};

TEST_F(ProducerLooksTest, AMineRebuiltUnderItsScaffoldBesideOneWithARunToCollect) {
    auto* building = dynamic_cast<GsMine*>(At(kBuilding));
    auto* complete = dynamic_cast<GsMine*>(At(kComplete));
    ASSERT_TRUE(building && complete);
    EXPECT_EQ(building->Status, GsMine::GsStatus::Building);
    EXPECT_NE(building->GetObject()->FindChild(GsMine::ScaffoldName), nullptr);
    ExpectAtWork(building);
    EXPECT_EQ(complete->Status, GsMine::GsStatus::GAComplete);
    EXPECT_TRUE(complete->HoverAward());
    EXPECT_EQ(complete->GetObject()->FindChild(GsMine::ScaffoldName), nullptr);
    LookAt(building, complete);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("mine-at-work.png")));
}

TEST_F(ProducerLooksTest, ASourceAtItsLastUseBesideAWaitingOneWithItsCountBar) {
    auto* gathering = dynamic_cast<GsGather*>(At(kGathering));
    auto* waiting = dynamic_cast<GsGather*>(At(kWaiting));
    ASSERT_TRUE(gathering && waiting);
    EXPECT_EQ(gathering->m_Status, GsGather::GsStatus::Gathering);
    EXPECT_EQ(gathering->Remain, 1);
    ExpectAtWork(gathering);
    EXPECT_EQ(waiting->m_Status, GsGather::GsStatus::Wait);
    ASSERT_NE(waiting->GACount(), nullptr);
    EXPECT_TRUE(waiting->GACount()->GetObject()->ActiveInHierarchy());
    LookAt(gathering, waiting);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("gather-at-work.png")));
}

} // namespace
