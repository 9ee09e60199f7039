/*
 * Runs the game's item templates and animation clips on the item fixture's scene and watches them
 * through a probe item. SetUp registers the templates and fills the fixture's art holder, and
 * `MakeItem` then places a probe on the one tile made there. The tests start a clip, step time
 * past a chosen point, and read the root scale, the collider and the hook counters. The clips
 * drive the scale of the item's root, so a clip that ends wrongly shows up as a wrong size at
 * rest.
 */
#include "Scripts/Moject/ItemFixture.h"

#include "Content/Moject/MojectAnims.h"
#include "Content/Moject/MojectTemplates.h"
#include "Engine/Core/Layers.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"

#include <algorithm>
#include <string>
#include <vector>

using Engine::SceneObject;
using Engine::Vector3;
using Tidewold::Goods;
using GenBy = Tidewold::Goods::GenBy;

namespace {

// Counts the hooks of the feedback clips.
class FeedbackProbe : public ProbeGoods {
public:
    // Each counter should reach exactly 1 per clip played: 0 means the clip's event never fired, 2
    // that it fired again.
    int dsyBegins = 0;
    int tapBegins = 0;
    int tapFuncs = 0;
    void OnAnimDsyBegin() override { ++dsyBegins; }
    void OnAnimGATapBegin() override { ++tapBegins; }
    void OnAnimGATapFunc() override { ++tapFuncs; }
};

// The item templates and clips of the game, on the item fixture's scene.
class MojectTemplatesTest : public ItemTest {
protected:
    // The base SetUp comes first because the art holder `res` filled below belongs to the fixture.
    void SetUp() override {
        ItemTest::SetUp();
        Content::Moject::RegisterMojectTemplates();
        Content::Moject::FillResEMerge(*res);
        Tile("0,0", {1, 1, 0});
    }

    // The template brings no item script, so the probe is added here. The coordinate is set before
    // the position because `Tile()` is dereferenced to place the item, and the tile "0,0" from
    // SetUp must exist for that.
    FeedbackProbe* MakeItem(const char* templ, const std::string& id, GenBy genBy) {
        SceneObject* o = Engine::Instantiate(templ, map->GetObject());
        auto* goods = o->AddComponent<FeedbackProbe>();
        goods->OnBuild(Row(id), genBy);
        goods->Coord("0,0");
        goods->SetPosition(*goods->Tile());
        return goods;
    }

    static float RootScale(Goods* goods) { return goods->GetTransform()->LocalScale().x; }
};

TEST_F(MojectTemplatesTest, TheItemTemplatesCarryATapColliderAnAnimatorAndTheIcon) {
    struct Case {
        const char* templ;
        Engine::Vector2 box;
        float iconScale;
    };
    for (Case c : std::vector<Case>{{Content::Moject::kMoj, {1.0f, 0.9f}, 1},
                                    {Content::Moject::kMojFour, {2.0f, 1.6f}, 2}}) {
        SCOPED_TRACE(c.templ);
        SceneObject* o = Engine::Instantiate(c.templ);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Layer(), Engine::Layers::TapMoject);
        auto* box = o->GetComponent<Engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Size().x, c.box.x);
        EXPECT_EQ(box->Size().y, c.box.y);
        EXPECT_NE(o->GetComponent<Kelvo::TapCollider2DEvent>(), nullptr);
        EXPECT_NE(o->GetComponent<Engine::Animator>(), nullptr);
        auto* icon = o->GetComponentInChildren<Engine::SpriteRenderer>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetObject()->Name(), Content::Moject::kIconName);
        EXPECT_EQ(icon->SortingLayerID(), Engine::SortingLayer::Goods);
        // World scale 2 with a local scale of 1 on the large item means a parent carries the size,
        // so a clip that ends the icon at scale 1 does not shrink it.
        EXPECT_FLOAT_EQ(icon->GetTransform()->LossyScale().x, c.iconScale);
        EXPECT_EQ(icon->GetTransform()->LocalScale(), Vector3(1, 1, 1)) << "the squash ends at scale 1";
    }
}

