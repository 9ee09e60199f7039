#include "Support/EngineTest.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/TrailRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <vector>

using namespace Engine;

namespace {

// Puts its object somewhere else in every late update, as a follower does.
class LateMover : public Behaviour {
public:
    Vector3 step{0.3f, 0, 0};

protected:
    void LateUpdate() override {
        GetTransform()->SetPosition(GetTransform()->Position() + step);
    }
};

class TrailRendererTest : public TestSupport::EngineTest {
protected:
    TrailRenderer* MakeTrail(Vector3 at, float time, float spacing) {
        auto* o = SceneObject::Create("Trail");
        o->GetTransform()->SetPosition(at);
        auto* t = o->AddComponent<TrailRenderer>();
        t->Time = time;
        t->MinVertexDistance = spacing;
        t->StartWidth = t->EndWidth = 0.2f;
        return t;
    }
    static std::vector<float> Xs(const TrailRenderer* t) {
        std::vector<float> xs;
        for (const auto& p : t->Points())
            xs.push_back(p.Position.x);
        return xs;
    }
    static void MoveTo(TrailRenderer* t, float x) { t->GetTransform()->SetPosition({x, 0, 0}); }
};

TEST_F(TrailRendererTest, PointsAreSpacedAndAgeOutInGameTime) {
    TrailRenderer* t = MakeTrail({0, 0, 0}, 1.f, 0.5f);
    Step(0.1f);
    EXPECT_EQ(Xs(t), std::vector<float>{0.f}) << "a point where the object is, the first frame";

    // Closer than the spacing to the last point, the object adds none; the strip still reaches it.
    struct Move {
        float x;
        std::vector<float> points;
    };
    const Move moves[] = {{0.2f, {0}}, {0.4f, {0}}, {0.6f, {0, 0.6f}}, {0.9f, {0, 0.6f}}, {1.2f, {0, 0.6f, 1.2f}}};
    for (const Move& m : moves) {
        MoveTo(t, m.x);
        Step(0.1f);
        EXPECT_EQ(Xs(t), m.points) << "at " << m.x;
        if (m.x == 0.9f) {
            Rect b;
            ASSERT_TRUE(t->WorldBounds(b));
            EXPECT_NEAR(b.XMax(), 1.0f, 1e-4f) << "the bounds hold the head between points";
            EXPECT_NEAR(b.x, -0.1f, 1e-4f);
        }
    }

    // Paused: game time stands, so nothing ages.
    Time::SetTimeScale(0);
    StepSeconds(2.f);
    EXPECT_EQ(Xs(t), (std::vector<float>{0, 0.6f, 1.2f}));
    Time::SetTimeScale(1);

    // Born at game time 0.1, 0.4 and 0.6: at 1.15 only the first is over its second.
    StepFrames(2, 0.25f);
    Step(0.05f);
    EXPECT_EQ(Xs(t), (std::vector<float>{0.6f, 1.2f}));
    // All gone while the object stood: one point is left, where it stands.
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(Xs(t), std::vector<float>{1.2f});
}

TEST_F(TrailRendererTest, ActivationAndEnablingStartAFreshTrail) {
    TrailRenderer* t = MakeTrail({0, 0, 0}, 1.f, 0.1f);
    for (float x : {0.f, 1.f, 2.f}) {
        MoveTo(t, x);
        Step();
    }
    ASSERT_EQ(t->PositionCount(), 3);

    // A pooled object parked, moved elsewhere and taken again; then a renderer switched off and on.
    const std::vector<std::function<void(bool)>> switches = {
        [&](bool on) { t->GetObject()->SetActive(on); },
        [&](bool on) { t->SetEnabled(on); },
    };
    float x = 5.f;
    for (const auto& turn : switches) {
        const int before = t->PositionCount();
        turn(false);
        MoveTo(t, x);
        Step();
        EXPECT_EQ(t->PositionCount(), before) << "nothing recorded while off";
        turn(true);
        EXPECT_EQ(t->PositionCount(), 0);
        Step();
        EXPECT_EQ(Xs(t), std::vector<float>{x});
        x += 5.f;
    }

    t->Clear();
    EXPECT_EQ(t->PositionCount(), 0);
    Step();
    EXPECT_EQ(t->PositionCount(), 1);
}

TEST_F(TrailRendererTest, PositionsSetInLateUpdateAreRecorded) {
    TrailRenderer* t = MakeTrail({0, 0, 0}, 1.f, 0.1f);
    // Added after the trail, so its late update runs after the trail's would.
    t->GetObject()->AddComponent<LateMover>();
    for (int i = 1; i <= 3; ++i) {
        Step();
        ASSERT_EQ(t->PositionCount(), i);
        EXPECT_NEAR(t->Points().back().Position.x, t->GetTransform()->Position().x, 1e-5f);
    }
}

struct Rgb {
    int r, g, b;
};

// Screen points have their origin at the bottom-left; surface rows run from the top.
Rgb PixelAt(SDL_Surface* s, float worldX, float worldY) {
    // World (x, y) is pixel (360 + 100 x, 640 + 100 y).
    int x = static_cast<int>(360 + 100 * worldX), y = static_cast<int>(640 + 100 * worldY);
    auto* p = static_cast<uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

TEST_F(TrailRendererTest, TheStripIsDrawnFadingAndNarrowingWithAge) {
    auto* cam = SceneObject::Create("Main Camera");
    cam->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->IsMainCamera = true;
    camera->OrthographicSize = 6.4f;
    camera->BackgroundColor = Color::Black();

    TrailRenderer* t = MakeTrail({-3, 0, 0}, 1.f, 0.1f);
    t->StartWidth = 0.6f;
    t->EndWidth = 0.1f;
    t->StartColor = Color(1, 0.2f, 0.2f, 1);
    t->EndColor = Color(1, 0.2f, 0.2f, 0);
    // Across the screen in half a second, then off it to the right.
    for (int i = 0; i <= 30; ++i) {
        MoveTo(t, -3.f + 0.2f * static_cast<float>(i));
        Step(1.f / 60.f);
    }
    MoveTo(t, 20.f);
    Step(1.f / 60.f);

    std::string path = ArtefactPath("trail-strip.png");
    ASSERT_TRUE(Screenshot::Capture(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);

    // The object is out of view: the strip it left is still drawn.
    Rgb head = PixelAt(s, 2.8f, 0), middle = PixelAt(s, 0, 0), tail = PixelAt(s, -2.8f, 0);
    EXPECT_GT(head.r, 200) << "newest end near the start colour";
    EXPECT_GT(head.r, middle.r + 40) << "fades with age";
    EXPECT_GT(middle.r, tail.r + 40);
    EXPECT_GT(tail.r, 20) << "the oldest point is not yet over its lifetime";
    EXPECT_LT(head.g, 80);
    // Wide at the new end, narrow at the old one; nothing beside it.
    EXPECT_GT(PixelAt(s, 2.8f, 0.2f).r, 150);
    EXPECT_EQ(PixelAt(s, -2.8f, 0.2f).r, 0);
    EXPECT_EQ(PixelAt(s, 0, 1.f).r, 0);
    EXPECT_EQ(PixelAt(s, -3.5f, 0).r, 0);
    SDL_FreeSurface(s);
}

} // namespace
