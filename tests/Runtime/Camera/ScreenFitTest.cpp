/*
 * Puts cameras, canvases and a tap mask on new scene objects, runs frames and checks the values
 * left behind. The fitting tests set the shared screen size, add the adjusting components and let
 * one frame run, in which these may change the camera or scaler on the same object. The mask tests
 * start from an inactive object and watch how the remaining time switches it on and off.
 */
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/Camera/CameraAdjustO.h"
#include "Runtime/Camera/CameraAdjustP.h"
#include "Runtime/Camera/CanvasAdjustM.h"
#include "Runtime/UI/UITapMask.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Engine::SceneObject;

namespace {

class ScreenFitTest : public TestSupport::EngineTest {
protected:
    // The fitting runs when the components start: one frame after they were added.
    Engine::Camera* Fit(int w, int h) {
        // The size has to be set before the step, since the fitting happens in that frame.
        Engine::Screen::Set(w, h);
        auto* o = SceneObject::Create("Cam");
        auto* cam = o->AddComponent<Engine::Camera>();
        cam->OrthographicSize = 6.4f;
        cam->FieldOfView = 40;
        o->AddComponent<CameraAdjustO>();
        o->AddComponent<CameraAdjustP>();
        Step();
        return cam;
    }
};

// At 1080 x 2400 the height for a width of 720 is 720 / 1080 x 2400 = 1600, so both values grow by
// 1600 / 1280: 6.4 becomes 8 and 40 becomes 50. At 1536 x 2048 it is 960, less than 1280, and
// nothing is scaled.
TEST_F(ScreenFitTest, CamerasFollowNarrowAndTallScreensOnly) {
    struct Case {
        int W, H;
        float Ortho, Fov;
    } cases[] = {
        {1080, 2400, 8.f, 40 * 1600 / 1280.f}, // narrower and taller than 720 x 1280
        {1536, 2048, 6.4f, 40},                // wider: the editor's values stay
        {720, 1280, 6.4f, 40},                 // the reference itself
        {0, 1280, 6.4f, 40},                   // no screen yet: nothing changes
        {1080, 0, 6.4f, 40},
    };
    for (const auto& c : cases) {
        Engine::Camera* cam = Fit(c.W, c.H);
        EXPECT_FLOAT_EQ(cam->OrthographicSize, c.Ortho) << c.W << "x" << c.H;
        EXPECT_FLOAT_EQ(cam->FieldOfView, c.Fov) << c.W << "x" << c.H;
    }
}

TEST_F(ScreenFitTest, PerspectiveHeightRoundsHalvesToEven) {
    // 720 / 1000 x 1779 = 1280.88 -> 1281; 720 / 1440 x 2561 = 1280.5 -> 1280 (even), not 1281.
    EXPECT_FLOAT_EQ(Fit(1000, 1779)->FieldOfView, 40 * 1281 / 1280.f);
    // Rounding up would give 40.03125, well outside the tolerance of the float comparison, so the
    // two ways of rounding can be told apart.
    EXPECT_FLOAT_EQ(Fit(1440, 2561)->FieldOfView, 40.f);
}

TEST_F(ScreenFitTest, CanvasesMatchTheWidthOnScreensTallerThanTheReference) {
    struct Case {
        int W, H;
        Engine::CanvasScaler::MatchMode Mode;
        float Match;
    } cases[] = {
        {1080, 2400, Engine::CanvasScaler::MatchMode::MatchWidthOrHeight, 0},
        {1536, 2048, Engine::CanvasScaler::MatchMode::MatchWidthOrHeight, 1},
        {720, 1280, Engine::CanvasScaler::MatchMode::MatchWidthOrHeight, 1},  // not taller: height
        {1080, 2400, Engine::CanvasScaler::MatchMode::Expand, 0.5f},          // another mode: left alone
        {0, 2400, Engine::CanvasScaler::MatchMode::MatchWidthOrHeight, 0.5f}, // no screen yet
    };
    for (const auto& c : cases) {
        Engine::Screen::Set(c.W, c.H);
        auto* o = SceneObject::Create<Engine::RectTransform>("Canvas");
        o->AddComponent<Engine::Canvas>();
        auto* scaler = o->AddComponent<Engine::CanvasScaler>();
        scaler->ScreenMatchMode = c.Mode;
        // 0.5 is neither of the values the component writes, so an untouched scaler can be
        // recognised.
        scaler->MatchWidthOrHeight = 0.5f;
        o->AddComponent<CanvasAdjustM>();
        Step();
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight, c.Match) << c.W << "x" << c.H;
    }
    auto* bare = SceneObject::Create("Bare"); // without a scaler nothing happens
    bare->AddComponent<CanvasAdjustM>();
    // No expectation follows: it is enough that the frame runs through.
    Step();
}

class TapMaskTest : public TestSupport::EngineTest {
protected:
    UITapMask* MakeMask() {
        auto* mask = SceneObject::Create("TapMask")->AddComponent<UITapMask>();
        mask->GetObject()->SetActive(false);
        return mask;
    }
};

TEST_F(TapMaskTest, ActivatesOnlyForPositiveTime) {
    UITapMask* mask = MakeMask();
    EXPECT_EQ(UITapMask::Ins, mask);
    // Time adds up across calls: -1 + 0.5 = -0.5 keeps the object off, and 1 more makes 0.5, which
    // switches it on.
    mask->Set(-1);
    mask->Add(0.5f);
    EXPECT_FLOAT_EQ(mask->current, -0.5f);
    EXPECT_FALSE(mask->GetObject()->ActiveSelf());
    mask->Add(1);
    EXPECT_TRUE(mask->GetObject()->ActiveSelf());
}

TEST_F(TapMaskTest, LiftsAfterItsTimeEvenWhileTimeStandsStill) {
    UITapMask* mask = MakeMask();
    // With a time scale of 0 the mask can count down only in unscaled time: after 0.15 s of its
    // 0.2 s it is still up, after 0.25 s it is gone.
    Engine::Time::SetTimeScale(0);
    mask->Set(0.2f);
    EXPECT_TRUE(mask->GetObject()->ActiveSelf());
    StepSeconds(0.15f);
    EXPECT_TRUE(mask->GetObject()->ActiveSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(mask->GetObject()->ActiveSelf());
    mask->Judge();
    EXPECT_FALSE(mask->GetObject()->ActiveSelf()) << "nothing left to wait for";
}

} // namespace
