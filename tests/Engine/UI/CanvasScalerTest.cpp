/*
 * Checks the scale factor as plain arithmetic on a scaler that sits on no object, then that a real
 * canvas applies it: the canvas size is the screen size divided by the factor, and a stretched
 * child follows.
 */
#include "UiFixture.h"

#include "Engine/Core/Screen.h"
#include "Engine/UI/CanvasScaler.h"

#include <cmath>

using namespace Engine;

namespace {

// For 1080 x 2400 the width ratio is 1080 / 720 = 1.5 and the height ratio 2400 / 1280 = 1.875.
// Match 0 takes the first, 1 the second, and 0.5 their geometric mean, about 1.677. Expand takes
// the smaller ratio, Shrink the larger.
TEST(CanvasScaler, FactorFromScreenAndReference) {
    using M = CanvasScaler::MatchMode;
    struct Case {
        float w, h;
        M mode;
        float match;
        float factor;
    } cases[] = {
        {1080, 2400, M::MatchWidthOrHeight, 0, 1.5f},
        {1080, 2400, M::MatchWidthOrHeight, 1, 1.875f},
        {1080, 2400, M::MatchWidthOrHeight, 0.5f, std::sqrt(1.5f * 1.875f)},
        {1536, 2048, M::MatchWidthOrHeight, 1, 1.6f},
        {1536, 2048, M::MatchWidthOrHeight, 0, 2.1333333f},
        {1080, 2400, M::Expand, 0, 1.5f},
        {1080, 2400, M::Shrink, 0, 1.875f},
        {720, 1280, M::MatchWidthOrHeight, 0.3f, 1.f},
    };
    CanvasScaler s;
    s.UiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.ReferenceResolution = {720, 1280};
    for (const auto& c : cases) {
        s.ScreenMatchMode = c.mode;
        s.MatchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFactorFor(c.w, c.h), c.factor, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
    s.UiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.ScaleFactor = 2;
    EXPECT_EQ(s.ScaleFactorFor(1080, 2400), 2);
}

class CanvasSizeTest : public UiFixture {};

TEST_F(CanvasSizeTest, ScreenCanvasTakesTheScaledScreenSize) {
    Screen::Set(1080, 2400);
    auto* scaler = Root()->AddComponent<CanvasScaler>();
    scaler->UiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    Step();
    auto* rt = Root()->GetTransformAs<RectTransform>();
    EXPECT_FLOAT_EQ(rt->Width(), 720);
    EXPECT_FLOAT_EQ(rt->Height(), 1600);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
    // A bar stretched along the top follows a new screen size.
    auto* bar = Ui("Bar", Root(), {0, 0}, {0, 100}, {0, 1});
    // With anchors on both sides the width of 0 is an offset to the parent's width.
    bar->GetTransformAs<RectTransform>()->SetAnchorMax({1, 1});
    scaler->MatchWidthOrHeight = 1;
    Step();
    EXPECT_FLOAT_EQ(bar->GetTransformAs<RectTransform>()->Width(), 1080 / 1.875f);
    Vector2 local;
    ASSERT_TRUE(rt->ScreenPointToLocal({1080, 2400}, local));
    // Local points count from the centre, so the top right corner of the 576 x 1280 canvas is
    // (288, 640).
    EXPECT_NEAR(local.x, 1080 / 1.875f / 2, 1e-2f);
    EXPECT_NEAR(local.y, 1280 / 2.f, 1e-2f);
}

} // namespace
