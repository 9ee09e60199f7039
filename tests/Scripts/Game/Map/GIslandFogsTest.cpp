#include "Support/BoardFixture.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapIslet.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"

#include <string>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

class GIslandFogsTest : public TestSupport::BoardFixture {
protected:
    // The clouds under the map's fog parent, by the fog object they belong to: "id: cell cell ...".
    std::vector<std::string> Clouds() const {
        std::vector<std::string> out;
        for (Engine::SceneObject* fog : map->TranFog->GetObject()->Children()) {
            std::string line = fog->Name() + ":";
            for (Engine::SceneObject* o : fog->Children())
                line += " " + GMapGrid::KeyOf(o->GetComponent<GIslandCloud>()->Data().coord);
            out.push_back(line);
        }
        return out;
    }

    // A save where the first island is open and the islet has its first `index` cells open.
    void BuildSaved(int index) {
        WriteSave(Json{
            {"Island",
             {{"MapFogs", {{"Fog1_1", 2}, {"Fogep2", 1}}}, {"Islet", {{"Index", index}, {"Goods", 1}}}}}});
        BuildBoard(SmallDesign());
    }
};

TEST_F(GIslandFogsTest, CloudsCoverTheClosedCellsJustAboveTheirTiles) {
    BuildSaved(1);
    for (Engine::SceneObject* fog : map->TranFog->GetObject()->Children())
        for (Engine::SceneObject* o : fog->Children()) {
            auto* cloud = o->GetComponent<GIslandCloud>();
            const std::string key = GMapGrid::KeyOf(cloud->Data().coord);
            const Engine::Vector3 expected = map->grids.At(key)->Position() + Engine::Vector3{0, 0.15f, 0};
            EXPECT_EQ(o->GetTransform()->Position(), expected) << key;
            // Which fog picture each shows is the fog rules' (edges, haze), tested beside them.
            EXPECT_EQ(cloud->Sprite()->GetSprite()->Name().rfind("fog_", 0), 0u) << key;
        }
    // The preview island keeps its fog; the open islet cell has none.
    EXPECT_EQ(Clouds(), (std::vector<std::string>{"Fog2_1: 5,1 6,1 5,2 6,2", "Fogep2: 5,4 6,4",
                                                  "Islet1: 1,6 2,6 3,6"}));

    // Unlocking an island takes its clouds away and leaves the others.
    map->islands.At("Fog2_1")->FogUnlock(false);
    Step();
    EXPECT_EQ(Clouds(), (std::vector<std::string>{"Fog2_1:", "Fogep2: 5,4 6,4", "Islet1: 1,6 2,6 3,6"}));
}

TEST_F(GIslandFogsTest, UnlockingAnOpenIslandChangesNothing) {
    BuildBoard(SmallDesign());
    int unlocks = 0;
    EvIsland::Ins().OnFogUnlock.Add([&unlocks](GMapIsland*) { ++unlocks; });
    const std::vector<std::string> keys = map->items.Keys();
    OwnMapMajor::Ins().Save();
    const Json before = OwnMapMajor::Ins().JsonData["Goods"];

    map->islands.At("Fog1_1")->FogUnlock(false);
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(map->items.Keys(), keys);
    EXPECT_EQ(map->TranMoj->GetObject()->ChildCount(), 5);
    OwnMapMajor::Ins().Save();
    EXPECT_EQ(OwnMapMajor::Ins().JsonData["Goods"].dump(), before.dump());
}

TEST_F(GIslandFogsTest, TheIsletOpensTheCellsBeforeItsSavedIndexAndTheyAreFree) {
    BuildSaved(2);
    const GMapIslet* islet = map->islets.At("Islet1").Get();
    const std::vector<DMapTile>& tiles = islet->Data().tiles;
    EXPECT_TRUE(islet->IsTileUnlock(tiles[0]));
    EXPECT_TRUE(islet->IsTileUnlock(tiles[1]));
    EXPECT_FALSE(islet->IsTileUnlock(tiles[2]));
    EXPECT_FALSE(islet->IsTileUnlock(tiles[3]));
    EXPECT_TRUE(map->empties.Contains("0,6"));
    EXPECT_TRUE(map->empties.Contains("1,6"));
    EXPECT_FALSE(map->empties.Contains("2,6"));
    EXPECT_EQ(Clouds().back(), "Islet1: 2,6 3,6");
}

} // namespace
