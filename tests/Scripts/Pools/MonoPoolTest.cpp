/*
 * Checks that each spawn operation takes its copy from the right pool and sets it up properly, and
 * that timed effects return by themselves. SetUp builds the small board, whose tiles already come
 * from the pools, so the first test inspects them without spawning anything. The others call
 * MonoPool directly and judge the copies with FromPool and Parked, which look the key up in the
 * fixture's pool.
 */
#include "Support/BoardFixture.h"

#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Active/Airship.h"
#include "Scripts/Active/BalloonMoject.h"
#include "Scripts/Active/Lantern.h"
#include "Scripts/Active/LanternAwards.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Pools/MonoR.h"

#include <functional>
#include <stdexcept>
#include <string>

using namespace Tidewold;

namespace {

class MonoPoolTest : public TestSupport::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        BuildBoard(SmallDesign());
    }

    // Asks the one pool filed under the key, so a copy taken from another pool fails even if it
    // looks the same.
    bool FromPool(const char* key, const Engine::SceneObject* copy) const {
        return pool->items.At(key)->Owns(copy);
    }
    // Parked: back under its pool's holder, inactive.
    bool Parked(const char* key, const Engine::SceneObject* copy) const {
        // Both conditions are needed: a copy that was merely switched off where it stood has not
        // been returned, and one under the holder but still active is not at rest.
        return !copy->ActiveSelf() && copy->Parent() == pool->items.At(key)->parent.Get();
    }
    Goods* ItemAt(const std::string& key) const { return map->items.At(key).Get(); }
};

TEST_F(MonoPoolTest, ATileIsNamedByItsCellKey) {
    // The terms add up to 25 tiles. Asserting the count first keeps the loop below from passing on
    // an empty or partly built map.
    ASSERT_EQ(map->grids.Size(), 15u + 4u + 2u + 4u);
    for (const auto& [key, tile] : map->grids) {
        // Object name, map key and the key computed from the coordinate must all agree, so a tile
        // can be found from any of them.
        EXPECT_EQ(tile->GetObject()->Name(), key);
        EXPECT_EQ(GMapGrid::GetKey(tile->Coord()), key);
        EXPECT_TRUE(FromPool(MonoR::MapTile, tile->GetObject())) << key;
    }
    // Tiles hang under the object of their own island, not under one common root.
    EXPECT_EQ(map->grids.At("3,2")->GetObject()->Parent()->Name(), "Fog1_1");
    EXPECT_EQ(map->grids.At("2,6")->GetObject()->Parent()->Name(), "Islet1");
}

// Runs one table of operations through the same checks: pool, activity, parent and scale. Rows
// that pass null as the first argument must still draw from the scene's pools, since FromPool
// looks there.
TEST_F(MonoPoolTest, EveryOperationSpawnsItsKeyWhereItBelongs) {
    Engine::Transform* parent = Engine::SceneObject::Create("Parent")->GetTransform();
    Engine::Transform* island = map->islands.At("Fog2_1")->GetTransform();
    Goods* item = ItemAt("0,1");
    const Engine::Vector3 center{1, 2, 0};
    DGoodsItem npc;
    npc.type = DGoodsType::NPC;
    DMapTile tile;
    tile.coord = {7, 7};
    struct Row {
        const char* key;
        std::function<Engine::SceneObject*()> spawn;
        Engine::Transform* parent; // none: the scene's top level
        float scale;
    };
    // The two VFxBuildComplete rows share a key but expect scales 0.5 and 1, so the scale belongs
    // to the operation and cannot be read off the key. The lambdas capture locals by reference and
    // are run within this test.
    const Row rows[] = {
        {MonoR::MapTile, [&] { return MonoPool::SpawnMapTileGrid(nullptr, island, tile)->GetObject(); },
         island, 1},
        {MonoR::TileFix, [&] { return MonoPool::SpawnTileFixed(parent)->GetObject(); }, parent, 1},
        {MonoR::MapFog, [&] { return MonoPool::SpawnMapTileFog(nullptr, parent, tile)->GetObject(); }, parent,
         1},
        {MonoR::TileHome, [&] { return MonoPool::SpawnMapTileHome(nullptr, parent); }, parent, 1},
        {MonoR::GTipHomeTips, [&] { return MonoPool::SpawnTipHomeTips(nullptr, item); }, item->GetTransform(),
         0.6f},
        {MonoR::Airship, [] { return MonoPool::SpawnAirship()->GetObject(); }, nullptr, 1},
        {MonoR::Lantern, [&] { return MonoPool::SpawnLantern(parent)->GetObject(); }, parent, 1},
        {MonoR::LanternAward, [&] { return MonoPool::SpawnLanternAward(parent)->GetObject(); }, parent, 1},
        {MonoR::Lanborn, [&] { return MonoPool::SpawnLanBorn(parent); }, parent, 1},
        {MonoR::BalloonMojA, [&] { return MonoPool::SpawnBalloon(parent, npc)->GetObject(); }, parent, 1},
        {MonoR::VFxMerge31, [&] { return MonoPool::SpawnVFxGen(center); }, map->TranVFx.Get(), 0.88f},
        {MonoR::VFxMerge52, [&] { return MonoPool::SpawnVFxMerge52(center); }, map->TranVFx.Get(), 0.88f},
        {MonoR::VFxBuildComplete, [&] { return MonoPool::SpawnVFxBuildComplete1(item); }, nullptr, 0.5f},
        {MonoR::VFxBuildComplete, [&] { return MonoPool::SpawnVFxBuildComplete4(item); }, nullptr, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        Engine::SceneObject* copy = r.spawn();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(FromPool(r.key, copy));
        // Looks at the whole parent chain, so a copy that is active itself but spawned under an
        // inactive parent would fail.
        EXPECT_TRUE(copy->ActiveInHierarchy());
        EXPECT_EQ(copy->GetTransform()->Parent(), r.parent);
        EXPECT_FLOAT_EQ(copy->GetTransform()->LocalScale().x, r.scale);
    }
    // The fog copy must carry the tile it was spawned for, here cell 7,7.
    EXPECT_EQ(MonoPool::SpawnMapTileFog(nullptr, parent, tile)->Data().coord, tile.coord);

    // Merge effects stand 0.3 above their centre; two merges in a row take two copies.
    Engine::SceneObject* a = MonoPool::SpawnVFxGen(center);
    Engine::SceneObject* b = MonoPool::SpawnVFxGen(center);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTransform()->Position(), (Engine::Vector3{1, 2.3f, 0}));

    // A key the scene's pools lack is a set-up error.
    Kelvo::MonoPoolMgr* bare = Engine::SceneObject::Create("Bare")->AddComponent<Kelvo::MonoPoolMgr>();
    // A pool manager passed explicitly is used as given: this one has no pools set up, and the
    // call throws instead of falling back on the scene's manager, which does have the key.
    EXPECT_THROW(MonoPool::SpawnMapTileFog(bare, parent, tile), std::runtime_error);
}

