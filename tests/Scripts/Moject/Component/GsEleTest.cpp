/*
 * Checks the small components that move, fade and sort items on the merge board, by setting a
 * status or a parent's sprite and then looking at positions, colours and sorting orders after a
 * known number of frames. The timed tests step at 120 frames a second, so that each phase of a
 * motion ends on a whole frame. Sorting tests change the parent, take one step and expect the
 * followers to have caught up. Where an object should vanish, an Engine::Ref is kept to it and
 * tested, because a raw pointer would dangle.
 */
#include "Scripts/Game/MergeBoard.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Component/GsEleCastleUnit.h"
#include "Scripts/Moject/Component/GsEleMaxVFXAward.h"
#include "Scripts/Moject/Component/GsEleMaxVFXBox.h"
#include "Scripts/Moject/Component/GsEleMerge.h"
#include "Scripts/Moject/Component/GsEleNpcAnim.h"
#include "Scripts/Moject/Component/GsElePreview.h"
#include "Scripts/Pools/MonoPool.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Tidewold;
using Cell = Engine::Vector2Int;
using Status = GsEleMerge::MergeStatus;

namespace {

// At this step the motions fall on whole frames: 0.1 s is 12 frames, 0.3 s is 36 and the 0.8 s
// wiggle period is 96.
constexpr float kDt = 1.f / 120.f;

float Distance(Engine::Vector3 a, Engine::Vector3 b) {
    return Engine::Vector3::Distance(a, b);
}

class GsEleTest : public TestSupport::MergeBoard {
protected:
    // An item at rest on its cell, its appear clip over.
    Goods* Resting(const std::string& id, Cell c) {
        // The second of stepping lets the appear clip finish; until then it could still be
        // changing the transform that the tests measure.
        Goods* item = Put(id, c);
        StepSeconds(1);
        return item;
    }

    // The tile must exist in the grid; the position comes from the tile and not from an item on
    // it.
    Engine::Vector3 CellPos(Cell c) const { return map->grids.At(Key(c.x, c.y))->Position(); }