TEST_F(MojectTemplatesTest, TheArtHolderGetsEveryBadgeAndController) {
    EXPECT_EQ(res->spBadgeNo->Name(), "badge_cross");
    EXPECT_EQ(res->spBadgeYes->Name(), "badge_tick");
    EXPECT_EQ(res->spBadgeMaking->Name(), "badge_wait");
    EXPECT_EQ(res->spBadgeFinish->Name(), "badge_done");
    EXPECT_EQ(res->spAtvExp->Name(), "spAtvExp");
    for (const auto& c : {res->animGATap, res->animZoom, res->animProduct, res->animGsGenZoom,
                          res->animGsGenStay, res->animGsDst})
        EXPECT_NE(c, nullptr);
    // FindState answers -1 for an unknown name, so this catches a controller built without the tap
    // state.
    EXPECT_NE(res->animGATap->FindState(Content::Moject::kGATapTap), -1);
}

TEST_F(MojectTemplatesTest, TheZoomGrowsPastFullSizeAndFreesTheItemAfterItsLength) {
    FeedbackProbe* goods = MakeItem(Content::Moject::kMoj, "BOX_A1", GenBy::Merge);
    goods->AnimShowGenGen();
    // A tiny first step applies the start of the clip: the item is almost invisible and its
    // collider is off, so it cannot be tapped while it grows.
    Step(0.001f);
    EXPECT_LT(RootScale(goods), 0.05f);
    EXPECT_FALSE(ColliderOn(goods));
    float peak = 0;
    // Samples every 5 ms so the peak is not stepped over, counting from the 1 ms already spent. It
    // stops about 10 ms before the end, so the over hook must not have fired yet.
    for (float t = 0.001f; t < Content::Moject::kGenZoomTime - 0.01f; t += 0.005f) {
        Step(0.005f);
        peak = std::max(peak, RootScale(goods));
    }
    EXPECT_NEAR(peak, 1.15f, 0.02f);
    EXPECT_EQ(goods->genOvers, 0);
    // Crosses the end of the clip, where the hook fires once, the collider comes back and the
    // scale settles at 1.
    StepSeconds(0.02f, 0.005f);
    EXPECT_EQ(goods->genOvers, 1);
    EXPECT_TRUE(ColliderOn(goods));
    EXPECT_FLOAT_EQ(RootScale(goods), 1);

    // Once over, the animator leaves the item's scale to others.
    goods->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    // If the animator were still writing the scale, these frames would overwrite the 0.5 set by
    // hand.
    StepFrames(3);
    EXPECT_FLOAT_EQ(RootScale(goods), 0.5f);

    // A restored item takes another clip with its own length, yet it must also fire begin and over
    // once each and end with its collider on.
    FeedbackProbe* restored = MakeItem(Content::Moject::kMojFour, "RE_A1", GenBy::Restore);
    restored->AnimShowGenGen();
    StepSeconds(Content::Moject::kGenStayTime + 0.02f);
    EXPECT_EQ(restored->genBegins, 1);
    EXPECT_EQ(restored->genOvers, 1);
    EXPECT_TRUE(ColliderOn(restored));
    EXPECT_FALSE(Engine::Log::CapturedError(""));
}

TEST_F(MojectTemplatesTest, TheFeedbackClipsCallTheirHooksAndEndAtRest) {
    FeedbackProbe* goods = MakeItem(Content::Moject::kMoj, "BOX_A1", GenBy::Restore);
    goods->AnimShowGATap(Content::Moject::kGATapTap);
    StepSeconds(0.5f);
    EXPECT_EQ(goods->tapBegins, 1);
    EXPECT_EQ(goods->tapFuncs, 1);
    EXPECT_FLOAT_EQ(RootScale(goods), 1);

    goods->AnimShowZoom();
    // Half a second outlasts each feedback clip, so the scale read afterwards is the resting one
    // and the next clip starts from full size.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(RootScale(goods), 1);
    goods->AnimShowProductZoom();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(RootScale(goods), 1);

    // Played last because it leaves the item at scale 0, while the clips before it must return to
    // 1.
    goods->AnimShowDsyMerge();
    StepSeconds(0.5f);
    EXPECT_EQ(goods->dsyBegins, 1);
    EXPECT_FLOAT_EQ(RootScale(goods), 0) << "vanished";
    EXPECT_FALSE(Engine::Log::CapturedError(""));
}

} // namespace
