// Taps on the map in the game scene on the sample design, in screen pixels: a free cell of an open
// island lets the tap through to the sea, the fog of a previewed island takes its own.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/DataXls/DGoodsItem.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"

#include <nlohmann/json.hpp>

using namespace Tidewold;

namespace {

class MapTouchPlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        // The first island open with a coin source before a magic source; the next island previewed.
        OwnArchive::MapMajorSave(nlohmann::ordered_json::parse(R"({
            "Profile": {"Exp": 30, "Level": 2, "Energy": 100},
            "Island": {"MapFogs": {"Fog1_1": 2, "Fog2_1": 1},
                       "MapGoods": {"3,1": {"Id": "EP_B1"}, "0,2": {"Id": "EP_A2"}, "0,3": {"Id": "EP_A1"}}}})"));
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(0.5f);
    }

    static GMapMap& Map() { return *GMapMap::Ins.Get(); }
    static GWoldCamera& Rig() { return *GWoldCamera::Ins.Get(); }

    // Glides the camera over the point and taps its pixel there.
    void TapAt(Engine::Vector3 world) {
        Rig().SetTarget(world);
        StepSeconds(1.f);
        Engine::Log::ClearCaptured();
        Tap(WorldToScreen(world));
    }
};

TEST_F(MapTouchPlayTest, AFreeCellPassesTheTapToTheSea) {
    ASSERT_FALSE(Map().empties.Keys().empty());
    const std::string key = Map().empties.Keys().front();
    TapAt(Map().grids.At(key)->Position());
    EXPECT_TRUE(Engine::Log::CapturedContains("触摸地图 点击")) << key;
}

TEST_F(MapTouchPlayTest, TheFogOfAPreviewedIslandPointsTheCameraAtTheFirstMagicSource) {
    Engine::SceneObject* fog = nullptr;
    for (Engine::SceneObject* o : Map().TranFog->GetObject()->Children())
        if (o->Name() == "Fog2_1") fog = o;
    ASSERT_TRUE(fog && !fog->Children().empty());
    auto* cloud = fog->Children().front()->GetComponent<GIslandCloud>();
    const std::string key = GMapGrid::KeyOf(cloud->Data().coord);
    TapAt(Map().grids.At(key)->Position());
    EXPECT_TRUE(Engine::Log::CapturedContains("点击云层 Fog2_1")) << key;
    EXPECT_FALSE(Engine::Log::CapturedContains("触摸地图 点击")) << "the cloud takes the tap";
    const Engine::Vector3 magic = Map().items.At("0,2")->Position();
    EXPECT_NEAR(Rig().moveTarget.x, magic.x, 1e-4f);
    EXPECT_NEAR(Rig().moveTarget.y, magic.y, 1e-4f);
}

} // namespace
