// Picking up, dragging and dropping items by real touches on the headless board: the click rule,
// which cells take a drop, the merge preview and the joker.
#include "Scripts/Game/Touch/TouchBoard.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Templates.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Game/Touch/GFocusTile.h"
#include "Scripts/Moject/Component/GsEleMerge.h"
#include "Scripts/Moject/GsEPCrystal.h"

#include <functional>

using namespace Tidewold;
using namespace TouchTests;

namespace {

// An item that counts its clicks.
class ClickGoods : public Goods {
public:
    int clicks = 0;
    void OnTapClick() override { ++clicks; }
};

// Adds to the touch board a clickable item kind, a way to start afresh for each table row, and
// releases timed to the millisecond.
class DragTargetingTest : public TouchBoard {
protected:
    void SetUp() override {
        TouchBoard::SetUp();
        Engine::Templates::Register("TestClickMoj", [](Engine::SceneObject& o) {
            // The stock template runs first, so the object has everything an ordinary item has
            // before the counting component joins it.
            Engine::Templates::Find("Moj")->get()->operator()(o);
            o.AddComponent<ClickGoods>();
        });
    }

    static Tidewold::DesignTables ClickDesign() {
        Tidewold::DesignTables t = Design();
        DGoodsItem click = DesignRows::Row("EX_B1", DGoodsType::EX, "B", 1);
        // The row's Template is what makes Put("EX_B1") yield a ClickGoods; the static casts in
        // the click tests rely on it and on SetUp having registered that name.
        click.Template = "TestClickMoj";
        DesignRows::Append(t.XlsGoods, click);
        return t;
    }

    // A fresh board for one case of a table.
    void Rebuild(Tidewold::DesignTables t = Design()) {
        // The match, quest and targeting objects are created anew after each board, and Settle
        // lets them come to rest before a case places its items.
        BuildBoard(std::move(t));
        Engine::SceneObject::Create("GWoldGameMatch")->AddComponent<GWoldGameMatch>();
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<GWoldQuest>();
        Content::Scenes::BuildDragTargeting();
        Settle();
    }

