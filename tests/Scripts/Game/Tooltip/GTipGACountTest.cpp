// The count bar over an item and the count row inside the tips: segments by uses left, the next one
// blinking, and what hiding keeps.
#include "TipBoard.h"

#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/UI/ToggleImage.h"
#include "Scripts/Game/Tooltip/GTipGACountMap.h"
#include "Scripts/Game/Tooltip/GTipGACountUI.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Tidewold;

namespace {

// The same count has two views. The bar over an item is made of sprite segments and is reached
// through the item's GACountShow and GACountHide; the row inside a tip is built by hand in Row()
// and driven by its own Show and Hide. Hiding destroys the bar but only switches the row off, so
// the row must come right again from whatever the last Show left. Both blink by a tween registered
// on the bar or row itself.
class GTipGACountTest : public TipBoard {
protected:
    // A segment without a sprite gives an empty name, so the list keeps one entry per segment and
    // a gap shows up in the comparison.
    static std::vector<std::string> Sprites(const GTipGACountMap& bar) {
        std::vector<std::string> names;
        for (const auto& seg : bar.progress) names.push_back(seg->GetSprite() ? seg->GetSprite()->Name() : "");
        return names;
    }
    static float Width(const Engine::SpriteRenderer& seg) {
        return seg.LocalBounds().width * seg.GetTransform()->LocalScale().x;
    }

    // A row of six segments: a back with a fill image that carries the toggle.
    GTipGACountUI* Row() {
        auto* o = Engine::SceneObject::Create<Engine::RectTransform>("Count");
        auto* row = o->AddComponent<GTipGACountUI>();
        for (int i = 0; i < 6; ++i) {
            auto* back = Engine::SceneObject::Create<Engine::RectTransform>("Segment", o);
            auto* fill = Engine::SceneObject::Create<Engine::RectTransform>("Fill", back);
            auto* img = fill->AddComponent<Engine::Image>();
            // The alpha of 0.4 is there to be replaced: Show must bring it to 1 and leave the red,
            // green and blue alone.
            img->SetColor(Engine::Color::FromBytes(0x5b, 0xc2, 0x4a).WithAlpha(0.4f));
            auto* toggle = fill->AddComponent<Kelvo::ToggleImage>();
            toggle->open = Engine::SpriteLibrary::Get("count_map_focus");
            toggle->close = Engine::SpriteLibrary::Get("count_map_normal");
            toggle->img = img;
            row->progress.emplace_back(toggle);
        }
        return row;
    }
};

TEST_F(GTipGACountTest, TheBarShowsUsesLeftTheNextBlinkingAndSpentOnesAcrossItsWidth) {
    HoverKind* item = Place(kFree);
    ASSERT_TRUE(item);
    item->GACountShow(6, 2);
    GTipGACountMap* bar = item->GACount();
    ASSERT_TRUE(bar);
    // With 2 of 6 uses left, segment 0 is normal, segment 1 is the next to be spent and has the
    // focus, and 2 to 5 are spent.
    EXPECT_EQ(Sprites(*bar), (std::vector<std::string>{bar->itemNormal, bar->itemFocus, bar->itemOver,
                                                        bar->itemOver, bar->itemOver, bar->itemOver}));
    for (int i = 0; i < 6; ++i) {
        const Engine::SpriteRenderer& seg = *bar->progress[i];
        // Six segments share a width of 1.2, so they stand 0.2 apart, and each is 0.08 wider than
        // that, 0.28, to overlap its neighbours.
        EXPECT_NEAR(Width(seg), 1.2f / 6 + 0.08f, 1e-4f) << i;
        const Engine::Vector3 at = seg.GetTransform()->LocalPosition();
        // Centres run from 0.1 - 0.6 + 0.005 = -0.495 for the first segment to 0.505 for the last.
        EXPECT_NEAR(at.x, 0.2f * (0.5f + i) - 0.6f + 0.005f, 1e-4f) << i;
        EXPECT_NEAR(at.y, 0.024f, 1e-6f) << i;
    }
    EXPECT_TRUE(Engine::Tweens::IsTweening(bar));
    StepSeconds(1);
    EXPECT_NEAR(bar->progress[1]->GetColor().a, 0.5f, 0.02f) << "the next use fades to half in 1 s";
    EXPECT_NEAR(bar->progress[0]->GetColor().a, 1.f, 1e-6f);

    // Used up: one blinking segment, the rest destroyed; shown again over the same bar.
    item->GACountShow(6, 0);
    EXPECT_EQ(item->GACount(), bar);
    EXPECT_EQ(Sprites(*bar), std::vector<std::string>{bar->itemFocus});
    EXPECT_NEAR(Width(*bar->progress[0]), 1.2f + 0.08f, 1e-4f);
    EXPECT_NEAR(bar->progress[0]->GetColor().a, 1.f, 1e-6f) << "the blink starts again from full";
    EXPECT_TRUE(Engine::Tweens::IsTweening(bar));
    // The list is down to one entry at once, but the destroyed segments leave the parent's
    // children only when the frame ends.
    Step();
    EXPECT_EQ(bar->progress[0]->GetTransform()->Parent()->ChildCount(), 1);

    // Hidden: destroyed with its blinking, not returned to the pool.
    item->GACountHide();
    EXPECT_EQ(item->GACount(), nullptr);
    EXPECT_FALSE(Engine::Tweens::IsTweening(bar));
    // The bar still exists until the frame ends, so a Ref can be taken now and must read empty
    // after the step.
    Engine::Ref<GTipGACountMap> gone(bar);
    Step();
    EXPECT_FALSE(gone);
    item->GACountHide(); // nothing shown: nothing happens
}

TEST_F(GTipGACountTest, TheRowShowsTotalSegmentsBlinksTheNextAndSurvivesHiding) {
    GTipGACountUI* row = Row();
    Engine::Ref<GTipGACountUI> kept(row);
    struct Case {
        int total, remain;
    };
    // The order matters, as one row serves all three cases: 6 of 6 must switch segments 4 and 5
    // back on after 4 of 4 were in use, and 2 of 0 must switch most off again. With nothing left
    // no index equals -1, so no segment has the focus and, unlike the bar, the row does not blink.
    for (Case c : std::vector<Case>{{4, 2}, {6, 6}, {2, 0}}) {
        row->Show(nullptr, c.total, c.remain);
        EXPECT_TRUE(row->GetObject()->ActiveSelf());
        for (int i = 0; i < 6; ++i) {
            Kelvo::ToggleImage* t = row->progress[i].Get();
            EXPECT_EQ(t->GetObject()->ActiveSelf(), i < c.total) << c.total << "/" << c.remain << " #" << i;
            if (i >= c.total) continue;
            EXPECT_EQ(t->isOn(), i == c.remain - 1) << c.total << "/" << c.remain << " #" << i;
            EXPECT_EQ(t->img->IsEnabled(), i < c.remain) << c.total << "/" << c.remain << " #" << i;
            EXPECT_EQ(t->img->GetColor().a, 1.f);
            EXPECT_EQ(t->img->GetColor().r, Engine::Color::FromBytes(0x5b, 0xc2, 0x4a).r) << "the first colour";
        }
        EXPECT_EQ(Engine::Tweens::IsTweening(row), c.remain > 0) << c.total << "/" << c.remain;

        // Hiding keeps the row for the next Show.
        row->Hide();
        EXPECT_FALSE(row->GetObject()->ActiveSelf());
        EXPECT_FALSE(Engine::Tweens::IsTweening(row));
        // A destroyed row would be gone only after a frame, so the Ref is checked after one.
        Step();
        ASSERT_TRUE(kept);
    }
}

} // namespace
