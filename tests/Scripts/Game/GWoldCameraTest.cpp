/*
 * Drives the map camera on a small touch board: a test sets a target, a saved position, a zoom or
 * a finger, runs frames and compares the rig's targets with where the camera really is. The
 * targets are limited first and the camera then glides after them, so both are checked. The limit
 * on each axis is the map's half size less half of the view, which makes it depend on
 * GMapGrid::MapSizeHalf, the screen and the current zoom. MapSizeHalf is static, so tests that
 * rely on the limits, or want them out of the way, set it before they run frames.
 */
#include "Scripts/Game/Touch/TouchBoard.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Render/Camera.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/GWoldCamera.h"

#include <cmath>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Tidewold::GMapGrid;
using Tidewold::GWoldCamera;
using TouchTests::Goods;

// The small touch board with the map camera on its main camera, the view at its closest size.
class CameraTest : public TouchTests::TouchBoard {
protected:
    void SetUp() override {
        TouchBoard::SetUp();
        AddRig();
    }

    // Kept apart from SetUp because a rebuilt board needs a new rig: both pointers are taken again
    // from the main camera of the moment.
    void AddRig() {
        cam = Engine::Camera::Main();
        cam->OrthographicSize = GWoldCamera::orthoMin;
        rig = cam->GetObject()->AddComponent<GWoldCamera>();
        // Start where the camera stands, so nothing glides unless a case asks for it.
        const Vector3 p = cam->GetTransform()->Position();
        rig->SetTarget(p);
        // The depth is copied as well, since some tests compare the camera's whole position with
        // moveTarget, z included.
        rig->moveTarget.z = p.z;
    }

    Vector3 Pos() const { return cam->GetTransform()->Position(); }
    // Puts target and camera on the same spot, so no glide is under way. The camera's depth is -10
    // whatever p.z says.
    void PlaceAt(Vector3 p) {
        rig->SetTarget(p);
        cam->GetTransform()->SetPosition({p.x, p.y, -10.f});
    }
    // Half of the view's width and height in world units.
    Vector2 HalfView() const {
        // The orthographic size is half of the view's height, and the width follows from the
        // screen's aspect. The result holds for the current size only, so it has to be taken again
        // after a zoom.
        const float s = cam->OrthographicSize;
        return {s * float(Engine::Screen::Width()) / float(Engine::Screen::Height()), s};
    }
    static Engine::PointerEventData PointerAt(Vector2 screen) {
        Engine::PointerEventData e;
        e.Position = screen;
        return e;
    }

    Engine::Camera* cam = nullptr;
    GWoldCamera* rig = nullptr;
};