    // Gives -1 when no press is recorded, so ReleaseAfter only makes sense while one is held.
    static int64_t PressTime() { return GTouchMoject::Ins.data ? GTouchMoject::Ins.data->time : -1; }
    // Releases the finger exactly ms after its press.
    void ReleaseAfter(Goods* item, int ms, int finger = 0) {
        // The clock is set from the recorded press time and the step adds no time, so the press
        // lasts exactly ms however many frames ran before.
        Engine::Clock::SetMillis(PressTime() + ms);
        TouchUp(finger, Finger(item->Position()));
        Step(0);
    }
};

// The rows bracket both limits: 249 ms with 4 px still clicks, while 250 ms without movement and 5
// px after only 100 ms do not. A release at 0 ms is a click as well.
TEST_F(DragTargetingTest, ClickNeedsAShortStillPressAndARefusedPressClicksNothing) {
    Rebuild(ClickDesign());
    auto* a = static_cast<ClickGoods*>(Put("EX_B1", {3, 1}));
    Settle();

    struct Case {
        int ms;
        float px;
        int clicks;
    } cases[] = {{249, 4, 1}, {250, 0, 0}, {100, 5, 0}, {0, 0, 1}};
    for (const Case& c : cases) {
        a->clicks = 0;
        const Engine::Vector2 at = Finger(a->Position());
        TouchDown(0, at);
        // Press and move each get their own zero-length frame, so they are handled separately
        // without using up any of the press time.
        Step(0);
        TouchMove(0, at + Engine::Vector2{c.px, 0});
        Step(0);
        ReleaseAfter(a, c.ms);
        EXPECT_EQ(a->clicks, c.clicks) << c.ms << " ms, " << c.px << " px";
        Settle();
    }
    EXPECT_FALSE(GTouchMoject::Ins.focus);

    // An item in its merge exit takes no press; a quick release after it clicks nothing, though the
    // press before was a click.
    a->clicks = 0;
    Press(a);
    ReleaseAfter(a, 10);
    ASSERT_EQ(a->clicks, 1);
    a->GetObject()->GetOrAddComponent<GsEleMerge>()->OnBuild(a);
    a->GetComponent<GsEleMerge>()->SetStatus(GsEleMerge::MergeStatus::Merged, a->Position());
    Engine::PointerEventData e;
    e.Position = Finger(a->Position());
    // The handlers are called directly so that the refusal is checked with no frame in between.
    GTouchMoject::Ins.OnTapDown(a->GetObject(), e);
    EXPECT_FALSE(GTouchMoject::Ins.focus);
    EXPECT_FALSE(GTouchMoject::Ins.data) << "a refused press leaves no record to click with";
    GTouchMoject::Ins.OnTapUp(a->GetObject(), e);
    // The count is still the 1 from the earlier press; a record left over from it would have made
    // this 2.
    EXPECT_EQ(a->clicks, 1);

}

// Only one item is held at a time, whichever finger acts: a second press is ignored, but any
// finger's release ends the hold.
TEST_F(DragTargetingTest, SecondFingerOnAnotherItemKeepsTheHeldPressAndItsClick) {
    Rebuild(ClickDesign());
    auto* a = static_cast<ClickGoods*>(Put("EX_B1", {3, 1}));
    auto* b = static_cast<ClickGoods*>(Put("EX_B1", {4, 1}));
    Settle();
    Press(a, 0);
    TouchDown(1, Finger(b->Position()));
    Step(0);
    EXPECT_EQ(GTouchMoject::Ins.focus.Get(), a) << "the second item is not picked up";
    // The second finger's release releases the held item, with the held press's click.
    ReleaseAfter(b, 100, 1);
    // The finger lifted over b, yet the click goes to the item that was pressed, timed from that
    // item's own press.
    EXPECT_EQ(a->clicks, 1);
    EXPECT_EQ(b->clicks, 0);
    EXPECT_FALSE(GTouchMoject::Ins.focus);
    TouchUp(0, Finger(a->Position()));
    Step(0);
    EXPECT_EQ(a->clicks, 1) << "nothing is held any more: no second click";
    EXPECT_EQ(IdAt({3, 1}), "EX_B1");
    EXPECT_EQ(IdAt({4, 1}), "EX_B1");
}

// Each row drags one item over one cell and checks the verdict, the log line, the marker's colour
// and where the item ends up.
TEST_F(DragTargetingTest, WhichCellsTakeADrop) {
    struct Case {
        const char* what;
        std::function<Goods*(DragTargetingTest&)> setUp; // places what the case needs, returns the dragged item
        Cell over;
        bool valid;
        const char* log; // the diagnostic line, "" for none
    };
    const auto ep = [](DragTargetingTest& t) { return t.At({0, 1}); };
    // The mine covers its key cell, the next y, and both again at x - 1: on 4,2 it holds 4,2, 4,3,
    // 3,2 and 3,3. Over 0,2 it would need x = -1, which is off the grid.
    const auto mine = [](DragTargetingTest& t) { return t.Put("RE_A1", {4, 2}); };
    const Case cases[] = {
        {"free cell", ep, {3, 1}, true, ""},
        {"movable occupant", ep, {1, 1}, true, ""},
        {"worker token",
         [](DragTargetingTest& t) {
             t.Put("FARMER_A1", {3, 2});
             return t.At({0, 1});
         },
         {3, 2}, false, "Item Tap False 挪动到 - false _ false"},
        {"locked island", ep, {1, 4}, false, ""},
        {"no tile", ep, {8, 8}, false, ""},
        {"four-cell mine",
         [](DragTargetingTest& t) {
             // Standing on 4,2 the mine also covers 4,3, so the hovered cell is part of it without
             // being its key.
             t.Put("RE_A1", {4, 2});
             return t.At({0, 1});
         },
         {4, 3}, false, "Item Tap False 挪动到 - 四格物品"},
        {"mine: block touches the locked island", mine, {2, 3}, false, "Item Tap False 挪动到 - 未解锁岛"},
        {"mine: block holds an immovable item",
         [](DragTargetingTest& t) {
             // A block dropped on 2,2 takes 1,2 as well, so the fixed item blocks it although the
             // hovered cell itself is free.
             t.Put("FARMER_A1", {1, 2});
             return t.Put("RE_A1", {4, 2});
         },
         {2, 2}, false, "Item Tap False 挪动到 - 固定物品"},
        {"mine: block holds a four-cell item",
         [](DragTargetingTest& t) {
             // This mine holds 2,2 and 2,3, which a block on 3,2 would need too.
             t.Put("RE_A1", {2, 2});
             return t.Put("RE_A1", {4, 2});
         },
         {3, 2}, false, ""},
        {"mine: block leaves the grid", mine, {0, 2}, false, "Item Tap False 挪动到 - 不在地图"},
        {"mine: block holds closed islet cells", mine, {4, 3}, false, "Item Tap False 挪动到 - 未解锁岛"},
        {"mine: movable singles only",
         [](DragTargetingTest& t) {
             // Both singles lie inside the block wanted at 2,2, but being movable they can make
             // way.
             t.Put("EP_B1", {1, 2});
             t.Put("EP_B1", {2, 3});
             return t.Put("RE_A1", {4, 2});
         },
         {2, 2}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        Goods* item = c.setUp(*this);
        ASSERT_NE(item, nullptr);
        Settle();
        const std::string origin = item->Coord();
        // Lines logged while the case was being set up must not count towards its expected one.
        Engine::Log::ClearCaptured();
        Press(item);
        MoveOver(item, c.over);
        EXPECT_EQ(Trigger().Valid, c.valid);
        // An empty string skips the check rather than demanding silence. A named line may appear
        // more than once, since only a minimum of one is asked.
        if (*c.log) {
            EXPECT_GE(LogCount(c.log), 1);
        }
        const Engine::Color shown = GFocusTile::Ins->mRender->GetColor();
        EXPECT_EQ(shown.r == GFocusTile::ColorValid.r && shown.g == GFocusTile::ColorValid.g, c.valid)
            << "yellow over a valid cell, red over an invalid one";
        Release(item);
        Settle();
        // Looks the item up under its own coordinate, so the map and the item must agree on where
        // it stands; a missing key compares as null.
        EXPECT_EQ(map->items.Find(item->Coord()) ? map->items.At(item->Coord()).Get() : nullptr, item)
            << "the item stands on a cell again";
        if (c.valid) {
            EXPECT_EQ(item->Coord(), Key(c.over.x, c.over.y));
        } else {
            // A refused single only has to stay off the hovered cell; the stricter return to the
            // origin is asked of four-cell items below.
            EXPECT_NE(item->Coord(), Key(c.over.x, c.over.y));
        }
        if (item->IsFour() && !c.valid) {
            EXPECT_EQ(item->Coord(), origin) << "a four-cell item goes back whole";
        }
    }
    // The last case's singles were pushed off the block onto free cells.
    for (const char* key : {"2,2", "2,3", "1,2", "1,3"})
        EXPECT_EQ(map->items.At(key)->Data().id, "RE_A1") << key;
    int singles = 0;
    for (const auto& [key, goods] : map->items)
        if (goods && goods->Data().id == "EP_B1") ++singles;
    EXPECT_EQ(singles, 2);
}

// A merge needs three equal items counting the held one, so the preview lists only the two or more
// lying on the board.
TEST_F(DragTargetingTest, MergePreviewFollowsTheHoveredGroup) {
    Goods* dragged = Put("EP_A1", {4, 1});
    Goods* lone = Put("EP_A1", {3, 3});
    Put("EP_A1", {0, 2});
    Settle();
    Press(dragged);

    // Two equal items make no preview.
    MoveOver(dragged, {3, 3});
    EXPECT_EQ(HoverKey(), "3,3");
    // The cell still takes the drop: lacking a match affects only the preview.
    EXPECT_TRUE(Trigger().Valid);
    EXPECT_TRUE(Trigger().mTipMatch.empty());
    EXPECT_FALSE(map->grids.At("3,3")->isMatch);

    // Three: the tiles blink, the items wiggle, the hovered one first.
    MoveOver(dragged, {0, 1});
    EXPECT_EQ(Trigger().mTipMatch, (std::vector<std::string>{"0,1", "0,2"}));
    for (const char* key : {"0,1", "0,2"}) {
        EXPECT_TRUE(map->grids.At(key)->isMatch) << key;
        EXPECT_EQ(map->items.At(key)->GetComponent<GsEleMerge>()->Status(), GsEleMerge::MergeStatus::MergeTipY)
            << key;
    }

    // Within the group the hovered item goes first.
    MoveOver(dragged, {0, 2});
    EXPECT_EQ(Trigger().mTipMatch, (std::vector<std::string>{"0,2", "0,1"}));

    // Onto another group: the old one lets go, the new one shows.
    Put("EP_A1", {3, 2});
    // The new item was added in mid-drag beside 3,3, so the same cell that gave no preview earlier
    // now completes a group of three.
    MoveOver(dragged, {3, 3});
    EXPECT_EQ(Trigger().mTipMatch, (std::vector<std::string>{"3,3", "3,2"}));
    for (const char* key : {"0,1", "0,2"}) {
        EXPECT_FALSE(map->grids.At(key)->isMatch) << key;
        EXPECT_NE(map->items.At(key)->GetComponent<GsEleMerge>()->Status(), GsEleMerge::MergeStatus::MergeTipY)
            << key;
    }
    EXPECT_EQ(lone->GetComponent<GsEleMerge>()->Status(), GsEleMerge::MergeStatus::MergeTipY);
    Release(dragged);
    Settle();
    EXPECT_EQ(IdAt({3, 3}), "EP_A2") << "released over the new group, it merges with it";
    EXPECT_EQ(IdAt({0, 1}), "EP_A1");
    EXPECT_EQ(IdAt({0, 2}), "EP_A1");
}

// While hovering, the joker takes on the group's goods as its substitute, and the drop then merges
// as if it were one of them: joker plus two EP_A1 give one EP_A2.
TEST_F(DragTargetingTest, JokerPreviewsWithAnyGroupAndMergesAsIt) {
    auto* joker = dynamic_cast<GsEPCrystal*>(Put("EP_D3", {4, 1}));
    ASSERT_NE(joker, nullptr);
    Put("EP_A1", {0, 2});
    Settle();
    Press(joker);
    MoveOver(joker, {0, 1});
    EXPECT_EQ(Trigger().mTipMatch, (std::vector<std::string>{"0,1", "0,2"}));
    ASSERT_NE(joker->substitute, nullptr);
    EXPECT_EQ(joker->substitute->id, "EP_A1");
    // The merge may destroy the joker, so a tracking reference is taken before the release; the
    // raw pointer could not be tested afterwards.
    Engine::Ref<Goods> gone(joker);
    Release(joker);
    Settle();
    EXPECT_EQ(IdAt({0, 1}), "EP_A2");
    EXPECT_TRUE(IsFree({0, 2}));
    EXPECT_TRUE(IsFree({4, 1})) << "the joker's own cell is free again";
    EXPECT_TRUE(!gone || gone->IsRemoved()) << "the joker is used up";
}

// Neighbouring cells' boxes overlap: a finger can cross from one diamond into the next while the
// trigger keeps touching the same two boxes. The hovered cell still follows it.
TEST_F(DragTargetingTest, HoverFollowsTheFingerAcrossASharedEdge) {
    Goods* ep = At({0, 1});
    Press(ep);
    MoveOver(ep, {3, 1});
    ASSERT_EQ(HoverKey(), "3,1");
    const Engine::Vector3 a = Spot({3, 1}, false), b = Spot({3, 2}, false);
    // At 0.4 of the way the point is still on the 3,1 side, at 0.6 it has crossed to 3,2.
    for (float f : {0.4f, 0.6f}) {
        TouchMove(0, Finger(a + (b - a) * f));
        // The trigger needs frames to follow the finger and to receive its contacts before the
        // hover is read.
        StepFrames(3);
    }
    EXPECT_EQ(HoverKey(), "3,2");
    Release(ep);
    Settle();
    // The drop lands on the hovered cell, so a stale hover would have left the item on 3,1.
    EXPECT_EQ(ep->Coord(), "3,2");
}

} // namespace
