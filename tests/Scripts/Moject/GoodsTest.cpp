/*
 * Puts single items on a board tile, starts a move, an appear clip, an icon squash or a badge on
 * them, and steps time by hand to see what has happened by then. The probe item counts its
 * callbacks, so a test can tell an end that came once from one that came twice or not at all. Many
 * checks come in pairs, one shortly before an expected end and one shortly after. In between, the
 * collider's state shows whether the item can be tapped. Items must have their tile bound through
 * the coordinate key before a move starts, since that tile gives the target.
 */
#include "Scripts/Moject/ItemFixture.h"

#include "Design/DataAsset/AssetMap.h"
#include "Scripts/Moject/GsPlaceholder.h"

#include <algorithm>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Tidewold::Goods;
using GenBy = Tidewold::Goods::GenBy;

namespace {

class GoodsTest : public ItemTest {
protected:
    // Away from the origin on x and y, so an item left at zero cannot pass for one that reached
    // its cell.
    static constexpr Vector3 kCell{2, 1, 0};

    void SetUp() override {
        ItemTest::SetUp();
        Tile("0,0", kCell);
    }

    // Compares each axis with a small tolerance, because positions that come out of a move or an
    // added offset carry float rounding.
    static void ExpectAt(Goods* goods, Vector3 where) {
        Vector3 p = goods->Position();
        EXPECT_NEAR(p.x, where.x, 1e-4f);
        EXPECT_NEAR(p.y, where.y, 1e-4f);
        EXPECT_NEAR(p.z, where.z, 1e-4f);
    }
};

TEST_F(GoodsTest, CoordBindsTheTileAndFourCellItemsStandOnTheBlockCentre) {
    // World position (1,2,0) and grid cell (3,4) differ on purpose here: mixing up Grid() and
    // GridPos() fails the checks below.
    Tidewold::GMapTile* tile = Tile("3,4", {1, 2, 0}, {3, 4});
    ProbeGoods* single = Item("BOX_A1", "3,4");
    EXPECT_EQ(single->Tile(), tile);
    EXPECT_EQ(single->Coord(), "3,4");
    EXPECT_EQ(single->Grid(), Engine::Vector2Int(3, 4));
    EXPECT_EQ(single->GridPos(), Vector3(1, 2, 0));
    ExpectAt(single, {1, 2, 0});

    auto* mine = Item<Tidewold::GsPlaceholder>("RE_A1", "3,4");
    ASSERT_TRUE(mine->IsFour());
    // A four-cell item is drawn shifted by the offset from its anchor cell, while its bound tile
    // stays the same.
    ExpectAt(mine, Vector3(1, 2, 0) + Tidewold::AssetMap::GridFourOffset);
    EXPECT_EQ(mine->GridPos(), Vector3(1, 2, 0)) << "the cell's position, also for four cells";

    // A key without a tile: the item has no cell, and a move ends where it stands.
    single->Coord("9,9");
    EXPECT_EQ(single->Tile(), nullptr);
    EXPECT_TRUE(Engine::Log::CapturedError("no tile at 9,9"));
    // No frame is stepped before the checks: without a target the move has to end inside the call,
    // or the item would stay untappable.
    single->MoveToTargetLine();
    EXPECT_EQ(single->moveEnds, 1);
    EXPECT_TRUE(ColliderOn(single));
    EXPECT_FALSE(single->isMoving());
}

TEST_F(GoodsTest, AThrowRisesByAFifthOfItsLengthWithinBoundsAndEndsOnTheCell) {
    struct Case {
        float distance;
        float rise; // above the midpoint; 0: no flight
    };
    // A fifth of the length, held between 0.3 and 1.2: length 1 gives 0.2 and is raised to 0.3, 3
    // gives 0.6, and 8 gives 1.6 and is cut to 1.2. At 0.04 the item is close enough to snap.
    for (Case c : std::vector<Case>{{0.04f, 0}, {1, 0.3f}, {3, 0.6f}, {8, 1.2f}}) {
        SCOPED_TRACE(c.distance);
        ProbeGoods* goods = Item("BOX_A1", "0,0");
        // The start differs from the cell in x alone, so the midpoint of the path lies at kCell.y
        // and the rise can be measured from there.
        goods->SetPosition(kCell - Vector3{c.distance, 0, 0});
        goods->MoveToTargetThrow();
        if (c.rise == 0) {
            ExpectAt(goods, kCell);
            EXPECT_EQ(goods->moveEnds, 1);
            StepFrames(5);
            EXPECT_EQ(goods->moveEnds, 1) << "snapped, once";
            continue;
        }
        EXPECT_TRUE(goods->isMoving());
        EXPECT_FALSE(ColliderOn(goods));
        float top = -1e9f;
        // Runs 118 steps of 1/240 s, about 0.492 s, which must still be in flight; the 0.05 s that
        // follow must contain the landing. The fine step keeps the sampled top close to the real
        // peak.
        for (float t = 0; t < 0.49f; t += 1 / 240.f) {
            Step(1 / 240.f);
            top = std::max(top, goods->Position().y);
        }
        EXPECT_NEAR(top - kCell.y, c.rise, 0.02f);
        EXPECT_EQ(goods->moveEnds, 0);
        StepSeconds(0.05f, 1 / 240.f);
        ExpectAt(goods, kCell);
        EXPECT_EQ(goods->moveEnds, 1);
        EXPECT_TRUE(ColliderOn(goods));
        EXPECT_FALSE(goods->isMoving());
    }
}

TEST_F(GoodsTest, ALineMoveTakesThreeTenthsAndSnapsWhenClose) {
    ProbeGoods* goods = Item("BOX_A1", "0,0");
    goods->SetPosition(kCell + Vector3{1, 0.5f, 0});
    goods->MoveToTargetLine();
    // 0.25 s is still inside the 0.3 s move, and the next 0.06 s bring the total to 0.31 s, just
    // past its end.
    StepSeconds(0.25f);
    EXPECT_EQ(goods->moveEnds, 0);
    EXPECT_FALSE(ColliderOn(goods));
    EXPECT_GT(Vector3::Distance(goods->Position(), kCell), 0.001f);
    StepSeconds(0.06f);
    EXPECT_EQ(goods->moveEnds, 1);
    ExpectAt(goods, kCell);
    EXPECT_TRUE(ColliderOn(goods));
    EXPECT_EQ(goods->Icon()->SortingLayerID(), Engine::SortingLayer::Goods);
    EXPECT_EQ(goods->Icon()->SortingOrder(), Tidewold::GWoldGameSortOrder::RestingOrder(kCell.y));

    // This offset is about 0.036 long, short enough to snap, so the end is counted without a step.
    goods->SetPosition(kCell + Vector3{0.03f, 0.02f, 0});
    goods->MoveToTargetLine();
    ExpectAt(goods, kCell);
    EXPECT_EQ(goods->moveEnds, 2);

    // A push during a throw takes over: the item ends its move once, where the push sends it.
    goods->SetPosition(kCell - Vector3{4, 0, 0});
    goods->MoveToTargetThrow();
    StepSeconds(0.1f);
    goods->MoveToTargetLine();
    // Long enough for both the new move and the rest of the throw. Had the throw gone on beside
    // it, the count would reach 4.
    StepSeconds(0.6f);
    EXPECT_EQ(goods->moveEnds, 3);
    ExpectAt(goods, kCell);
}

TEST_F(GoodsTest, ARestoredItemStaysAndOthersZoomWithTheColliderOffUntilTheAppearEnds) {
    struct Case {
        GenBy genBy;
        bool stay;
    };
    for (Case c : std::vector<Case>{{GenBy::Restore, true}, {GenBy::Merge, false}, {GenBy::Box, false}}) {
        SCOPED_TRACE(static_cast<int>(c.genBy));
        ProbeGoods* goods = Item("BOX_A1", "0,0", c.genBy);
        goods->AnimShowGenGen();
        auto* animator = goods->GetComponent<Engine::Animator>();
        EXPECT_EQ(animator->Controller(), c.stay ? res->animGsGenStay : res->animGsGenZoom);
        const float length = c.stay ? kStayTime : kZoomTime;
        // The begin callback is checked after one frame, unlike in the failing cases of the next
        // test, where it has run by the time the call returns.
        Step();
        EXPECT_EQ(goods->genBegins, 1);
        EXPECT_FALSE(ColliderOn(goods));
        // Stops short of the clip's end; the 0.05 s below then carry the time past it.
        StepSeconds(length - 0.04f);
        EXPECT_FALSE(ColliderOn(goods)) << "no tap before the appear ends";
        EXPECT_EQ(goods->genOvers, 0);
        StepSeconds(0.05f);
        EXPECT_EQ(goods->genOvers, 1);
        EXPECT_TRUE(ColliderOn(goods));
        EXPECT_GE(goods->statusChecks, 1);
        EXPECT_EQ(goods->Icon()->SortingOrder(), Tidewold::GWoldGameSortOrder::RestingOrder(kCell.y));
    }
    EXPECT_FALSE(Engine::Log::CapturedError(""));
}

TEST_F(GoodsTest, AnAppearThatCannotRunEndsAtOnceWithAnErrorLine) {
    // With no clip to play, nothing would later report the end, so begin and end must both run
    // within the call. Otherwise the collider would stay off for good.
    res->animGsGenZoom = nullptr;
    ProbeGoods* noClip = Item("BOX_A1", "0,0", GenBy::Merge);
    noClip->AnimShowGenGen();
    EXPECT_EQ(noClip->genBegins, 1);
    EXPECT_EQ(noClip->genOvers, 1);
    EXPECT_TRUE(ColliderOn(noClip));
    EXPECT_TRUE(Engine::Log::CapturedError("animGsGenZoom"));

    Engine::DestroyImmediate(res->GetObject());
    // Clears the earlier error, so the line matched below must come from the missing holder.
    Engine::Log::ClearCaptured();
    ProbeGoods* noHolder = Item("BOX_A1", "0,0", GenBy::Restore);
    noHolder->AnimShowGenGen();
    EXPECT_EQ(noHolder->genOvers, 1);
    EXPECT_TRUE(ColliderOn(noHolder));
    EXPECT_TRUE(Engine::Log::CapturedError("animGsGenStay"));
}

TEST_F(GoodsTest, ARemovedItemRunsNoMoveOrAppearCallbackAndASecondRemovalIsHarmless) {
    for (bool throwing : {true, false}) {
        SCOPED_TRACE(throwing ? "throw" : "appear");
        // Held through Ref, which turns null when its object is destroyed; a parked object stays
        // alive and can still be read.
        Ref<SceneObject> obj = pool->Spawn(kPooledItem, map->GetObject());
        Ref<ProbeGoods> goods = obj->GetComponent<ProbeGoods>();
        goods->OnBuild(Row("BOX_A1"), GenBy::Merge);
        goods->Coord("0,0");
        goods->SetPosition(kCell - Vector3{3, 0, 0});
        if (throwing)
            goods->MoveToTargetThrow();
        else
            goods->AnimShowGenGen();
        StepSeconds(0.2f);
        goods->DeSpawn();
        // The second call must see that the item is already removed; parking it again would log
        // the line checked after the loop.
        goods->DeSpawn();
        EXPECT_TRUE(goods->IsRemoved());
        EXPECT_FALSE(obj->ActiveSelf()) << "parked in its pool";
        const Vector3 parkedAt = goods->Position();
        StepSeconds(1);
        EXPECT_EQ(goods->moveEnds, 0);
        EXPECT_EQ(goods->genOvers, 0);
        EXPECT_EQ(goods->Position(), parkedAt) << "the flight stopped where it was";
        // An animator left running could still reach the clip's end and fire its hook on a parked
        // item.
        EXPECT_FALSE(goods->GetComponent<Engine::Animator>()->IsEnabled());
        // A direct call of the clip's hook finds it gone as well.
        goods->GetObject()->SendMessage("OnAnimGenOver");
        EXPECT_EQ(goods->genOvers, 0);
    }
    EXPECT_FALSE(Engine::Log::CapturedContains("already parked"));

    // An item outside any pool is destroyed instead.
    Ref<ProbeGoods> plain = Item("BOX_A1", "0,0");
    plain->DeSpawn();
    plain->DeSpawn();
    Step();
    EXPECT_FALSE(plain);
}

TEST_F(GoodsTest, TheSquashRestartsOnASecondCallAndCallsBackBetweenItsHalves) {
    ProbeGoods* goods = Item("BOX_A1", "0,0");
    Engine::Transform* icon = goods->Icon()->GetTransform();
    int first = 0, second = 0;
    Vector3 atCallback;
    Goods::PlayMojAnimTap(goods, [&] { ++first; });
    StepSeconds(0.05f);
    // Restarts 0.05 s into the tap's squash. Counted from here, the icon is wide and flat at 0.1
    // s, the callback is still due at 0.18 s and has run by 0.23 s, and the scale is back to 1 by
    // 0.43 s.
    Goods::PlayMojAnimAward(goods, [&] {
        ++second;
        atCallback = icon->LocalScale();
    });
    StepSeconds(0.1f);
    EXPECT_GT(icon->LocalScale().x, 1.05f);
    EXPECT_LT(icon->LocalScale().y, 0.95f);
    StepSeconds(0.08f);
    EXPECT_EQ(second, 0);
    StepSeconds(0.05f);
    EXPECT_EQ(second, 1);
    // The callback comes at the turn between the halves, when the icon is narrow and tall, not at
    // rest.
    EXPECT_NEAR(atCallback.x, 0.85f, 1e-3f);
    EXPECT_NEAR(atCallback.y, 1.15f, 1e-3f);
    StepSeconds(0.2f);
    EXPECT_EQ(icon->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(first, 0) << "the first squash was killed";
    EXPECT_EQ(second, 1);

    // Nothing calls back into an item that has left the board, even while it waits in its pool.
    auto* parked = pool->Spawn(kPooledItem, map->GetObject())->GetComponent<ProbeGoods>();
    parked->OnBuild(Row("BOX_A1"), GenBy::Map);
    int removed = 0;
    Goods::PlayMojAnimTap(parked, [&] { ++removed; });
    parked->DeSpawn();
    // Well past the 0.23 s by which a live squash has called back.
    StepSeconds(0.5f);
    EXPECT_EQ(removed, 0);
}

TEST_F(GoodsTest, TheActivityBadgeShowsOnceAtItsPlacePausesDuringAMoveAndGoesWhenAwarded) {
    ProbeGoods* goods = Item("BOX_A1", "0,0");
    goods->Icon()->SetSortingOrder(975);
    goods->AtvBadgeShow();
    goods->AtvBadgeShow();
    Ref<SceneObject> badge = goods->AtvBadge();
    ASSERT_TRUE(badge);
    int badges = 0;
    // Counts the children by name, because AtvBadge() returns one badge and would not reveal a
    // second.
    for (SceneObject* child : goods->GetObject()->Children())
        badges += child->Name() == Tidewold::MonoR::GTipHomeTips;
    EXPECT_EQ(badges, 1);
    EXPECT_EQ(badge->Parent(), goods->GetObject());
    const Vector3 at = badge->GetTransform()->Position();
    const Vector3 want = kCell + Goods::AtvBadgeOffset;
    EXPECT_NEAR(at.x, want.x, 1e-4f);
    EXPECT_NEAR(at.y, want.y, 1e-4f);
    EXPECT_NEAR(badge->GetTransform()->LocalScale().x, 0.6f, 1e-6f);
    auto* sprite = badge->GetComponentInChildren<Engine::SpriteRenderer>(true);
    EXPECT_EQ(sprite->GetSprite(), res->spAtvExp);
    EXPECT_EQ(sprite->SortingLayerID(), Engine::SortingLayer::Goods);
    EXPECT_EQ(sprite->SortingOrder(), 976);

    goods->OnTapMoveBegin();
    EXPECT_FALSE(badge->ActiveSelf());
    goods->Icon()->SetSortingOrder(990);
    goods->OnMoveEnd();
    EXPECT_TRUE(badge->ActiveSelf());
    // Reads the icon's order again instead of expecting 991, so the check holds even if ending the
    // move changes the order.
    EXPECT_EQ(sprite->SortingOrder(), goods->Icon()->SortingOrder() + 1) << "sorted again with the item";

    goods->OnAtvTargetFinish(false);
    // The item lets go of its badge at once, while the badge object is checked as gone after a
    // frame.
    EXPECT_EQ(goods->AtvBadge(), nullptr);
    Step();
    EXPECT_FALSE(badge);
    // Without a badge this call has to do nothing, and a new badge can still be shown afterwards.
    goods->OnAtvTargetFinish(false);

    goods->AtvBadgeShow();
    ASSERT_TRUE(goods->AtvBadge());
    goods->OnAtvTargetOver();
    EXPECT_EQ(goods->AtvBadge(), nullptr);
}

} // namespace
