// The reward bubble and the guide arrow over items: where they bob, when the bubble is open, its
// badge, its tap, and what the item's removal takes with it.
#include "TipBoard.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/UI/Image.h"
#include "Runtime/UI/ToggleImage.h"
#include "Scripts/Game/Tooltip/GTipGACountMap.h"
#include "Scripts/Game/Tooltip/GTipHoverArrow.h"
#include "Scripts/Game/Tooltip/GTipHoverRwd.h"

#include <string>
#include <vector>

using namespace Tidewold;

namespace {

// The tests place an item, show its bubble or arrow through the item's own calls and step the
// clock to see where the tip stands. Positions are measured from the item's x and its Top().
// Whether a bubble is open depends on the number of entries in map->empties, which the tests
// change by hand. Bubble and arrow are parked after use and can still be looked at, while the
// count bar is destroyed.
class GTipHoverRwdTest : public TipBoard {
protected:
    static Engine::SpritePtr Sprite(const char* name) { return Engine::SpriteLibrary::Get(name); }
    // Null when the item has no tip or one of another kind, so the callers assert on the result
    // before using it.
    static GTipHoverRwd* Bubble(Goods* g) { return dynamic_cast<GTipHoverRwd*>(g->HoverAward()); }
    // Frames end a little off the leg's ends: within one frame of motion.
    static void ExpectNear(Engine::Vector3 a, Engine::Vector3 b, const std::string& what, float within = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, within) << what;
        EXPECT_NEAR(a.y, b.y, within) << what;
    }
    // A frame here is 0.05 s. The arrow moves 0.2 units in 0.8 s, or 0.0125 a frame, and the
    // bubble 0.005, so both fit in this limit.
    static constexpr float kFrameMotion = 0.015f;
    // Where the tip stands after `seconds` more of bobbing.
    Engine::Vector3 After(Engine::Component* tip, float seconds) {
        StepSeconds(seconds, 0.05f);
        return tip->GetTransform()->Position();
    }
};

TEST_F(GTipHoverRwdTest, BubbleAndArrowBobBetweenTheirPointsInLinearLegs) {
    HoverKind* item = Place(kFree);
    ASSERT_TRUE(item);
    item->arrowOk = true;
    const Engine::Vector3 at = item->Position();
    const float top = Top(item);

    // Without a bubble the arrow stands over the item, 0.2 units in 0.8 s legs.
    item->HoverArrowShow();
    GTipHoverArrow* arrow = item->HoverArrow();
    ASSERT_TRUE(arrow);
    ExpectNear(arrow->GetTransform()->Position(), {at.x, top + 0.32f, 0}, "arrow start");
    ExpectNear(arrow->mRender->GetTransform()->Position(), arrow->GetTransform()->Position(),
               "over an item the picture stands on the point it bobs about");
    // Half a leg of 0.8 s lifts the arrow by half of 0.2, from 0.32 to 0.42 over the top; the next
    // 0.4 s end the leg at 0.52, and 0.4 s more bring it back to 0.42.
    ExpectNear(After(arrow, 0.4f), {at.x, top + 0.42f, 0}, "arrow mid-leg", kFrameMotion);
    ExpectNear(After(arrow, 0.4f), {at.x, top + 0.52f, 0}, "arrow up", kFrameMotion);
    ExpectNear(After(arrow, 0.4f), {at.x, top + 0.42f, 0}, "arrow on its way down", kFrameMotion);
    // Put away first, so that the next HoverArrowShow has to choose the arrow's place again, now
    // with a bubble there.
    item->HoverArrowHide();

    // The bubble bobs 0.1 units in 1 s legs; an arrow shown then tilts and stands beside it.
    item->HoverAwardShow(Sprite("EP_A1"), 0, nullptr);
    GTipHoverRwd* bubble = Bubble(item);
    ASSERT_TRUE(bubble);
    ExpectNear(bubble->GetTransform()->Position(), {at.x, top, 0}, "bubble start");
    ExpectNear(After(bubble, 0.5f), {at.x, top + 0.05f, 0}, "bubble mid-leg", kFrameMotion);
    ExpectNear(After(bubble, 0.5f), {at.x, top + 0.1f, 0}, "bubble up", kFrameMotion);

    // The bubble stands at top + 0.1 by now, yet the arrow's two points are still measured from
    // the item's top and not from the bubble's place at this moment.
    item->HoverArrowShow();
    arrow = item->HoverArrow();
    ASSERT_TRUE(arrow);
    EXPECT_NEAR(arrow->GetTransform()->LocalRotationZ(), -45, 1e-3f);
    // The two points differ by 0.1 in both x and y, so the tilted arrow bobs along a diagonal.
    ExpectNear(arrow->targetUp, {at.x + 0.75f, top + 0.38f, 0}, "tilted arrow up");
    ExpectNear(arrow->targetDown, {at.x + 0.65f, top + 0.28f, 0}, "tilted arrow down");
    ExpectNear(arrow->GetTransform()->Position(), arrow->targetDown, "tilted arrow start");
}

