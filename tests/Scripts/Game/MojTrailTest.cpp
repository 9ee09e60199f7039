/*
 * Checks the trail that follows a thrown item, from the throw until the trail goes back to its
 * pool. The fixture adds a trail pool and a TrailMgr to the merge board. The tests then throw
 * items, step frames and read the trails found under the manager's object. They compare position,
 * sorting order and strip points with the item, and one test compares rendered pixels. Timing
 * matters throughout, because each wait is measured against MojTrail::Life or the length of a
 * flight.
 */
#include "Scripts/Game/MergeBoard.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TrailRenderer.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Runtime/ObjPool/MonoPoolTag.h"
#include "Scripts/Active/Airship.h"
#include "Scripts/Active/Lantern.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/MojTrail.h"
#include "Scripts/Game/TrailMgr.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Pools/MonoR.h"

#include <SDL2/SDL.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace Tidewold;
using Cell = Engine::Vector2Int;

namespace {

class MojTrailTest : public TestSupport::MergeBoard {
protected:
    TrailMgr* mgr = nullptr;

    // The base set-up has to run first, because the trail holder is parented to the pool object.
    // The closing Step gives the manager a frame before a test throws.
    void SetUp() override {
        MergeBoard::SetUp();
        // The trails' pool, as the game scene's pool manager has it.
        Engine::SceneObject* holder = Engine::SceneObject::Create(MonoR::MojTrail, pool->GetObject());
        holder->SetActive(false);
        auto trails = std::make_shared<Kelvo::MonoPoolItem>();
        trails->Init(MonoR::MojTrail, holder);
        pool->items.Put(MonoR::MojTrail, trails);
        mgr = Engine::SceneObject::Create("TrailMgr")->AddComponent<TrailMgr>();
        Step();
    }

    // Builds an EP_A1 that flies from the `from` cell to the `to` cell. Both must be cells of the
    // board.
    Goods* Throw(Cell to, Cell from = {0, 0}) {
        return GWoldGameAR::BuildMojectArc(Goods::GenBy::Box, RowOf("EP_A1"), Key(to.x, to.y),
                                           map->grids.At(Key(from.x, from.y)).Get(), "{}");
    }

    // The trails out of the pool, in the order they were spawned.
    std::vector<MojTrail*> Trails() const {
        // Reads the manager's children in child order, so trails[i] can be paired with the i-th
        // throw. Inactive children are skipped.
        std::vector<MojTrail*> out;
        Engine::SceneObject* o = mgr->GetObject();
        for (int i = 0; i < o->ChildCount(); ++i)
            if (auto* t = o->Child(i)->GetComponent<MojTrail>(); t && o->Child(i)->ActiveSelf()) out.push_back(t);
        return out;
    }

    // Tests ActiveSelf because a child of the inactive holder is out of the active hierarchy
    // whatever its own flag says. The trail must carry a MonoPoolTag.
    static bool Parked(MojTrail* t) {
        return t->GetObject()->GetComponent<Kelvo::MonoPoolTag>()->parked && !t->GetObject()->ActiveSelf();
    }
};

TEST_F(MojTrailTest, EachThrownItemHasATrailBelowItThatIsParkedAfterASecond) {
    Goods* items[] = {Throw({3, 2}), Throw({6, 3})};
    ASSERT_NE(items[0], nullptr);
    ASSERT_NE(items[1], nullptr);
    const std::vector<MojTrail*> trails = Trails();
    ASSERT_EQ(trails.size(), 2u);

    // Collected over the whole run, since the icon has its throw order and its resting order in
    // different frames.
    bool flying[2] = {}, landed[2] = {}, drawn[2] = {};
    // Stops two frames short of Life, so the trail must still be active at each check. The four
    // frames stepped after the loop then end about two frames past Life.
    for (float t = 0; t < MojTrail::Life - 2 * kFrame; t += kFrame) {
        Step();
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            MojTrail* trail = trails[static_cast<size_t>(i)];
            ASSERT_TRUE(trail->GetObject()->ActiveInHierarchy()) << "at " << t;
            EXPECT_EQ(trail->goods.Get(), items[i]);
            EXPECT_EQ(trail->GetTransform()->Position(), items[i]->Position()) << "at " << t;
            const int icon = items[i]->Icon()->SortingOrder();
            EXPECT_EQ(trail->mTrail->SortingOrder(), icon - 1) << "at " << t;
            EXPECT_EQ(trail->mTrail->SortingLayerID(), Engine::SortingLayer::Goods);
            flying[i] = flying[i] || icon == GWoldGameSortOrder::OrderThrow;
            landed[i] = landed[i] || icon == GWoldGameSortOrder::RestingOrder(items[i]->Position().y);
            drawn[i] = drawn[i] || trail->mTrail->PositionCount() > 2;
        }
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(flying[i]) << i << ": seen at 32766 under the flying item";
        EXPECT_TRUE(landed[i]) << i << ": seen under the resting item";
        EXPECT_TRUE(drawn[i]) << i;
    }
    StepFrames(4);
    for (MojTrail* trail : trails)
        EXPECT_TRUE(Parked(trail));
    EXPECT_TRUE(Trails().empty());
}