TEST_F(CameraTest, RestoreStartsWhereTheSaveLeftTheCameraOrOverTheFirstIsland) {
    // A map this large keeps the limits away from the positions compared here.
    GMapGrid::MapSizeHalf = {100, 100};
    const Vector3 centre =
        map->grids.At(GMapGrid::GetOffsetKey(design->IslandFirst().center))->GetTransform()->Position();
    struct Case {
        const char* name;
        Vector2 saved;
        Vector2 expected;
    } cases[] = {
        {"nothing saved", {0, 0}, {centre.x, centre.y}},
        {"saved", {1234, -567}, {1.234f, -0.567f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows start far from their expected place, so Restore has to move the camera to
        // pass.
        PlaceAt({40, 40, 0});
        // The save holds thousandths of a world unit: 1234 becomes 1.234. A saved {0, 0} counts as
        // nothing saved and leads to the first island's centre.
        Tidewold::OwnMapMajor::Ins().Island.Camera = c.saved;
        rig->Restore();
        EXPECT_NEAR(rig->moveTarget.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(rig->moveTarget.y, c.expected.y, 1e-5f);
        EXPECT_EQ(rig->moveTarget.z, -10.f);
        // At once, and nothing glides afterwards.
        EXPECT_EQ(Pos(), rig->moveTarget);
        StepFrames(3);
        EXPECT_NEAR(Pos().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(Pos().y, c.expected.y, 1e-5f);
    }
}

TEST_F(CameraTest, RestoreOfAPositionPastTheMapOpensOnTheMap) {
    GMapGrid::MapSizeHalf = {10, 12};
    Tidewold::OwnMapMajor::Ins().Island.Camera = {900000, -900000};
    // The saved 900000 means 900 units, far past the map's 10. The position is checked without
    // running a frame, so Restore has to apply the limits itself.
    rig->Restore();
    const Vector2 half = HalfView();
    EXPECT_FLOAT_EQ(Pos().x, 10 - half.x);
    EXPECT_FLOAT_EQ(Pos().y, -(12 - half.y));
}

TEST_F(CameraTest, CameraPositionSurvivesASaveAndARebuild) {
    GMapGrid::MapSizeHalf = {100, 100};
    // In thousandths these are 1234.5 and -2500.5, so the save may lose half a unit of its last
    // place; the tolerance of 1e-3 allows for that.
    PlaceAt({1.2345f, -2.5005f, 0});
    StepFrames(2);
    SaveAndRebuild();
    AddRig();
    // Set again after the rebuild, so that the limits cannot shift the restored position.
    GMapGrid::MapSizeHalf = {100, 100};
    rig->Restore();
    EXPECT_NEAR(Pos().x, 1.2345f, 1e-3f);
    EXPECT_NEAR(Pos().y, -2.5005f, 1e-3f);
}

TEST_F(CameraTest, SizeTargetIsKeptInItsRangeAndTheSizeGlidesToIt) {
    struct Case {
        float from, delta, expected;
    } cases[] = {
        {3.4f, 10, 7.6f}, {3.4f, -10, 3.4f}, {5.f, 1, 6.f}, {7.f, 1, 7.6f}, {4.f, -1, 3.4f},
        {5.f, std::nanf(""), 5.f}, {5.f, INFINITY, 5.f},
    };
    // The sum is kept within 3.4 to 7.6: 7 + 1 gives 7.6 and 4 - 1 gives 3.4. A NaN or infinite
    // delta is ignored, so infinity leaves 5 and does not jump to the upper end.
    for (const Case& c : cases) {
        rig->orthoTarget = c.from;
        rig->DeltaOrthographic(c.delta);
        EXPECT_FLOAT_EQ(rig->orthoTarget, c.expected) << c.from << " + " << c.delta;
    }

    GMapGrid::MapSizeHalf = {100, 100};
    rig->orthoTarget = GWoldCamera::orthoMin;
    rig->DeltaOrthographic(10);
    const float dt = 1.f / 60;
    float expected = cam->OrthographicSize;
    for (int i = 0; i < 5; ++i) {
        Step(dt);
        // At 60 frames a second each frame closes a sixth of the gap that is left: 3.4 goes to
        // 4.1, then to about 4.683.
        expected += (7.6f - expected) * (dt * 10);
        EXPECT_NEAR(cam->OrthographicSize, expected, 1e-4f) << "frame " << i;
    }
}

TEST_F(CameraTest, TheTargetIsClampedBeforeTheGlideSoNoFrameShowsPastTheMap) {
    GMapGrid::MapSizeHalf = {10, 12};
    const Vector2 half = HalfView();
    // With half a view of 1.9125 by 3.4 the centre may go to 8.0875 and 8.6.
    const float X = 10 - half.x, Y = 12 - half.y;
    struct Case {
        const char* name;
        Vector2 target, clamped;
    } cases[] = {
        {"right", {20, 0}, {X, 0}},       {"left", {-20, 1}, {-X, 1}},   {"top", {1, 20}, {1, Y}},
        {"bottom", {0, -20}, {0, -Y}},    {"corner", {30, 30}, {X, Y}},  {"inside", {2, -3}, {2, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceAt({0, 0, 0});
        rig->SetTarget({c.target.x, c.target.y, 0});
        // The target must be inside from the first frame on. Limiting the camera only at the end
        // of its glide would pass the last two checks but fail the ones in this loop.
        for (int i = 0; i < 90; ++i) {
            Step();
            EXPECT_FLOAT_EQ(rig->moveTarget.x, c.clamped.x);
            EXPECT_FLOAT_EQ(rig->moveTarget.y, c.clamped.y);
            EXPECT_LE(std::abs(Pos().x) + half.x, 10 + 1e-4f);
            EXPECT_LE(std::abs(Pos().y) + half.y, 12 + 1e-4f);
        }
        EXPECT_NEAR(Pos().x, c.clamped.x, 1e-3f);
        EXPECT_NEAR(Pos().y, c.clamped.y, 1e-3f);
    }
}

TEST_F(CameraTest, ZoomingOutNearAnEdgePullsTheTargetIn) {
    GMapGrid::MapSizeHalf = {10, 12};
    PlaceAt({20, 20, 0});
    StepSeconds(1.f);
    const Vector3 before = rig->moveTarget;
    // The view grows from 3.4 to 5.4, so the limits shrink from 8.0875 and 8.6 to 6.9625 and 6.6,
    // and a target resting on them has to follow.
    rig->DeltaOrthographic(2);
    StepSeconds(1.f);
    EXPECT_LT(rig->moveTarget.x, before.x);
    EXPECT_LT(rig->moveTarget.y, before.y);
    const Vector2 half = HalfView();
    EXPECT_NEAR(rig->moveTarget.x, 10 - half.x, 1e-4f);
    EXPECT_NEAR(rig->moveTarget.y, 12 - half.y, 1e-4f);
}

TEST_F(CameraTest, AnAxisOnWhichTheViewIsWiderThanTheMapStaysCentred) {
    // 3.4 x 720 / 1280 = 1.9125 of half width against a map 1.5 wide each side of the middle.
    GMapGrid::MapSizeHalf = {1.5f, 12};
    PlaceAt({0, 2, 0});
    StepFrames(2);
    for (float pan : {0.5f, -3.f, 40.f}) {
        // The pan is written straight into the target, to either side and by small and large
        // steps; one frame has to bring x back to exactly 0. The y steps add up to 0.75 and stay
        // well below the limit of 8.6.
        rig->moveTarget.x += pan;
        rig->moveTarget.y += 0.25f;
        Step();
        EXPECT_EQ(rig->moveTarget.x, 0.f) << pan;
        EXPECT_EQ(Pos().x, 0.f) << pan;
    }
    // The other axis still pans.
    EXPECT_FLOAT_EQ(rig->moveTarget.y, 2.75f);
}

TEST_F(CameraTest, WithoutAScreenTheTargetStaysAndTheGlidesGoOnWithoutNaN) {
    GMapGrid::MapSizeHalf = {1, 1};
    PlaceAt({0, 0, 0});
    rig->SetTarget({30, -30, 0});
    rig->DeltaOrthographic(1);
    // A screen of 0 x 0 has no aspect: 0 / 0 would be NaN and spread into the positions. The
    // limits are skipped instead, which shows in the target staying at 30 on a map only 1 wide
    // each side.
    Engine::Screen::Set(0, 0);
    rig->CheckBounds(PointerAt({0, 0}));
    EXPECT_FALSE(rig->boundFlag);
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_EQ(rig->moveTarget.x, 30.f);
        EXPECT_EQ(rig->moveTarget.y, -30.f);
        EXPECT_FALSE(std::isnan(Pos().x) || std::isnan(Pos().y) || std::isnan(cam->OrthographicSize));
    }
    EXPECT_GT(Pos().x, 0.f);
    EXPECT_GT(cam->OrthographicSize, GWoldCamera::orthoMin);
}

TEST_F(CameraTest, AFrameLongerThanAnEighthOfASecondLandsOnTheTargets) {
    GMapGrid::MapSizeHalf = {100, 100};
    PlaceAt({0.1f, 0.2f, 0});
    rig->SetTarget({0.3f, -0.7f, 0});
    rig->DeltaOrthographic(1.3f);
    // At a rate of 10 a second, 0.2 s would cover twice the distance and overshoot. The step is
    // cut to land on the targets, hence the exact comparisons.
    Step(0.2f);
    EXPECT_EQ(Pos(), rig->moveTarget);
    EXPECT_EQ(cam->OrthographicSize, rig->orthoTarget);
}

TEST_F(CameraTest, DragMovesInAScreenMarginScrollTowardsIt) {
    const float w = float(Engine::Screen::Width()), h = float(Engine::Screen::Height());
    struct Case {
        const char* name;
        Vector2 at;
        int x, y; // sign of the speed on each axis
    } cases[] = {
        {"top right", {w - 1, h - 1}, 1, 1},     {"bottom left", {1, 1}, -1, -1},
        {"top left", {10, h - 10}, -1, 1},       {"bottom right", {w - 10, 10}, 1, -1},
        {"right", {w - 10, h / 2}, 1, 0},        {"top", {w / 2, h - 10}, 0, 1},
        {"middle", {w / 2, h / 2}, 0, 0},        {"on the left margin's line", {w / 8, h / 2}, 0, 0},
        {"just inside the bottom margin", {w / 2, h / 8 - 0.5f}, 0, -1},
    };
    // A frame of known length comes first, because the speed is a distance per frame: 5 units a
    // second times DeltaTime, here about 0.083.
    Step(1.f / 60);
    const float step = 5 * Engine::Time::DeltaTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The margins are an eighth of the screen, and a finger exactly on their line is not
        // inside. A corner gives full speed on both axes. Speed and flag are set afresh by each
        // call, so the middle row clears what an earlier row left.
        rig->CheckBounds(PointerAt(c.at));
        EXPECT_FLOAT_EQ(rig->boundSpeed.x, c.x * step);
        EXPECT_FLOAT_EQ(rig->boundSpeed.y, c.y * step);
        EXPECT_EQ(rig->boundSpeed.z, 0.f);
        EXPECT_EQ(rig->boundFlag, c.x != 0 || c.y != 0);
    }
}

TEST_F(CameraTest, AHeldItemInACornerScrollsUntilReleasedAndStaysUnderTheFinger) {
    GMapGrid::MapSizeHalf = {100, 100};
    Goods* item = At({0, 1});
    ASSERT_NE(item, nullptr);
    Press(item);
    const Vector2 corner{float(Engine::Screen::Width()) - 20, float(Engine::Screen::Height()) - 20};
    TouchMove(0, Finger(item->Position()) + Vector2{12, 0});
    Step();
    // The finger goes 12 pixels first and gets a frame of its own before it jumps to the corner,
    // 20 pixels from both edges and so inside both margins.
    TouchMove(0, corner);
    Step();
    ASSERT_TRUE(rig->boundFlag);
    const Vector3 start = rig->moveTarget;
    // The finger rests during these 60 frames, yet the scroll goes on: 60 x 5 / 60 gives 5 units
    // on each axis.
    StepFrames(60, 1.f / 60);
    EXPECT_NEAR(rig->moveTarget.x - start.x, 5.f, 1e-3f);
    EXPECT_NEAR(rig->moveTarget.y - start.y, 5.f, 1e-3f);
    // The item rides with the view: it is where the finger is, but for the one frame of camera glide
    // that comes after the scroll moved it.
    const float frameOfScroll = 5.f / 60 * float(Engine::Screen::Height()) / (2 * cam->OrthographicSize);
    // The finger holds the item at kGrab from its position. One frame of scroll is about 15.7
    // pixels at size 3.4 on a screen 1280 high, and one more pixel is allowed.
    const Vector2 under = WorldToScreen(item->Position() + TouchTests::TouchBoard::kGrab);
    EXPECT_NEAR(under.x, corner.x, frameOfScroll + 1);
    EXPECT_NEAR(under.y, corner.y, frameOfScroll + 1);

    TouchUp(0, corner);
    Step();
    EXPECT_FALSE(rig->boundFlag);
    const Vector3 released = rig->moveTarget;
    StepFrames(10);
    EXPECT_EQ(rig->moveTarget, released);
}

TEST_F(CameraTest, EdgeScrollingStopsWhenTheHeldItemIsDestroyed) {
    GMapGrid::MapSizeHalf = {100, 100};
    Goods* item = At({0, 1});
    ASSERT_NE(item, nullptr);
    Press(item);
    TouchMove(0, Finger(item->Position()) + Vector2{12, 0});
    Step();
    TouchMove(0, {2, 2});
    Step();
    ASSERT_TRUE(rig->boundFlag);
    // No finger is lifted here, so the loss of the item alone has to end the scroll, within two
    // frames.
    Engine::Destroy(item->GetObject());
    Step();
    Step();
    EXPECT_FALSE(rig->boundFlag);
    const Vector3 stopped = rig->moveTarget;
    StepFrames(10);
    EXPECT_EQ(rig->moveTarget, stopped);
}

} // namespace
