// The hold-to-magnet gesture by real touches on the headless board: when it fires, what it pulls
// where, the magnet time it spends, and the shop offered without magnet time.
#include "Scripts/Game/Touch/TouchBoard.h"

#include "Content/Scenes/GameHud.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Templates.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Text.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Runtime/View/Activity.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Active/AtvMagnetMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/Market/MktMagnetDlg.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Game/Touch/GTouchZoom.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Pools/MonoR.h"
#include "Scripts/Quest/GWoldGuide.h"
#include "Support/Occupancy.h"

#include <map>

using namespace Tidewold;
using namespace TouchTests;

namespace {

// An item whose mobility a case sets: an equal item that cannot move just now stands for an NPC
// fragment waiting for its conversion.
class HoldGoods : public Goods {
public:
    bool still = false;
    bool CanMove() override { return !still; }
};

struct HudActivity : Kelvo::Activity {};

class MagnetHoldTest : public TouchBoard {
protected:
    static constexpr const char* kEqual = "EX_M1";

    void SetUp() override {
        TouchBoard::SetUp();
        Engine::Templates::Register("TestHoldMoj", [](Engine::SceneObject& o) {
            Engine::Templates::Find("Moj")->get()->operator()(o);
            o.AddComponent<HoldGoods>();
        });
        Rebuild();
    }

    // A fresh board with the HUD (magnet widget, dialog layer), at level 5 with 900 s of magnet.
    void Rebuild() {
        Tidewold::DesignTables t = Design();
        DGoodsItem row = DesignRows::Row(kEqual, DGoodsType::EX, "M", 1);
        row.Template = "TestHoldMoj";
        DesignRows::Append(t.XlsGoods, row);
        BuildBoard(std::move(t));
        Engine::SceneObject::Create("GWoldGameMatch")->AddComponent<GWoldGameMatch>();
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<GWoldQuest>();
        Content::Scenes::BuildDragTargeting();
        // Its frame step runs the hold check after the pinch.
        Engine::SceneObject::Create("GTouchZoom")->AddComponent<GTouchZoom>();
        auto* act = Engine::SceneObject::Create("Act")->AddComponent<HudActivity>();
        Content::Scenes::BuildGameHud(nullptr, act);
        OwnMapMajor::Ins().Profile.Level = 5;
        OwnMapMajor::Ins().Active.Magnet = 900;
        Settle();
        EvIsland::Ins().OnMapLoaded.Raise();
        ASSERT_TRUE(Magnet().IsEffective());
    }

public:
    static AtvMagnetMgr& Magnet() { return *AtvMagnetMgr::Ins.Get(); }

    HoldGoods* PutHold(Cell c, bool still = false) {
        auto* g = static_cast<HoldGoods*>(Put(kEqual, c));
        g->still = still;
        return g;
    }

    // The device clock ms after the press, then one frame.
    void HoldUntil(int ms) {
        Engine::Clock::SetMillis(GTouchMoject::Ins.data->time + ms);
        Step(0);
    }
    void ReleaseHeld(Goods* item) {
        TouchUp(0, Finger(item->Position()));
        Step();
    }

    std::map<std::string, Goods*> Board() const {
        std::map<std::string, Goods*> out;
        for (const auto& [key, g] : map->items)
            out[key] = g.Get();
        return out;
    }

    int ActiveMagnetEffects() const {
        int n = 0;
        for (Engine::SceneObject* o : Engine::SceneManager::ActiveScene()->GetRootObjects())
            if (o->ActiveSelf() && pool->items.At(MonoR::Magnet)->Owns(o)) ++n;
        return n;
    }

