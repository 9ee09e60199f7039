// The island rules on the islands board: which locked islands become previews, the one camera hint
// per affordable island, and the conversion of an item in place.
#include "Map/IslandFogTestBase.h"

#include "Engine/Core/Random.h"
#include "Scripts/Game/EMgrConvert.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapTile.h"

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

class GWoldGameTest : public TestSupport::IslandFogTest {
protected:
    void Own(const char* id, int count) {
        OwnMapMajor::Ins().Goods.OwnGoodsType(design->XlsGoods.GoodsById(id)->type)[id] = count;
    }
    Engine::Vector3 Aim(const char* id) const {
        return map->grids.At(id)->Position() + Engine::Vector3{0, 0.5f, 0};
    }
    void ParkCamera() { camera->moveTarget = {100, 100, -10}; }
    bool CameraAt(Engine::Vector3 p) const {
        return camera->moveTarget.x == p.x && camera->moveTarget.y == p.y;
    }
};

TEST_F(GWoldGameTest, ALockedIslandPreviewsAtItsLevelOnceItsNpcIsOwned) {
    struct Row {
        int level;
        int owned; // -1: never owned
        bool preview;
    };
    const Row rows[] = {{1, 1, false}, {2, -1, false}, {2, 0, true}, {3, 2, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "level " << r.level << ", owned " << r.owned);
        Build(Json{{"Fog1_1", 2}});
        Profile().Level = r.level;
        if (r.owned >= 0) Own("NPC_A1", r.owned);
        game->IslandPreviewJudge();
        EXPECT_EQ(Island("Fog2_1")->IsPreview(), r.preview);
        EXPECT_EQ(OwnMapMajor::Ins().Island.MapFogs.Contains("Fog2_1"), r.preview);
        EXPECT_EQ(Ghosts("Fog2_1").size(), r.preview ? 4u : 0u);
        EXPECT_TRUE(Island("Fog3_1")->IsPreview() == (r.preview && r.level >= 3));
    }
}

TEST_F(GWoldGameTest, TwoIslandsPreviewingInOneCallRedrawTheFogOnce) {
    Build(Json{{"Fog1_1", 2}});
    // Fog2_1 stays locked; Fog3_1 and Fogep5 (taken back to locked here) both preview.
    Island("Fog2_1")->data.level = 9;
    Island("Fogep5")->mStatus = GMapIsland::Status::Locked;
    Island("Fogep5")->data.role = "NPC_A1";
    Profile().Level = 5;
    Own("NPC_A1", 1);
    // Fog2_1's four inner clouds draw once per redraw: a second redraw would show the last four.
    Engine::Random::ScriptInts({0, 1, 2, 0, 2, 2, 2, 2});
    game->IslandPreviewJudge();
    EXPECT_TRUE(Island("Fog3_1")->IsPreview());
    EXPECT_TRUE(Island("Fogep5")->IsPreview());
    EXPECT_EQ(CloudSprites("Fog2_1"), (std::vector<std::string>{"5,1:5", "6,1:3", "7,1:3", "5,2:4", "6,2:0",
                                                                "7,2:1", "5,3:4", "6,3:2", "7,3:0"}));
}

TEST_F(GWoldGameTest, AnIslandWhoseRowFailsIsLoggedAndTheNextStillPreviews) {
    Build(Json{{"Fog1_1", 2}});
    Island("Fog2_1")->data.role = "NPC_NONE";
    Profile().Level = 3;
    Own("NPC_A1", 1);
    Engine::Log::ClearCaptured();
    game->IslandPreviewJudge();
    EXPECT_TRUE(Island("Fog2_1")->IsLocked());
    EXPECT_TRUE(Island("Fog3_1")->IsPreview());
    EXPECT_EQ(Errors(), 1u) << ErrorText();
    EXPECT_TRUE(Engine::Log::CapturedError("Fog2_1"));
}

TEST_F(GWoldGameTest, TheHintGoesToEachAffordableMagicIslandOncePerRun) {
    // Both magic islands and both purchase islands in preview.
    Build(Json{{"Fog1_1", 2}, {"Fog2_1", 1}, {"Fog3_1", 1}});
    Profile().Magic = 30;
    ParkCamera();
    game->FogUnlockTip();
    EXPECT_TRUE(CameraAt(Aim("6,2")));
    EXPECT_TRUE(Island("Fog2_1")->isJumpTipped);
    game->FogUnlockTip();
    EXPECT_TRUE(CameraAt(Aim("1,6")));
    // Only purchase islands are left: they are never hinted.
    ParkCamera();
    game->FogUnlockTip();
    EXPECT_TRUE(CameraAt({100, 100, -10}));
    EXPECT_FALSE(Island("Fogep2")->isJumpTipped);

    // The marks live in memory only: the next run hints again.
    SaveAndRebuild();
    AddRules();
    Profile().Magic = 30;
    ParkCamera();
    game->FogUnlockTip();
    EXPECT_TRUE(CameraAt(Aim("6,2")));
}

TEST_F(GWoldGameTest, ConversionReplacesTheItemOnItsCellUnlessItMovedAway) {
    Build(Json{});
    auto* convert = Engine::SceneObject::Create("Convert")->AddComponent<EMgrConvert>();
    DGAConvert row;
    row.Goods = "EP_A2";
    design->XlsShare.Converts = {row};
    convert->converts.Put("EP_A1", 0);
    Goods* fragment = map->items.At("0,1").Get();
    ASSERT_EQ(fragment->Data().id, "EP_A1");

    game->ConvertTo(fragment);
    Step();
    ASSERT_TRUE(map->items.Contains("0,1"));
    EXPECT_EQ(map->items.At("0,1")->Data().id, "EP_A2");
    EXPECT_FALSE(map->empties.Contains("0,1"));
    for (const auto& [key, goods] : map->items)
        EXPECT_FALSE(map->empties.Contains(key)) << key;

    // Taken away before the conversion runs (a merge, the magnet): nothing changes.
    Goods* moved = map->items.At("0,1").Get();
    GWoldGameAR::MojTileRemove(moved);
    moved->DeSpawn();
    const std::vector<std::string> board = Board(), free = map->empties.Keys();
    game->ConvertTo(moved);
    Step();
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(map->empties.Keys(), free);
    EXPECT_EQ(Errors(), 0u) << ErrorText();

    // A scene without the conversion table: logged, and the item keeps its cell.
    Engine::DestroyImmediate(convert->GetObject());
    Goods* standing = map->items.At("1,1").Get();
    ASSERT_NE(standing, nullptr);
    game->ConvertTo(standing);
    Step();
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(map->items.At("1,1").Get(), standing);
    EXPECT_TRUE(Engine::Log::CapturedError("no conversion table"));
}

} // namespace