TEST_F(MojTrailTest, TheTrailShowsBehindAFlyingItem) {
    Goods* item = Throw({6, 3});
    ASSERT_EQ(Trails().size(), 1u);
    Engine::TrailRenderer* strip = Trails()[0]->mTrail.Get();
    StepSeconds(0.25f);
    ASSERT_EQ(item->Icon()->SortingOrder(), GWoldGameSortOrder::OrderThrow);
    // With at least 7 points, the index count / 3 used below is 2 or more and inside the strip.
    ASSERT_GT(strip->PositionCount(), 6);
    ASSERT_TRUE(Engine::Screenshot::Capture(ArtefactPath("trail-behind-thrown-item.png")));

    // Well behind the item, clear of its icon: the strip changes what is seen there.
    const Engine::Vector3 behind = strip->Points()[static_cast<size_t>(strip->PositionCount() / 3)].Position;
    ASSERT_GT(Engine::Vector3::Distance(behind, item->Position()), 1.f);
    const Engine::Vector2 at = WorldToScreen(behind);
    auto pixel = [&](SDL_Surface* s) {
        // Screen y counts up from the bottom while surface rows count down from the top. With a
        // height of 720, y = 100 is read from row 619.
        const int x = static_cast<int>(at.x), y = s->h - 1 - static_cast<int>(at.y);
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    SDL_Surface* with = Engine::Screenshot::Render();
    // No frame is stepped between the two renders, so the strip is the only thing that changes.
    strip->SetEnabled(false);
    SDL_Surface* without = Engine::Screenshot::Render();
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);
    const auto a = pixel(with), b = pixel(without);
    // Sums the differences of the three channels: (100,80,60) against (112,92,70) gives 34 and
    // passes.
    EXPECT_GT(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]), 30)
        << "(" << a[0] << "," << a[1] << "," << a[2] << ") against (" << b[0] << "," << b[1] << "," << b[2] << ")";
    SDL_FreeSurface(with);
    SDL_FreeSurface(without);
}

TEST_F(MojTrailTest, AnItemMergedAwayInFlightLeavesItsTrailBehindUntilItIsParked) {
    Goods* thrown = Throw({3, 2});
    Put("EP_A1", {4, 2});
    ASSERT_EQ(Trails().size(), 1u);
    MojTrail* trail = Trails()[0];
    StepSeconds(0.4f);
    ASSERT_TRUE(thrown->isMoving() || thrown->Position() != map->grids.At(Key(3, 2))->Position())
        << "still in flight";

    int toNum = 0;
    Goods* focus = Lifted("EP_A1", {9, 0});
    // Key (3,2) is the cell the thrown item is still flying to, so the merge takes it before it
    // lands. The lifted item is the third EP_A1.
    ASSERT_TRUE(match->Quillon(focus, RowOf("EP_A1"), RowOf("EP_A2"), {Key(3, 2), Key(4, 2)}, toNum));
    StepSeconds(0.5f);
    EXPECT_FALSE(trail->goods) << "the item is gone";
    ASSERT_TRUE(trail->GetObject()->ActiveSelf()) << "the trail waits for its time";
    const Engine::Vector3 left = trail->GetTransform()->Position();
    Step();
    EXPECT_EQ(trail->GetTransform()->Position(), left);
    // The waits come to 0.4 + 0.5 + 0.1 s plus three frames, just over one second since the throw.
    StepSeconds(0.1f + 2 * kFrame);
    EXPECT_TRUE(Parked(trail));

    // Taken again for the next throw: a fresh strip at the new item.
    Goods* next = Throw({6, 4});
    // The same pointer shows that the parked trail was reused. A single point after one frame
    // shows that the old strip was cleared and does not stretch across to the new item.
    ASSERT_EQ(Trails(), std::vector<MojTrail*>{trail});
    Step();
    ASSERT_EQ(trail->mTrail->PositionCount(), 1);
    EXPECT_EQ(trail->mTrail->Points()[0].Position, next->Position());
}

TEST_F(MojTrailTest, OnlyThrowsHeardWhileTheManagerIsEnabledGetTrails) {
    auto* ship = Engine::SceneObject::Create("Ship")->AddComponent<Airship>();
    auto* lantern = Engine::SceneObject::Create("Lantern")->AddComponent<Lantern>();
    struct Case {
        const char* name;
        bool enabled;
        // A callable, so that the item is delivered inside the loop, after the manager has been
        // switched on or off for that case.
        std::function<Goods*()> deliver;
        size_t trails;
    };
    const Case cases[] = {
        {"a lantern's drop", true, [&] { return GWoldGameAR::BuildItemByLantern(lantern, "EP_A1", Key(2, 2)); }, 0},
        {"the airship's cargo", true, [&] { return GWoldGameAR::BuildItemByAirship(ship, Key(3, 3), RowOf("EP_A1")); }, 1},
        {"a throw with the manager off", false, [&] { return Throw({4, 4}); }, 0},
        {"a throw with it on again", true, [&] { return Throw({5, 4}); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mgr->SetEnabled(c.enabled);
        ASSERT_NE(c.deliver(), nullptr);
        Step();
        EXPECT_EQ(Trails().size(), c.trails);
        // Outlasts any trail of this case, so the next count starts from none.
        StepSeconds(MojTrail::Life + 2 * kFrame);
    }
}

} // namespace