    // Steps to the frame count from the status change.
    void StepTo(int& frame, int target) {
        // The target is a count since the status change, not a number of steps to add. The
        // caller's frame moves along, so successive calls continue from each other, and a target
        // already reached steps nothing.
        for (; frame < target; ++frame)
            Step(kDt);
    }
};

TEST_F(GsEleTest, AMatchingItemWigglesTowardsItsPartnerAndGlidesBack) {
    Goods* item = Resting("EP_A1", {2, 2});
    Goods* hovered = Resting("EP_A1", {3, 2});
    auto* wiggle = item->GetComponent<GsEleMerge>();
    auto* still = hovered->GetComponent<GsEleMerge>();
    ASSERT_NE(wiggle, nullptr);
    ASSERT_NE(still, nullptr);
    // The partner point is also the cell of the hovered item, so one call makes the first item
    // lean right and gives the second a target at zero distance.
    const Engine::Vector3 cell = item->GridPos(), partner = CellPos({3, 2});
    wiggle->SetStatus(Status::MergeTipY, partner);
    still->SetStatus(Status::MergeTipY, partner);
    // Read after SetStatus(), which works the point out: a quarter of a unit from the cell, on the
    // partner's side.
    const Engine::Vector3 lean = wiggle->matchTarget;
    EXPECT_NEAR(Distance(lean, cell), 0.25f, 1e-5f);
    EXPECT_LT(Distance(lean, partner), Distance(cell, partner)) << "it leans towards the partner";

    struct Check {
        int frame;
        const char* what;
        float toCell, toLean; // < 0: not checked
    };
    // A period is 96 frames: 24 at rest, 42 in, 30 out.
    const std::vector<Check> checks = {
        {12, "resting on its cell", 1e-6f, -1},
        {66, "exactly at the lean point", -1, 1e-5f},
        {96, "back on its cell", 1e-4f, -1},
        {108, "resting again", 1e-4f, -1},
        {162, "at the lean point a period later", -1, 1e-5f},
        {192, "on its cell a period later", 1e-4f, -1},
    };
    // The rows follow from the phases: 24 + 42 = 66 is the lean point and 66 + 30 = 96 the return.
    // Adding 96 gives the second round, 162 and 192, which shows that the loop does not drift.
    int frame = 0;
    for (const Check& c : checks) {
        // Before the first lean point the test stops at frame 45, which is 45 - 24 = 21 frames
        // into the 42 of the way in. A jump straight to the lean point would pass the table but
        // fail here.
        if (c.frame == 66) {
            // On the way in at 0.375 s: off the cell, not yet at the lean point.
            StepTo(frame, 45);
            EXPECT_GT(Distance(item->Position(), cell), 0.01f);
            EXPECT_GT(Distance(item->Position(), lean), 1e-6f);
        }
        StepTo(frame, c.frame);
        if (c.toCell >= 0) {
            EXPECT_LT(Distance(item->Position(), cell), c.toCell) << c.what;
        }
        if (c.toLean >= 0) {
            EXPECT_LT(Distance(item->Position(), lean), c.toLean) << c.what;
        }
        // Exact equality, as an item whose target is its own cell should not move by even a
        // rounding error.
        EXPECT_EQ(hovered->Position(), hovered->GridPos()) << "the hovered item stays, " << c.what;
    }

    // The match ends in the middle of a lean: back within 0.1 s, exactly, and at rest.
    StepTo(frame, 192 + 24 + 20);
    // Frame 236 is 20 frames into the third lean, so the glide starts from a point between cell
    // and lean.
    ASSERT_GT(Distance(item->Position(), cell), 0.01f);
    wiggle->SetStatus(Status::MergeTipN, cell);
    for (int i = 0; i < 11; ++i)
        Step(kDt);
    // Eleven frames are short of 0.1 s, so the glide still runs; the twelfth ends it, sets Idle
    // and lands on the cell exactly, without a remainder from the easing.
    EXPECT_EQ(wiggle->Status(), Status::MergeTipN);
    Step(kDt);
    EXPECT_EQ(wiggle->Status(), Status::Idle);
    EXPECT_EQ(item->Position(), cell);
}

TEST_F(GsEleTest, AConsumedItemShrinksFadesAndSlidesIntoTheMergePointThenGoes) {
    Goods* item = Resting("EP_A1", {2, 2});
    const Engine::Vector3 point = CellPos({4, 2});
    // Turns false once the item is destroyed, which makes the last check possible without touching
    // the raw pointer.
    Engine::Ref<Goods> ref(item);
    Engine::SpriteRenderer* icon = item->Icon();
    ASSERT_NE(icon, nullptr);
    item->GetComponent<GsEleMerge>()->SetStatus(Status::Merged, point);
    // Out of reach of touches at once.
    EXPECT_FALSE(item->IsEnabled());
    EXPECT_FALSE(item->GetComponent<Engine::BoxCollider2D>()->IsEnabled());
    EXPECT_FALSE(item->GetComponent<Engine::Animator>()->IsEnabled()) << "no clip fights the exit";

    struct Check {
        int frame;
        float scale, alpha;
    };
    // Scale eases to 0 over 0.3 s; the icon waits 0.1 s, then fades in 0.2 s.
    int frame = 0;
    // Both curves are squares of the time left. At frame 12 a third of 0.3 s is gone, so the scale
    // is (2/3)² = 4/9; at frame 24 it is (1/3)² = 1/9. The fade starts at frame 12, so at 24 it is
    // half done and the alpha is 0.5² = 0.25. Frame 35 is the last before the item goes.
    for (Check c : {Check{12, 4.f / 9, 1}, Check{24, 1.f / 9, 0.25f}, Check{35, 0, 0}}) {
        StepTo(frame, c.frame);
        ASSERT_TRUE(ref) << "frame " << c.frame;
        EXPECT_NEAR(item->GetTransform()->LocalScale().x, c.scale, 0.02f) << "frame " << c.frame;
        EXPECT_NEAR(icon->GetColor().a, c.alpha, 0.03f) << "frame " << c.frame;
    }
    EXPECT_LT(Distance(item->Position(), point), 1e-4f) << "on the merge point";
    // The 36th frame completes 0.3 s and destroys the item, so item and icon must not be used
    // after it.
    Step(kDt);
    EXPECT_FALSE(ref) << "gone after 0.3 s";
}

TEST_F(GsEleTest, TheGlowSortsAroundTheIconAndFollowsIt) {
    struct Case {
        const char* id;
        const char* templ;
        std::vector<int> deltas; // back2, back1, front1, front2 for the box; front1, front2 else
    };
    const std::vector<Case> cases = {
        {"EP_A2", "GoodsMaxMagicVFx", {1, 2}},
        {"EP_D3", "GoodsMaxCrystalVFx", {-2, -1, 1, 2}},
    };
    int x = 1;
    for (const Case& c : cases) {
        Goods* item = Resting(c.id, {x, 1});
        x += 2;
        auto* glow = item->GetObject()->GetComponentInChildren<GsEleMaxVFX>();
        // Spawned by hand when the item did not bring a glow of its own, so the checks below hold
        // for both ways.
        if (!glow) glow = MonoPool::SpawnGoodsMaxVFX(item);
        ASSERT_NE(glow, nullptr) << c.id;
        // A search from the end limited to position 0 is a prefix test, so a suffix after the
        // template's name is allowed.
        EXPECT_EQ(glow->GetObject()->Name().rfind(c.templ, 0), 0u)
            << c.id << ": " << glow->GetObject()->Name();
        EXPECT_EQ(glow->GetObject()->Parent(), item->GetObject());
        EXPECT_EQ(glow->GetTransform()->LocalPosition(), GsEleMaxVFX::LocalOffset);
        // The order of the returned layers must match that of Case::deltas, since the two are
        // compared by index.
        const auto layers = [&]() -> std::vector<Engine::Sortable*> {
            if (auto* box = dynamic_cast<GsEleMaxVFXBox*>(glow))
                return {box->back2.Get(), box->back1.Get(), box->front1.Get(), box->front2.Get()};
            auto* award = dynamic_cast<GsEleMaxVFXAward*>(glow);
            return {award->front1.Get(), award->front2.Get()};
        };
        ASSERT_EQ(layers().size(), c.deltas.size()) << c.id;

        // The second pair moves the icon to another layer and order after the glow has settled on
        // the first. For the crystal, 975 gives 973, 974, 976 and 977, then 0 gives -2, -1, 1 and
        // 2.
        for (auto [layer, order] : {std::pair{map->SortLayerGoods, 975}, std::pair{map->SortLayerTouch, 0}}) {
            item->Icon()->SetSortingLayerID(layer);
            item->Icon()->SetSortingOrder(order);
            Step();
            const std::vector<Engine::Sortable*> got = layers();
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i]->SortingLayerID(), layer) << c.id << " layer " << i;
                EXPECT_EQ(got[i]->SortingOrder(), order + c.deltas[i]) << c.id << " layer " << i;
            }
        }
    }
}

