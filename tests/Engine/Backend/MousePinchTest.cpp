#include "Engine/Backend/MousePinch.h"
#include "Engine/Core/Screen.h"
#include "Engine/Input/Input.h"
#include "Support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Engine;

// The window's mouse pinch, driven as the window drives it (events, then Frame, then the engine step),
// read back through the fingers the input layer holds. A zoom that follows the map's pinch rule turns
// the fingers into a camera size: each two-finger frame after the first adds (world distance now -
// world distance before) / -5, clamped to 3.4 .. 7.6; any other finger count starts the gesture again.
namespace {

constexpr float kHeight = 800;

class MousePinchTest : public TestSupport::EngineTest {
protected:
    struct Frame {
        int fingers;
        float distance; // pixels, when two fingers are down
    };

    // Steps one frame and applies the pinch rule to what the input layer then holds.
    void StepAndZoom() {
        pinch.Frame();
        Step();
        const int count = Input::TouchCount();
        Frame f{count, 0};
        if (count == 2) {
            f.distance = std::abs(Input::GetTouch(1).Position.x - Input::GetTouch(0).Position.x);
            const float world = f.distance * 2 * size / kHeight;
            if (m_Init) size = std::clamp(size + (world - m_Previous) / -5, 3.4f, 7.6f);
            m_Init = true;
            m_Previous = world;
        } else {
            m_Init = false;
        }
        frames.push_back(f);
    }
    void Notches(int notches, int framesApart = 2) {
        for (int i = 0; i < std::abs(notches); ++i) {
            pinch.Wheel({450, 400}, notches > 0 ? 1 : -1);
            for (int k = 0; k < framesApart; ++k)
                StepAndZoom();
        }
    }
    void RightDrag(float fromY, float toY, float step) {
        pinch.RightDown({450, fromY});
        StepAndZoom();
        for (float y = fromY; step > 0 ? y < toY : y > toY;) {
            y = step > 0 ? std::min(toY, y + step) : std::max(toY, y + step);
            pinch.RightMove({450, y});
            StepAndZoom();
        }
        pinch.RightUp();
        for (int i = 0; i < 40 && pinch.Active(); ++i)
            StepAndZoom();
        EXPECT_FALSE(pinch.Active());
    }
    // Between two frames with both fingers down, the distance moves by at most one notch of both
    // fingers: a restart never shows as a jump.
    void ExpectNoJump(float largestStep) {
        for (size_t i = 1; i < frames.size(); ++i)
            if (frames[i].fingers == 2 && frames[i - 1].fingers == 2) {
                EXPECT_LE(std::abs(frames[i].distance - frames[i - 1].distance), largestStep + 0.01f) << "frame " << i;
            }
    }
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Set(900, static_cast<int>(kHeight));
    }

    MousePinch pinch;
    float size = 5.5f;
    std::vector<Frame> frames;

private:
    bool m_Init = false;
    float m_Previous = 0;
};

TEST_F(MousePinchTest, TwelveNotchesEachWayCoverTheZoomWithoutAJump) {
    struct Case {
        int notches;
        int framesApart;
        std::function<bool(float)> reached;
        const char* what;
    } cases[] = {
        {-12, 2, [](float s) { return s >= 7.5f; }, "down, one notch every other frame: out"},
        {12, 2, [](float s) { return s <= 3.5f; }, "up: in"},
        {-12, 1, [](float s) { return s >= 7.5f; }, "down, a notch every frame"},
        {12, 1, [](float s) { return s <= 3.5f; }, "up, a notch every frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size = 5.5f;
        frames.clear();
        Notches(c.notches, c.framesApart);
        for (int i = 0; i < 40 && pinch.Active(); ++i)
            StepAndZoom();
        EXPECT_FALSE(pinch.Active()) << "the wheel pinch ends when the wheel rests";
        EXPECT_TRUE(c.reached(size)) << "size " << size;
        ExpectNoJump(2 * MousePinch::kNotchHalf);
        const bool restarted =
            std::any_of(frames.begin() + 1, frames.end(), [](const Frame& f) { return f.fingers == 0; });
        EXPECT_TRUE(restarted) << "twelve notches pass the spread's limit at least once";
        EXPECT_EQ(Input::TouchCount(), 0);
    }
}

// A notch at the limit lifts the fingers; they land on a later frame at the far end, and the first
// move comes a frame after that, so the zoom's first frame of the new gesture only records.
TEST_F(MousePinchTest, AtTheLimitTheFingersLiftAndLandOnLaterFrames) {
    const int toLimit =
        static_cast<int>((MousePinch::kWideHalf - MousePinch::kNarrowHalf) / MousePinch::kNotchHalf + 1);
    Notches(-toLimit - 1, 1);
    for (int i = 0; i < 4; ++i)
        StepAndZoom();
    std::vector<int> counts;
    for (const Frame& f : frames)
        counts.push_back(f.fingers);
    // The first frame lands the fingers wide apart without moving them; they close from the next one,
    // lift once at the limit and stay off for exactly one frame.
    EXPECT_EQ(counts.front(), 2);
    EXPECT_NEAR(frames[0].distance, 2 * MousePinch::kWideHalf, 0.01f);
    EXPECT_NEAR(frames[1].distance, 2 * (MousePinch::kWideHalf - MousePinch::kNotchHalf), 0.01f);
    auto lift = std::find(counts.begin() + 1, counts.end(), 0);
    ASSERT_NE(lift, counts.end());
    EXPECT_EQ(*(lift + 1), 2);
    const size_t landed = static_cast<size_t>(lift - counts.begin()) + 1;
    EXPECT_NEAR(frames[landed].distance, 2 * MousePinch::kWideHalf, 0.01f) << "closing again starts wide";
    EXPECT_LT(frames[landed + 1].distance, frames[landed].distance) << "and goes on closing a frame later";
}

TEST_F(MousePinchTest, RightDragOverHalfTheWindowMovesTheSizeByTwo) {
    struct Case {
        float from, to, step;
        bool out;
        const char* what;
    } cases[] = {
        {600, 200, -10, true, "down half the height: out"},
        {200, 600, 10, false, "up half the height: in"},
        {600, 200, -40, true, "a fast drag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size = 5.5f;
        frames.clear();
        RightDrag(c.from, c.to, c.step);
        if (c.out) {
            EXPECT_GE(size, 7.5f);
        } else {
            EXPECT_LE(size, 3.5f);
        }
        ExpectNoJump(2 * MousePinch::kNotchHalf);
        EXPECT_EQ(Input::TouchCount(), 0) << "the right button lifts both fingers";
    }
}

// Today's fault: a right-press during a wheel pinch ended and began a pinch in one frame, which the
// zoom read as one huge move. Now the fingers stay where they are and the drag carries on from them.
TEST_F(MousePinchTest, RightPressDuringAWheelPinchKeepsTheFingers) {
    Notches(-2);
    const float before = frames.back().distance;
    pinch.RightDown({450, 500});
    StepAndZoom();
    EXPECT_EQ(frames.back().fingers, 2);
    EXPECT_NEAR(frames.back().distance, before, 0.01f);
    pinch.RightMove({450, 490});
    StepAndZoom();
    EXPECT_NEAR(frames.back().distance, before - 2 * 10 * MousePinch::kDragGain, 0.01f);
    for (int i = 0; i < MousePinch::kWheelIdleFrames + 2; ++i)
        StepAndZoom();
    EXPECT_TRUE(pinch.Active()) << "a drag does not end for a resting wheel";
    pinch.RightUp();
    StepAndZoom();
    StepAndZoom();
    EXPECT_EQ(Input::TouchCount(), 0);
}

} // namespace
