/*
 * Takes one map tile through the life of its match hint: hidden when built, blinking while its
 * cell is in a preview, and fading out after it leaves. While the hint blinks, the animator drives
 * the icon's colour; on leaving, the animator is switched off and the tile fades the colour
 * itself. The clip is made in SetUp, so the alpha values expected at given times follow from its
 * keys.
 */
#include "../Grid/BoardGridFixture.h"

#include "Engine/Anim/AnimationClip.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Render/SortingLayer.h"

using namespace Tidewold;
using BoardGrid::Cell;

namespace {

class GMapTileTest : public BoardGrid::BoardGridTest {
protected:
    GMapTile* tile = nullptr;

    void SetUp() override {
        BoardGridTest::SetUp();
        UseMap({BoardGrid::Island("Fog1_1", 0, 1, 2, 2)});
        // Tiles run row by row: with x from 0 to 2, index 3 is (0,2) and index 4 is (1,2).
        tile = SpawnTile(nullptr, design->XlsMap.Islands[0].tiles[4]);
        // The hint pulse of the tile template: 0.8 s, events at both ends.
        auto clip = Engine::AnimationClip::Create("TileWait", 0.8f);
        clip->Alpha({{0, 0.4f}, {0.4f, 1}, {0.8f, 0.4f}}).Event(0, "OnBlinkBegin").Event(0.8f, "OnBlinkOver");
        auto controller = Engine::AnimatorController::Create("MapTile");
        controller->State("TileWait", clip, true);
        tile->Anim()->SetController(controller);
    }

    float Alpha() const { return tile->Icon()->GetColor().a; }
};

TEST_F(GMapTileTest, ABuiltTileStandsOnItsDesignPositionWithItsHintHidden) {
    const DMapTile& data = design->XlsMap.Islands[0].tiles[4];
    EXPECT_EQ(tile->Name(), "1,2");
    EXPECT_EQ(tile->Coord(), Cell(1, 2));
    EXPECT_EQ(tile->Position(), Engine::Vector3(data.position.x, data.position.y, 0));
    EXPECT_EQ(tile->PosGridFour(), tile->Position() + Engine::Vector3(1.036f, 0, 0));
    EXPECT_EQ(tile->Icon()->SortingLayerID(), Engine::SortingLayer::Default);
    EXPECT_EQ(tile->Icon()->SortingOrder(), 1);
    EXPECT_FALSE(tile->Icon()->IsEnabled());
    EXPECT_FALSE(tile->Anim()->IsEnabled());
}

TEST_F(GMapTileTest, TheHintBlinksThenFadesToTransparentInExitTime) {
    tile->OnTriggerMatchTip(true);
    EXPECT_TRUE(tile->isMatch);
    EXPECT_TRUE(tile->Icon()->IsEnabled());
    EXPECT_TRUE(tile->Anim()->IsInState("TileWait"));
    StepSeconds(0.4f); // at the top of the pulse
    const Engine::Color top = tile->Icon()->GetColor();
    EXPECT_GT(top.a, 0.9f);

    tile->OnTriggerMatchTip(false);
    EXPECT_FALSE(tile->isMatch);
    EXPECT_FALSE(tile->Anim()->IsEnabled());
    // The fade starts from the colour the pulse had reached, so the hint does not jump when the
    // cell leaves the preview.
    EXPECT_EQ(tile->exitColorBegin, top);
    EXPECT_EQ(tile->exitColorEnd, top.WithAlpha(0));
    Step(0.15f);
    // Half the starting alpha is left after 0.15 s and none after 0.3 s, the full length of the
    // fade.
    EXPECT_NEAR(Alpha(), top.a * 0.5f, 0.02f);
    EXPECT_TRUE(tile->isToAlpha0);
    Step(0.15f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(tile->isToAlpha0);
    // Transparent, not hidden; the clock of the fade rests at 0.
    EXPECT_TRUE(tile->Icon()->IsEnabled());
    Step();
    EXPECT_EQ(tile->exitDelta, 0);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(GMapTileTest, ANewPreviewDuringTheFadeBlinksAtOnce) {
    tile->OnTriggerMatchTip(true);
    StepSeconds(0.3f);
    tile->OnTriggerMatchTip(false);
    Step(0.1f);
    const float fading = Alpha();

    tile->OnTriggerMatchTip(true);
    EXPECT_FALSE(tile->isToAlpha0);
    EXPECT_TRUE(tile->Anim()->IsEnabled());
    EXPECT_TRUE(tile->Anim()->IsInState("TileWait"));
    EXPECT_EQ(tile->Anim()->StateTime(), 0);
    Step(0.2f);
    // The pulse drives the colour again, from its start.
    EXPECT_EQ(tile->exitDelta, 0);
    // 0.2 s into the pulse is halfway from 0.4 to 1, so 0.7. Had the fade gone on, its 0.1 s and
    // these 0.2 s would have brought the alpha to 0.
    EXPECT_NEAR(Alpha(), 0.7f, 0.02f);
    EXPECT_NE(Alpha(), fading);
}

TEST_F(GMapTileTest, TheEndOfABlinkHidesTheHintOnlyOnceTheCellLeftThePreview) {
    tile->OnTriggerMatchTip(true);
    // A full pulse while matching: the end event keeps the hint.
    StepSeconds(0.85f);
    // The end event at 0.8 s has passed by now, but isMatch is still set.
    EXPECT_TRUE(tile->Icon()->IsEnabled());
    EXPECT_TRUE(tile->Anim()->IsEnabled());

    tile->OnTriggerMatchTip(false);
    // The animator is already off, so the clip cannot raise its end event; the test sends it by
    // hand. It hides the icon at once, without waiting for the fade.
    EXPECT_TRUE(tile->GetObject()->SendMessage("OnBlinkOver"));
    EXPECT_FALSE(tile->Icon()->IsEnabled());
    EXPECT_FALSE(tile->Anim()->IsEnabled());
    EXPECT_TRUE(tile->GetObject()->SendMessage("OnBlinkBegin"));
}

} // namespace