TEST_F(MonoPoolTest, TheBalloonKeyFollowsTheGoodsType) {
    const std::pair<DGoodsType, const char*> rows[] = {{DGoodsType::NPC, MonoR::BalloonMojA},
                                                       {DGoodsType::BOX, MonoR::BalloonMojB},
                                                       {DGoodsType::EP, MonoR::BalloonMojB},
                                                       {DGoodsType::HOME, MonoR::BalloonMojB}};
    // Only the type is set on each fresh item, so nothing else can decide the key: NPC takes
    // BalloonMojA, and the three other types listed share BalloonMojB.
    for (const auto& [type, key] : rows) {
        DGoodsItem goods;
        goods.type = type;
        EXPECT_TRUE(FromPool(key, MonoPool::SpawnBalloon(nullptr, goods)->GetObject())) << key;
    }
}

TEST_F(MonoPoolTest, BuildCompleteAndMagnetEffectsSortAroundTheItemAndComeBackOnTime) {
    Goods* item = ItemAt("0,1");
    // An order of 975 makes the expected values easy to trace: the first child is drawn one below
    // the item at 974, the second ten above it at 985, so the item sits between them.
    item->Icon()->SetSortingOrder(975);
    Engine::SceneObject* fx = MonoPool::SpawnVFxBuildComplete1(item);
    EXPECT_EQ(fx->GetTransform()->Position(), item->Position());
    EXPECT_EQ(fx->Child(0)->GetComponent<Engine::ParticleSystemRenderer>()->SortingOrder(), 974);
    EXPECT_EQ(fx->Child(1)->GetComponent<Engine::ParticleSystemRenderer>()->SortingOrder(), 985);

    MonoPool::SpawnMagnetVFX({2, 1, 0});
    Engine::SceneObject* magnet = nullptr;
    // The spawn's result is not used here, so the copy is looked up among the scene's root objects
    // by the pool that owns it. It stands half a unit above the requested point: y 1 becomes 1.5.
    for (Engine::SceneObject* o : Engine::SceneManager::ActiveScene()->GetRootObjects())
        if (FromPool(MonoR::Magnet, o)) magnet = o;
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(magnet->GetTransform()->Position(), (Engine::Vector3{2, 1.5f, 0}));

    // Both effects were spawned with no step between them, so they share one clock. The build
    // effect is still out at 1.0 s and parked by 1.15 s; the magnet is still out at 1.15 s and
    // parked by 2.15 s.
    StepSeconds(1.0f);
    EXPECT_FALSE(Parked(MonoR::VFxBuildComplete, fx));
    StepSeconds(0.15f);
    EXPECT_TRUE(Parked(MonoR::VFxBuildComplete, fx));
    EXPECT_FALSE(Parked(MonoR::Magnet, magnet));
    StepSeconds(1.0f);
    EXPECT_TRUE(Parked(MonoR::Magnet, magnet));
}

} // namespace