TEST_F(GTipHoverRwdTest, TheBubbleIsOpenOnlyWhileTheBoardHasTheCellsItsRewardNeeds) {
    HoverKind* item = Place(kFree);
    ASSERT_TRUE(item);
    const int free = static_cast<int>(map->empties.Size());
    ASSERT_GT(free, 0);
    // One cell more than the board has free, so the bubble must start closed.
    item->HoverAwardShow(Sprite("EP_A1"), free + 1, nullptr);
    GTipHoverRwd* bubble = Bubble(item);
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->toggle->isOn()) << free << " free cells for " << free + 1;
    EXPECT_TRUE(bubble->closedMark->ActiveSelf());

    // A cell frees up: the board says so and the bubble opens.
    map->empties.Put("extra", 1);
    // The new cell is announced by hand; the bubble must count again on this event, without
    // another Show.
    EvIsland::Ins().OnTileEmptyChange.Raise();
    EXPECT_TRUE(bubble->toggle->isOn());
    EXPECT_FALSE(bubble->closedMark->ActiveSelf());

    // Rewards that need no cell are always open.
    map->empties.Clear();
    for (int count : {0, -1}) {
        // Show is called on the bubble itself, because HoverAwardShow on an item that already has
        // one changes only the badge and would leave the old count.
        bubble->Show(item, Sprite("EP_A1"), count, nullptr);
        EXPECT_TRUE(bubble->toggle->isOn()) << count;
    }

    // Tapping it is tapping the item; not once the item has gone.
    bubble->OnClick();
    EXPECT_EQ(item->taps, 1);
    // After this the bubble must have let go of the item: the second click leaves taps at 1.
    item->DeSpawn();
    bubble->OnClick();
    EXPECT_EQ(item->taps, 1);
}

TEST_F(GTipHoverRwdTest, ASecondShowChangesOnlyTheBadgeWhoseAnimationIsSwitchedApart) {
    HoverKind* item = Place(kFree);
    ASSERT_TRUE(item);
    item->HoverAwardShow(Sprite("EP_A1"), 1, Sprite("badge_tick"));
    GTipHoverRwd* bubble = Bubble(item);
    ASSERT_TRUE(bubble);
    auto* anim = bubble->badge->GetObject()->GetComponent<Engine::Animator>();
    EXPECT_TRUE(bubble->badge->GetObject()->ActiveSelf());
    EXPECT_EQ(bubble->badge->GetSprite()->Name(), "badge_tick");
    EXPECT_FALSE(anim->IsEnabled()) << "a badge does not move unless asked";
    bubble->SetBadgeAnim(true);
    EXPECT_TRUE(anim->IsEnabled());
    // Stands for an animation stopped in mid-swing. Switching it off must also set the badge
    // straight, or it would stay tilted at 10 degrees.
    bubble->badge->GetTransform()->SetLocalRotationZ(10);
    bubble->SetBadgeAnim(false);
    EXPECT_FALSE(anim->IsEnabled());
    EXPECT_EQ(bubble->badge->GetTransform()->LocalRotationZ(), 0);

    // Another picture, a count of 5 and no badge are passed. The same bubble comes back and only
    // the badge follows, here by being hidden.
    EXPECT_EQ(item->HoverAwardShow(Sprite("PRODUCT_A1"), 5, nullptr), bubble);
    EXPECT_FALSE(bubble->badge->GetObject()->ActiveSelf());
    EXPECT_EQ(bubble->icon->GetSprite()->Name(), "EP_A1") << "picture and count stay";
    EXPECT_EQ(bubble->count, 1);
}

TEST_F(GTipHoverRwdTest, TheArrowShowsOnlyWhereAllowedAndParksAMomentAfterHiding) {
    HoverKind* item = Place(kFree);
    ASSERT_TRUE(item);
    item->HoverArrowShow();
    EXPECT_EQ(item->HoverArrow(), nullptr) << "the kind does not allow it";
    item->arrowOk = true;
    item->HoverArrowShow();
    GTipHoverArrow* arrow = item->HoverArrow();
    ASSERT_TRUE(arrow);
    item->HoverArrowShow();
    EXPECT_EQ(item->HoverArrow(), arrow) << "shown twice: one arrow";

    item->HoverArrowHide();
    // The item lets go of the arrow at once, while the arrow's object plays on by itself. The two
    // checks below put the end of its exit between 0.25 and 0.35 s.
    EXPECT_EQ(item->HoverArrow(), nullptr);
    StepSeconds(0.25f);
    EXPECT_FALSE(Parked(arrow->GetObject())) << "its exit still plays";
    StepSeconds(0.1f);
    EXPECT_TRUE(Parked(arrow->GetObject()));
}

TEST_F(GTipHoverRwdTest, AnItemLeavingTheBoardTakesItsBubbleArrowAndCountBar) {
    HoverKind* item = Place(kFree);
    ASSERT_TRUE(item);
    item->arrowOk = true;
    item->HoverAwardShow(Sprite("EP_A1"), 0, nullptr);
    item->HoverArrowShow();
    item->GACountShow(3, 2);
    // The objects are fetched before the item leaves, since it can no longer be asked for them
    // afterwards. The bar is held by a Ref because it is destroyed, not parked.
    Engine::SceneObject* bubble = Bubble(item)->GetObject();
    Engine::SceneObject* arrow = item->HoverArrow()->GetObject();
    Engine::Ref<GTipGACountMap> bar(item->GACount());
    ASSERT_TRUE(bar);

    item->DeSpawn();
    // The bubble is parked within the call; the arrow first plays its exit and needs the 0.35 s
    // below.
    EXPECT_TRUE(Parked(bubble));
    StepSeconds(0.35f);
    EXPECT_TRUE(Parked(arrow));
    EXPECT_FALSE(bar);
}

} // namespace
