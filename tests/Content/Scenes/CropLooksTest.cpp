// Crops at work as the game scene draws them on the sample design: one being dug up by a worker
// beside a ripe one, a screenshot for people to look at, beside checks of what each shows.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Anim/ParticleSystem.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/GUI/GWoldUINpcMade.h"
#include "Scripts/Game/Award/GTipRwdUI.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsCropCereal.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Tidewold;
using Status = GsCropReap::GsStatus;

namespace {

class CropLooksTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        // The first island as the design has it, with a withered crop and a ripe one on two of its
        // free cells; NPC orders open.
        nlohmann::ordered_json goods = {
            {"0,1", {{"Id", "EP_A2"}}},   {"1,1", {{"Id", "EP_A3"}}},  {"2,1", {{"Id", "EP_A2"}}},
            {"4,1", {{"Id", "EP_A2"}}},   {"0,2", {{"Id", "EP_A1"}}},  {"2,2", {{"Id", "NPC_A1"}}},
            {"3,2", {{"Id", "EP_A1"}}},   {"4,2", {{"Id", "EP_A2"}}},  {"0,3", {{"Id", "EP_A1"}}},
            {"2,3", {{"Id", "EP_A1"}}},   {"3,3", {{"Id", "EP_A1"}}},  {"0,4", {{"Id", "EP_A1"}}},
            {"1,4", {{"Id", "NPC_A1"}}},  {"2,4", {{"Id", "NPC_A1"}}},
            {"3,4", {{"Id", "MARK_A3"}, {"Remain", 0}, {"Status", 2}}}, {"4,4", {{"Id", "MARK_A3"}}}};
        OwnArchive::MapMajorSave({{"Profile", {{"Exp", 980}, {"Level", 8}, {"Energy", 50}, {"Gem", 50}, {"Coin", 300}}},
                                  {"Island", {{"MapFogs", {{"Fog1_1", 2}}}, {"MapGoods", goods}}},
                                  {"Quest", {{"Finished", {{"10003", 2}}}}}});
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(0.5f);
    }

    static GsCropReap* CropAt(const char* key) {
        const Engine::Ref<Goods>* item = GMapMap::Ins->items.Find(key);
        return item ? dynamic_cast<GsCropReap*>(item->Get()) : nullptr;
    }
};

TEST_F(CropLooksTest, ACropDugUpBesideARipeOne) {
    GsCropReap* dug = CropAt("3,4");
    GsCropReap* ripe = CropAt("4,4");
    ASSERT_TRUE(dug && ripe);
    ASSERT_EQ(dug->Status, Status::Perish);
    ASSERT_EQ(ripe->Status, Status::REAP);

    // The dig as the dig tip starts it: a worker on the crop's timer for the row's time.
    GTipWorker* worker = GWoldWorker::Ins->AllotWorker(false);
    ASSERT_TRUE(worker);
    dug->Timer()->OnWorkerStart(worker, dug->DReap.LastTime);
    Engine::Vector3 middle = (dug->Position() + ripe->Position()) * 0.5f;
    GWoldCamera::Ins->SetTarget(middle + Engine::Vector3{0, 0.6f, 0});
    StepSeconds(1.5f);

    EXPECT_EQ(dug->Status, Status::Cutting);
    EXPECT_EQ(worker->GetObject()->Parent(), dug->GetObject()) << "the avatar digs on its crop";
    EXPECT_TRUE(dug->Timer()->TipTimer()) << "the dig shows its time";
    ASSERT_TRUE(dug->reapGFx);
    EXPECT_EQ(dug->reapGFx->Name(), GsCropReap::Mark1);

    EXPECT_TRUE(ripe->HoverAward()) << "the ripe crop shows what it gives";
    ASSERT_TRUE(ripe->reapGFx);
    EXPECT_EQ(ripe->reapGFx->Name(), GsCropReap::Mark2);
    EXPECT_FALSE(ripe->reapGFx->GetComponent<Engine::ParticleSystem>()->Particles().empty()) << "sparkling";
    ASSERT_TRUE(GWoldUINpcMade::Ins) << "the order button the products fly to";
    EXPECT_TRUE(GWoldUINpcMade::Ins->GetObject()->ActiveInHierarchy());

    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("crop-at-work.png")));
}

// A reap's products, collected by a touch on one of them, fly from where each lay on the screen to
// the order button in the HUD, and their icons go back to the pool there.
TEST_F(CropLooksTest, ProductsFlyFromTheBoardToTheOrderButton) {
    GsCropReap* ripe = CropAt("4,4");
    ASSERT_TRUE(ripe);
    GWoldCamera::Ins->SetTarget(ripe->Position());
    StepSeconds(1.f);
    Tap(WorldToScreen(ripe->Position()));
    StepSeconds(1.f);
    std::vector<Goods*> products;
    for (const auto& [key, g] : GMapMap::Ins->items)
        if (dynamic_cast<GsCropCereal*>(g.Get())) products.push_back(g.Get());
    ASSERT_EQ(products.size(), 2u) << "the reap threw its two products";

    Engine::Camera* hud = GWoldAct::Ins->CamUI.Get();
    ASSERT_TRUE(hud);
    std::vector<Engine::Vector2> from;
    for (Goods* p : products) from.push_back(WorldToScreen(p->Position()));
    Tap(from[0]);
    Engine::SceneObject* top = GWoldTran::Ins->TipCvsTop.Get();
    std::vector<GTipRwdUI*> flying;
    for (Engine::SceneObject* c : top->Children())
        if (auto* tip = c->GetComponent<GTipRwdUI>(); tip && c->ActiveSelf()) flying.push_back(tip);
    ASSERT_EQ(flying.size(), 2u);
    for (GTipRwdUI* tip : flying) {
        // One frame into its flight, it is still where a product lay on the screen.
        const Engine::Vector3 p = hud->WorldToScreenPoint(tip->GetTransform()->Position());
        float nearest = 1e9f;
        for (Engine::Vector2 f : from) nearest = std::min(nearest, std::hypot(p.x - f.x, p.y - f.y));
        EXPECT_LT(nearest, 60.f);
    }
    StepSeconds(0.15f);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("products-flying.png")));
    StepSeconds(0.6f);
    // The middle of the button.
    Engine::Vector3 corners[4];
    GWoldUINpcMade::Ins->GetObject()->GetTransformAs<Engine::RectTransform>()->GetWorldCorners(corners);
    const Engine::Vector3 button = (corners[0] + corners[2]) * 0.5f;
    for (GTipRwdUI* tip : flying) {
        EXPECT_FALSE(tip->GetObject()->ActiveSelf()) << "back in the pool";
        const Engine::Vector3 at = tip->GetTransform()->Position();
        EXPECT_LE(std::abs(at.x - button.x), 0.21f);
        EXPECT_LE(std::abs(at.y - button.y), 0.21f);
    }
}

} // namespace
