// The map camera in the game scene on the sample design.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"

#include <algorithm>
#include <string>

using namespace Tidewold;

namespace {

class MapCameraPlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
    }

    void LoadGame() {
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i) Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
    }

    static GMapMap& Map() { return *GMapMap::Ins.Get(); }
};

TEST_F(MapCameraPlayTest, TheSeaCoversEveryIslandWithRoomForTheWidestView) {
    LoadGame();
    // The widest view on the 9:16 screen the design is drawn for.
    const Engine::Vector2 view{GWoldCamera::orthoMax * 9.f / 16.f, GWoldCamera::orthoMax};
    const Engine::Vector2 half = GMapGrid::MapSizeHalf;
    EXPECT_GT(half.x, view.x) << "the widest view would be wider than the sea";
    EXPECT_GT(half.y, view.y) << "the widest view would be taller than the sea";
    for (const DMapIsland& island : ResDesign::Design().Islands()) {
        for (const DMapTile& tile : island.tiles) {
            const Engine::Ref<GMapTile>* view = Map().grids.Find(GMapGrid::KeyOf(tile.coord));
            ASSERT_TRUE(view && view->Get()) << island.id;
            const auto* collider = view->Get()->GetComponent<Engine::BoxCollider2D>();
            ASSERT_NE(collider, nullptr) << island.id;
            const Engine::Rect b = collider->WorldBounds();
            EXPECT_TRUE(b.XMin() >= -half.x && b.XMax() <= half.x && b.YMin() >= -half.y && b.YMax() <= half.y)
                << island.id << " " << tile.mark.x << "," << tile.mark.y << " at " << b.Center().x << ","
                << b.Center().y << " past the sea of half size " << half.x << " x " << half.y;
        }
    }
}

} // namespace
