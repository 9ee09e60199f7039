/*
 * Checks how anchors, pivot, size delta and anchored position together give a rectangle's place,
 * and that local and anchored positions follow each other. Children are made under a parent
 * centred on the origin, and their world corners are compared as boxes with a small tolerance. The
 * parent is then resized or swapped to see which values hold and which are worked out again.
 */
#include "UiFixture.h"

using namespace Engine;

namespace {

struct Box {
    float x0, y0, x1, y1;
};

Box WorldBox(SceneObject* o) {
    // Corners 0 and 2 are the lower-left and upper-right, enough for a box because nothing here is
    // rotated.
    Vector3 c[4];
    o->GetTransformAs<RectTransform>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

void ExpectBox(Box got, Box want, const char* what) {
    EXPECT_NEAR(got.x0, want.x0, 1e-3f) << what;
    EXPECT_NEAR(got.y0, want.y0, 1e-3f) << what;
    EXPECT_NEAR(got.x1, want.x1, 1e-3f) << what;
    EXPECT_NEAR(got.y1, want.y1, 1e-3f) << what;
}

class RectTransformTest : public TestSupport::EngineTest {
protected:
    // A 400 x 300 parent centred on the world origin.
    SceneObject* parent = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        parent = SceneObject::Create<RectTransform>("Parent");
        parent->GetTransformAs<RectTransform>()->SetSizeDelta({400, 300});
    }
    // The size is a delta added to the span between the anchors: with equal anchors it is the size
    // itself, while on a stretched axis -20 leaves a margin of 10 on both sides.
    SceneObject* Child(Vector2 amin, Vector2 amax, Vector2 pivot, Vector2 pos, Vector2 size) {
        auto* o = SceneObject::Create<RectTransform>("Child", parent);
        auto* rt = o->GetTransformAs<RectTransform>();
        rt->SetAnchorMin(amin);
        rt->SetAnchorMax(amax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return o;
    }
};

TEST_F(RectTransformTest, AnchorsPlaceAndStretchInTheParent) {
    // The anchor is the parent's corner (200, 150), so the pivot lies at (190, 130) and the box
    // reaches 50 left and 40 down from there.
    auto* corner = Child({1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 40});
    auto* fill = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    auto* bottomBar = Child({0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 50});
    auto* centred = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {5, 5}, {10, 10});
    ExpectBox(WorldBox(corner), {140, 90, 190, 130}, "top-right corner");
    ExpectBox(WorldBox(fill), {-190, -140, 190, 140}, "stretched with a margin");
    ExpectBox(WorldBox(bottomBar), {-200, -140, 200, -90}, "bar along the bottom");
    ExpectBox(WorldBox(centred), {5, 5, 15, 15}, "pivot at its lower-left");
    EXPECT_FLOAT_EQ(fill->GetTransformAs<RectTransform>()->Width(), 380);

    // The parent grows: anchored children follow, point-anchored ones keep their size.
    parent->GetTransformAs<RectTransform>()->SetSizeDelta({600, 300});
    // The parent's right edge moves from 200 to 300, which shifts the box by 100 in x only.
    ExpectBox(WorldBox(corner), {240, 90, 290, 130}, "corner after resize");
    ExpectBox(WorldBox(fill), {-290, -140, 290, 140}, "stretch after resize");
    ExpectBox(WorldBox(centred), {5, 5, 15, 15}, "centre after resize");
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayInStep) {
    auto* corner = Child({1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    auto* rt = corner->GetTransformAs<RectTransform>();
    EXPECT_EQ(rt->LocalPosition(), Vector3(200, 150, 0));
    // A tween moves the transform: the anchored position follows.
    rt->SetLocalPosition({150, 100, 3});
    // Measured from the anchor at (200, 150): 150 - 200 = -50 and 100 - 150 = -50.
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(-50, -50));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 80);
    EXPECT_FLOAT_EQ(rt->Width(), 80);

    // Moved to a new parent keeping local values, it sits at the same anchors of the new parent.
    auto* other = SceneObject::Create<RectTransform>("Other");
    other->GetTransformAs<RectTransform>()->SetSizeDelta({100, 100});
    // The new anchor is at (50, 50) and the kept offset is (-50, -50), so the 80 x 50 box ends up
    // centred on the origin.
    corner->SetParent(other, false);
    ExpectBox(WorldBox(corner), {-40 + 50 - 50, -25 + 50 - 50, 40, 25}, "new parent's corner");
    EXPECT_EQ(rt->LocalPosition().z, 3);
    // Keeping the world place instead changes the anchored position.
    corner->SetParent(parent, true);
    ExpectBox(WorldBox(corner), {-40, -25, 40, 25}, "world place kept");
    // The box's centre is still the origin, which is (-200, -150) from the old parent's corner.
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(-200, -150));
}

} // namespace
