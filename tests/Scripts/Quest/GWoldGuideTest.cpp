// The tutorial toolkit's drag lock and mask on the small board.
#include "Support/BoardFixture.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Quest/GWoldGuide.h"

using namespace Tidewold;

namespace {

class GWoldGuideTest : public TestSupport::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        BuildBoard(SmallDesign());
    }
    static GWoldGuide& Guide() { return *GWoldGuide::Ins.Get(); }
    static Engine::Vector2Int Mark(Cell c) { return c + ResDesign::Design().mapOffset(); }
};

TEST_F(GWoldGuideTest, TheLockLetsOnlyItsSourceUpAndOnlyItsSourceOrFirstTargetTakeTheDrop) {
    GWoldGuide& guide = Guide();
    guide.LockGridSet(Mark({0, 1}), {Mark({3, 2}), Mark({4, 2})});
    struct Case {
        Cell cell;
        bool from, to;
    } cases[] = {
        {{0, 1}, true, true},   // the source: it may go back where it came from
        {{3, 2}, false, true},  // the first target
        {{4, 2}, false, false}, // a later target is not the step's
        {{1, 1}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guide.LockGridFromCheck(Key(c.cell.x, c.cell.y)), c.from) << Key(c.cell.x, c.cell.y);
        EXPECT_EQ(guide.LockGridToCheck(Key(c.cell.x, c.cell.y)), c.to) << Key(c.cell.x, c.cell.y);
    }
    // A lock on a cell off the grid refuses every cell on it, without failing.
    guide.LockGridSet(Mark({40, 40}), {Mark({41, 40})});
    EXPECT_FALSE(guide.LockGridFromCheck(Key(0, 1)));
    EXPECT_FALSE(guide.LockGridToCheck(Key(3, 2)));

    guide.LockGridRemove();
    for (const Case& c : cases) {
        EXPECT_TRUE(guide.LockGridFromCheck(Key(c.cell.x, c.cell.y)));
        EXPECT_TRUE(guide.LockGridToCheck(Key(c.cell.x, c.cell.y)));
    }
}

TEST_F(GWoldGuideTest, TheMaskFadesInQuicklyAndOutSlowlyThenGoes) {
    auto* overlay = Engine::SceneObject::Create("Mask")->AddComponent<Engine::SpriteRenderer>();
    overlay->SetColor(Engine::Color{0, 0, 0, 0});
    overlay->GetObject()->SetActive(false);
    GWoldGuide& guide = Guide();
    guide.mask = overlay;

    guide.SetMaskActive(true);
    EXPECT_TRUE(guide.isInGuide);
    EXPECT_TRUE(overlay->GetObject()->ActiveSelf());
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(overlay->GetColor().a, 0.75f);

    guide.SetMaskActive(false);
    EXPECT_FALSE(guide.isInGuide) << "at once, though the mask still fades";
    StepSeconds(0.5f);
    EXPECT_TRUE(overlay->GetObject()->ActiveSelf());
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(overlay->GetColor().a, 0.f);
    EXPECT_FALSE(overlay->GetObject()->ActiveSelf());

    // Shown again before the fade out ends: it stays.
    guide.SetMaskActive(false);
    guide.SetMaskActive(true);
    StepSeconds(1.2f);
    EXPECT_TRUE(overlay->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(overlay->GetColor().a, 0.75f);
}

} // namespace