TEST_F(GsEleTest, AGhostShowsTheDesignedItemUntilItsOwnIslandOpens) {
    GMapTile* tile = map->grids.At(Key(1, 5)).Get();
    GMapTile* plain = map->grids.At(Key(3, 5)).Get();
    // Gives this tile an item by hand before the ghost is built, because OnBuild() takes what it
    // shows from the tile.
    plain->Data.goods = "EP_A1";
    struct Case {
        GMapTile* tile;
        bool isEP;
        const char* name;
        Engine::Material material;
        Engine::Vector3 position;
    };
    const std::vector<Case> cases = {
        {tile, false, "RE_A1", Engine::Material::Grey, tile->PosGridFour()},
        {plain, true, "EP_A1", Engine::Material::Default, plain->Position()},
    };
    // The refs report when an unlock has destroyed a ghost.
    std::vector<Engine::Ref<GsElePreview>> ghosts;
    for (const Case& c : cases) {
        Engine::SceneObject* holder = MonoPool::SpawnMapTileHome(pool, map->TranLock.Get());
        auto* ghost = holder->AddComponent<GsElePreview>();
        ghost->OnBuild(*c.tile, c.isEP);
        auto* icon = holder->GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(holder->Name(), c.name);
        EXPECT_EQ(icon->GetMaterial(), c.material) << c.name;
        EXPECT_FLOAT_EQ(icon->GetColor().a, 0.8f) << c.name;
        EXPECT_EQ(icon->SortingLayerID(), 0) << c.name;
        EXPECT_EQ(holder->GetTransform()->Position(), c.position) << c.name;
        ghosts.emplace_back(ghost);
    }
    // An unlock is announced with its island, and a ghost has to compare that with its own; one
    // that reacted to any unlock would be gone here.
    EvIsland::Ins().OnFogUnlock.Raise(map->islands.At("Fogep2").Get());
    Step();
    EXPECT_TRUE(ghosts[0]) << "another island's unlock leaves it";
    EvIsland::Ins().OnFogUnlock.Raise(map->islands.At("Fog2_1").Get());
    Step();
    EXPECT_FALSE(ghosts[0]);
    EXPECT_FALSE(ghosts[1]);
}

