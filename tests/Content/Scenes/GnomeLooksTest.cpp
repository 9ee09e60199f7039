// Gnomes in the game scene on the sample design: one with its bar, one tapped to its time (a
// screenshot for people to look at), and one taken by the shovel's question.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Dialog/Moject/ShovelSureDlg.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipGnomeTime.h"
#include "Scripts/Moject/GsEPGnome.h"

#include <nlohmann/json.hpp>

#include <string>

using namespace Tidewold;

namespace {

// Runs the real game scene on a small stored save, places gnomes on free map cells and drives them
// by screen taps. Put builds a gnome on a cell, and TapItem turns its world position into a tap
// and steps the scene so the tip can change. One test switches a gnome between its bar and its
// time. The other removes a gnome through the shovel dialog and checks what is left behind.
class GnomeLooksTest : public TestSupport::EngineTest {
protected:
    // Two free cells side by side on the first island.
    static constexpr const char* kBarCell = "1,2";
    static constexpr const char* kTimeCell = "1,3";

    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        // The save has to be stored before the scene loads, so that the map is built from this
        // profile.
        OwnArchive::MapMajorSave(nlohmann::ordered_json::parse(R"({
            "Profile": {"Exp": 60, "Level": 3, "Energy": 10, "Gem": 20, "Coin": 100}})"));
        Engine::SceneManager::LoadScene(2);
        // Loading takes a few frames: step at most 10, stopping as soon as the map is ready. Ins
        // is tested first because it may still be null.
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(0.5f);
    }

    static GsEPGnome* Put(const char* cell) {
        // Null comes back when the design has no such row, and also when the built item is not a
        // GsEPGnome, so callers assert the result before using it.
        const DGoodsItem* row = ResFunc::Ins().GoodsById("EP_E2");
        if (!row) return nullptr;
        return dynamic_cast<GsEPGnome*>(GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, *row, cell));
    }

    void TapItem(Goods* item) {
        Tap(WorldToScreen(item->Position()));
        StepSeconds(0.4f);
    }
};

TEST_F(GnomeLooksTest, OneGnomeShowsItsBarAndATappedOneItsTime) {
    ASSERT_FALSE(GMapMap::Ins->items.Find(kBarCell) || GMapMap::Ins->items.Find(kTimeCell))
        << "the sample design took the cells";
    Engine::Ref<GsEPGnome> bar(Put(kBarCell)), time(Put(kTimeCell));
    ASSERT_TRUE(bar && time);
    time->UseTime(2400);
    // Aiming at the midpoint keeps both gnomes in view for the tap and the screenshot; the wait
    // below covers the camera's move and the bars' appearance.
    GWoldCamera::Ins->SetTarget((bar->Position() + time->Position()) * 0.5f);
    StepSeconds(1.5f);
    ASSERT_TRUE(bar->mTipProgress && time->mTipProgress) << "each shows its bar once it has appeared";

    TapItem(time.Get());
    EXPECT_FALSE(time->mTipProgress);
    ASSERT_TRUE(time->mTipTime) << "a tap shows the time";
    // With 2400 s used, 20:00 is the 1200 s left of 3600, which gives the fill of 1200 / 3600 =
    // 1/3 below.
    EXPECT_EQ(time->mTipTime->timer->GetText(), "20:00");
    EXPECT_FLOAT_EQ(time->mTipTime->progress->GetFillAmount(), 1.f / 3);
    // No time was used on this gnome, so its bar stays full, and the tap on its neighbour must not
    // have changed it.
    EXPECT_FLOAT_EQ(bar->mTipProgress->progress->GetFillAmount(), 1.f);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("gnome-tips.png")));

    TapItem(time.Get());
    EXPECT_FALSE(time->mTipTime);
    EXPECT_TRUE(time->mTipProgress) << "a second tap brings the bar back";
}

TEST_F(GnomeLooksTest, TheShovelTakesAGnomeWithItsTipOnce) {
    Engine::Ref<GsEPGnome> gnome(Put(kBarCell));
    ASSERT_TRUE(gnome);
    StepSeconds(1.f);
    TapItem(gnome.Get());
    // Held separately because the tip can't be reached through the gnome once that is gone; both
    // references must read as empty after the removal.
    Engine::Ref<GTipGnomeTime> tip = gnome->mTipTime;
    ASSERT_TRUE(tip);
    // Cleared here so the log checks at the end cover only the removal, not the loading or the
    // first tap.
    Engine::Log::ClearCaptured();

    Engine::Ref<ShovelSureDlg> dlg(ShovelSureDlg::SetData(gnome.Get()));
    ASSERT_TRUE(dlg);
    StepSeconds(0.5f);
    // The button belongs to the UI, so its position is projected by the UI camera instead of the
    // WorldToScreen helper used for map items.
    Tap(GWoldAct::Ins->CamUI->WorldToScreenPoint(dlg->btnYes->GetTransform()->Position()).XY());
    StepSeconds(0.5f);
    EXPECT_FALSE(gnome);
    EXPECT_FALSE(tip);
    EXPECT_TRUE(GMapMap::Ins->empties.Contains(kBarCell));
    // Exactly one line shows that the removal ran its gnome check once, not once for the gnome and
    // again for its tip.
    EXPECT_EQ(Engine::Log::CapturedCount("AtvPkgMgr.CheckGnomeEP true"), 1u);
    EXPECT_FALSE(Engine::Log::CapturedError(""));
}

} // namespace
