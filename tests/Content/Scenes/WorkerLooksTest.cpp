// The worker counter with its hint arrow and an avatar at work as the game scene draws them on the sample design: a
// screenshot for people to look at, beside checks of where they stand.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GWoldArrow.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <nlohmann/json.hpp>

using namespace Tidewold;

namespace {

class WorkerLooksTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        OwnArchive::MapMajorSave(nlohmann::ordered_json::parse(R"({
            "Profile": {"Exp": 60, "Level": 3, "Energy": 10, "Gem": 20, "Coin": 100}})"));
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(0.5f);
    }
};

TEST_F(WorkerLooksTest, TheCounterAndAnAvatarAtWorkOnItsItem) {
    GWoldWorker* workers = GWoldWorker::Ins.Get();
    ASSERT_TRUE(workers);
    ASSERT_EQ(workers->gTipWorkers.size(), 3u) << "the HUD holds three avatars";
    EXPECT_EQ(workers->number->GetText(), "2/2");

    // A 5-minute job on the one-cell item nearest to where the game starts looking.
    Engine::Vector3 centre = GWoldCamera::Ins->Camera()->GetTransform()->Position();
    centre.z = 0;
    Goods* item = nullptr;
    auto distance = [&](Goods* g) { return Engine::Vector3::Distance(g->Position(), centre); };
    for (const auto& [key, g] : GMapMap::Ins->items)
        if (g && !g->IsFour() && (!item || distance(g.Get()) < distance(item))) item = g.Get();
    ASSERT_TRUE(item);
    auto* timer = item->GetObject()->GetOrAddComponent<GsEleTimer>();
    Step();
    GTipWorker* worker = workers->AllotWorker(false);
    ASSERT_TRUE(worker);
    timer->OnWorkerStart(worker, 300);
    timer->TipWorkerShow();
    StepSeconds(0.3f);

    EXPECT_EQ(worker->GetObject()->Parent(), item->GetObject()) << "the avatar sits on its item";
    auto* body = worker->GetObject()->GetComponentInChildren<Engine::SpriteRenderer>();
    ASSERT_TRUE(body && item->Icon());
    EXPECT_EQ(body->SortingOrder(), item->Icon()->SortingOrder() + 1) << "drawn just above the item";
    EXPECT_EQ(workers->number->GetText(), "1/2");
    EXPECT_TRUE(timer->TipTimer()) << "a long job shows its timer tip";
    // Once the hire island is open, a lack of workers points at the counter.
    OwnMapMajor::Ins().Island.MapFogsUnlock(GWoldWorker::HireIsland);
    workers->UIWorkerRefresh();
    EvProfile::Ins().OnLackOfWorker.Raise();
    StepSeconds(0.3f);
    EXPECT_TRUE(GWoldArrow::ArrowOf(workers));
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("worker_counter_and_avatar.png")));
}

} // namespace
