#include "UiFixture.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ScrollRect.h"

using namespace Engine;

namespace {

// A 300 x 300 view at the screen centre over a 300 x 1000 list whose top starts at the view's top
// (screen y 790); a button sits 50 below the top of the list (screen y 740).
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* view = Ui("View", Root(), {0, 0}, {300, 300});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->Horizontal = false;
        auto* content = Ui("Content", view, {0, 0}, {300, 1000}, {0.5f, 1});
        content->GetTransformAs<RectTransform>()->SetPivot({0.5f, 1});
        scroll->Content = Ref<RectTransform>(content->GetTransformAs<RectTransform>());
        auto* b = Ui("Button", content, {0, -50}, {200, 80}, {0.5f, 1});
        b->AddComponent<Image>();
        b->AddComponent<Button>()->OnClick.Add([this] { ++clicks; });
        Step();
    }
    float ContentY() const { return scroll->ContentPosition().y; }
    // Down at the button, moves of `step` pixels up to `distance`, up.
    void Drag(float distance, float step, float dy = 1) {
        TouchDown(0, kButton);
        Step();
        for (float d = step; d <= distance + 1e-3f; d += step) {
            TouchMove(0, {kButton.x, kButton.y + d * dy});
            Step();
        }
        TouchUp(0, {kButton.x, kButton.y + distance * dy});
        Step();
    }
    static constexpr Vector2 kButton{360, 740};
    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, TapIsAClickNotAScroll) {
    TouchDown(0, kButton);
    Step();
    TouchMove(0, {kButton.x + 3, kButton.y - 2});
    Step();
    TouchUp(0, {kButton.x + 3, kButton.y - 2});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ContentY(), 0);
}

TEST_F(ScrollRectTest, DragScrollsAndTakesTheClickAway) {
    scroll->Inertia = false;
    Drag(100, 10);
    EXPECT_EQ(clicks, 0);
    // The content follows from where the finger passed the threshold (the first move, 10 px).
    EXPECT_NEAR(ContentY(), 90, 1e-3f);
}

TEST_F(ScrollRectTest, OwnThresholdHoldsTheContentStill) {
    scroll->Inertia = false;
    scroll->DragThreshold = 40;
    Drag(30, 10);
    EXPECT_EQ(ContentY(), 0);
    EXPECT_EQ(clicks, 0) << "the drag still began for the input system";
    Drag(100, 10);
    EXPECT_NEAR(ContentY(), 60, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndEdgesSpringBack) {
    Drag(150, 30);
    float released = ContentY();
    EXPECT_GT(scroll->Velocity().y, 0);
    StepFrames(10);
    EXPECT_GT(ContentY(), released) << "glides on after release";
    StepSeconds(5);
    EXPECT_EQ(scroll->Velocity().y, 0);
    EXPECT_LE(ContentY(), 700.5f) << "at rest within the list";

    // Pulled down past the top: it gives way less than the finger, then returns to the top.
    scroll->SetContentPosition({0, 0});
    Step();
    Drag(120, 20, -1);
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -100);
    StepSeconds(1);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
}

} // namespace