    static MktMagnetDlg* Shop() { return Kelvo::UIDlgMgr::GetDlg<MktMagnetDlg>(); }
};

TEST_F(MagnetHoldTest, AStillHoldPullsTheEqualItemsOntoTheNearestCells) {
    // Held at (3,2). Free: (4,2) one step away and the diagonal (2,3) two steps away. Equal items:
    // m1 (1,3) and m2 (1,2, two straight steps) movable, one already on the kept diagonal (4,3), and
    // one at (0,2) that cannot move just now.
    for (Cell c : {Cell{2, 2}, Cell{3, 1}, Cell{3, 3}, Cell{4, 1}})
        Put("EP_D2", c);
    HoldGoods* held = PutHold({3, 2});
    HoldGoods* m1 = PutHold({1, 3});
    HoldGoods* m2 = PutHold({1, 2});
    HoldGoods* kept = PutHold({4, 3});
    HoldGoods* still = PutHold({0, 2}, true);
    Settle();
    ASSERT_TRUE(IsFree({4, 2}) && IsFree({2, 3}));
    const auto before = Board();

    Press(held);
    HoldUntil(888);
    EXPECT_EQ(Board(), before) << "nothing before 889 ms";
    EXPECT_FALSE(GTouchMoject::Ins.isTapHangTip);
    EXPECT_FALSE(Magnet().isFuncActive);
    EXPECT_EQ(ActiveMagnetEffects(), 0);

    HoldUntil(889);
    EXPECT_TRUE(GTouchMoject::Ins.isTapHangTip);
    EXPECT_TRUE(Magnet().isFuncActive);
    EXPECT_EQ(GTouchMoject::Ins.focus.Get(), nullptr);
    EXPECT_EQ(ActiveMagnetEffects(), 1);
    // The nearest cell to the first equal item in board order, the diagonal before the straight one.
    EXPECT_EQ(m1->Coord(), Key(4, 2));
    EXPECT_EQ(m2->Coord(), Key(2, 3));
    EXPECT_EQ(kept->Coord(), Key(4, 3));
    EXPECT_EQ(still->Coord(), Key(0, 2)) << "an item that cannot move stays";
    EXPECT_EQ(held->Coord(), Key(3, 2));
    EXPECT_TRUE(IsFree({1, 3}) && IsFree({1, 2}));
    EXPECT_EQ(TestSupport::OccupancyFaults(*map), std::vector<std::string>{});

    // The rest of the press does nothing; the pulled items fly onto their cells.
    TouchMove(0, Finger(held->Position()) + Engine::Vector2{40, 0});
    Step();
    ReleaseHeld(held);
    Settle();
    EXPECT_EQ(held->Coord(), Key(3, 2));
    EXPECT_LT((m1->Position() - m1->Tile()->Position()).Magnitude(), 0.01f);
    EXPECT_LT((m2->Position() - m2->Tile()->Position()).Magnitude(), 0.01f);
    EXPECT_EQ(TestSupport::OccupancyFaults(*map), std::vector<std::string>{});

    // The magnet runs for one block of 180 s and stops at 720.
    for (int i = 0; i < 800; ++i)
        Step(0.25f);
    EXPECT_EQ(OwnMapMajor::Ins().Active.Magnet, 720);
    EXPECT_FALSE(Magnet().isFuncActive);
    EXPECT_EQ(Magnet().lblTimer->GetText(), "12:00");
}

TEST_F(MagnetHoldTest, TheHoldStaysOffUnlessEveryConditionHolds) {
    enum class Kind { Plain, Level4, Moved4, Moved5, TwoFingers, CannotMove, FourCells, Mask };
    const struct Case {
        const char* name;
        Kind kind;
        bool fires;
    } cases[] = {
        {"level 5, still", Kind::Plain, true},    {"level 4", Kind::Level4, false},
        {"moved 4 px", Kind::Moved4, true},       {"moved 5 px", Kind::Moved5, false},
        {"two fingers", Kind::TwoFingers, false}, {"cannot move", Kind::CannotMove, false},
        {"four cells", Kind::FourCells, false},   {"tutorial mask", Kind::Mask, false},
    };
    const Engine::Vector2 sea = WorldToScreen({0, -6, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        if (c.kind == Kind::Level4) OwnMapMajor::Ins().Profile.Level = 4;
        if (c.kind == Kind::Mask) GWoldGuide::Ins->isInGuide = true;
        Goods* item =
            c.kind == Kind::FourCells ? Put("RE_A1", {4, 2}) : PutHold({3, 2}, c.kind == Kind::CannotMove);
        // An equal item for a pull to take.
        Goods* other = PutHold({0, 2});
        Settle();
        const std::string from = other->Coord();
        Press(item);
        if (c.kind == Kind::Moved4 || c.kind == Kind::Moved5) {
            TouchMove(0, Finger(item->Position()) + Engine::Vector2{c.kind == Kind::Moved4 ? 4.f : 5.f, 0});
            Step(0);
        }
        if (c.kind == Kind::TwoFingers) {
            TouchDown(1, sea);
            Step(0);
        }
        HoldUntil(2000);
        EXPECT_EQ(GTouchMoject::Ins.isTapHangTip, c.fires);
        EXPECT_EQ(Magnet().isFuncActive, c.fires);
        EXPECT_EQ(ActiveMagnetEffects(), c.fires ? 1 : 0);
        EXPECT_EQ(other->Coord() != from, c.fires);
        if (c.kind == Kind::TwoFingers) TouchUp(1, sea);
        ReleaseHeld(item);
        Settle();
        GWoldGuide::Ins->isInGuide = false;
    }
}

TEST_F(MagnetHoldTest, WithoutMagnetTimeHoldsOfferTheShopOnTheFirstTwoThenEverySixth) {
    OwnMapMajor::Ins().Active.Magnet = 0;
    HoldGoods* held = PutHold({3, 2});
    HoldGoods* other = PutHold({0, 2});
    Settle();
    std::vector<int> offered;
    for (int hold = 1; hold <= 14; ++hold) {
        Press(held);
        HoldUntil(889);
        ASSERT_TRUE(GTouchMoject::Ins.isTapHangTip) << hold;
        if (Shop() && Shop()->IsShowing()) {
            offered.push_back(hold);
            Shop()->Dismiss();
        }
        ReleaseHeld(held);
        Settle();
        ASSERT_FALSE(Shop()->GetObject()->ActiveSelf()) << hold;
    }
    EXPECT_EQ(offered, (std::vector<int>{1, 2, 8, 14}));
    EXPECT_EQ(other->Coord(), Key(0, 2)) << "no pull without magnet time";
    EXPECT_TRUE(Magnet().isFuncActive) << "marked as used all the same";
    EXPECT_EQ(OwnMapMajor::Ins().Active.Magnet, 0);
}

TEST_F(MagnetHoldTest, CellsCompareByStepsThenByHowDiagonalTheyAre) {
    HoldGoods* held = PutHold({2, 2});
    Settle();
    Press(held);
    struct Case {
        Cell lh, rh;
        int sign; // of CompareByTiles(lh, rh)
    } cases[] = {
        {{3, 2}, {3, 3}, -1},                       // one step before two
        {{3, 3}, {4, 2}, -1},                       // two steps: the diagonal first
        {{4, 2}, {3, 3}, +1}, {{1, 2}, {3, 2}, 0},  // equally near, equally diagonal
        {{1, 1}, {3, 3}, 0},  {{0, 2}, {1, 3}, +1}, // (2, 0) after (1, 1)
        {{1, 3}, {4, 3}, -1},                       // two steps before three
    };
    for (const Case& c : cases) {
        const int r = GTouchMoject::Ins.CompareByTiles(map->grids.At(Key(c.lh.x, c.lh.y)).Get(),
                                                       map->grids.At(Key(c.rh.x, c.rh.y)).Get());
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.lh.x << "," << c.lh.y << " vs " << c.rh.x << "," << c.rh.y;
    }
    ReleaseHeld(held);
}

} // namespace