TEST_F(GsEleTest, FollowersCopyTheParentSpriteOnlyWhenItChanges) {
    auto* parent = Engine::SceneObject::Create("Npc");
    auto* body = parent->AddComponent<Engine::SpriteRenderer>();
    body->SetSortingLayerID(map->SortLayerGoods);
    body->SetSortingOrder(40);
    auto* art = Engine::SceneObject::Create("Art", parent);
    auto* group = art->AddComponent<Engine::SortingGroup>();
    auto* artSprite = art->AddComponent<Engine::SpriteRenderer>();
    art->AddComponent<GsEleNpcAnim>();
    auto* slots = Engine::SceneObject::Create("Castle");
    auto* castle = slots->AddComponent<Engine::SpriteRenderer>();
    castle->SetSortingLayerID(map->SortLayerGoods);
    castle->SetSortingOrder(100);
    std::vector<Engine::SpriteRenderer*> slotIcons;
    // A slot sorts by its place among its siblings: the castle's 100 plus 1 for the first slot and
    // plus 2 for the second.
    for (int i = 0; i < 2; ++i) {
        auto* slot = Engine::SceneObject::Create("Slot", slots);
        slotIcons.push_back(slot->AddComponent<Engine::SpriteRenderer>());
        slot->AddComponent<GsEleCastleUnit>();
    }
    Step();
    EXPECT_EQ(group->SortingLayerID(), map->SortLayerGoods);
    EXPECT_EQ(group->SortingOrder(), 40);
    EXPECT_EQ(slotIcons[0]->SortingOrder(), 101);
    EXPECT_EQ(slotIcons[1]->SortingOrder(), 102);
    EXPECT_EQ(slotIcons[1]->SortingLayerID(), map->SortLayerGoods);

    // Set by hand, the follower's own values stand while the parent does not change.
    group->SetSortingOrder(7);
    artSprite->SetColor({1, 0, 0, 1});
    Step();
    EXPECT_EQ(group->SortingOrder(), 7);
    EXPECT_EQ(artSprite->GetColor(), (Engine::Color{1, 0, 0, 1}));

    // Now the parent really changes, so the hand-set order 7 and the red colour are overwritten.
    // The castle's new 200 puts its first slot at 201.
    body->SetSortingLayerID(map->SortLayerTouch);
    body->SetSortingOrder(0);
    body->SetColor({0.5f, 0.5f, 0.5f, 1});
    castle->SetSortingOrder(200);
    Step();
    EXPECT_EQ(group->SortingLayerID(), map->SortLayerTouch);
    EXPECT_EQ(group->SortingOrder(), 0);
    EXPECT_EQ(artSprite->GetColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(slotIcons[0]->SortingOrder(), 201);
}

} // namespace
