// The gather tip and the job timer dialog in the game scene on the sample design, by real touches:
// a tap on a waiting source opens the tip over it, a tap on its button starts the job, a tap on the
// working source opens the dialog, whose close button closes it. Screenshots of the tip and the dialog.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/Text.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/Moject/GBuildTimerDlg.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipGABuild.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsGather.h"

#include <nlohmann/json.hpp>

using namespace Tidewold;

namespace {

// The test follows one source through its whole course: the save puts it on the board waiting, the
// tip's button turns it to gathering, and the same tap then leads to the dialog instead of the
// tip.
class FuncTipPlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        // Fog1_1 to Fog4_1 open; on Fog4_1 the source with its last use left.
        OwnArchive::MapMajorSave(nlohmann::ordered_json::parse(R"({
            "Profile": {"Exp": 60, "Level": 3, "Energy": 10, "Gem": 20, "Coin": 100},
            "Island": {"MapFogs": {"Fog1_1": 2, "Fog2_1": 2, "Fog3_1": 2, "Fog4_1": 2},
                       "MapGoods": {"4,10": {"Id": "GA_AX2", "Status": 0, "Remain": 1}}}})"));
        // Loaded only after the save is written, since the board takes the source and its
        // remaining use from there.
        Engine::SceneManager::LoadScene(2);
        // Waits ten frames at most, so a scene that does not start fails the assertion below
        // rather than hanging.
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(0.5f);
    }

    // Null when the cell is empty or holds something other than a gather source. The key has to
    // match the one in the saved MapGoods.
    static GsGather* Source() {
        const Engine::Ref<Goods>* item = GMapMap::Ins->items.Find("4,10");
        return item ? dynamic_cast<GsGather*>(item->Get()) : nullptr;
    }
    // The point is converted with the camera as it stands now, so the camera must have come to
    // rest. The 0.4 seconds afterwards give the tip or dialog time to react.
    void TapAt(Engine::Vector3 world) {
        Tap(WorldToScreen(world));
        StepSeconds(0.4f);
    }
    void Shot(const char* name) { EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath(name))) << name; }
};

TEST_F(FuncTipPlayTest, ATapOpensTheGatherTipItsButtonStartsTheJobAndTheWorkingSourceOpensTheDialog) {
    GsGather* ga = Source();
    // The timer is checked here too, because later steps read it without asking again.
    ASSERT_TRUE(ga && ga->Timer());
    GWoldCamera::Ins->SetTarget(ga->Position());
    StepSeconds(1.5f);

    TapAt(ga->Position());
    GTipGABuild* tip = GWoldFuncTip::Ins->gTipGA.Get();
    ASSERT_TRUE(tip && tip->IsShown()) << "a tap on the waiting source opens its tip";
    EXPECT_EQ(tip->m_GA.Get(), ga);
    // The label's parent is what gets switched on or off, so its own state is checked. The save's
    // Remain of 1 makes this the last use.
    EXPECT_TRUE(tip->mLblTime->GetObject()->Parent()->ActiveSelf()) << "the last use shows its time";
    Shot("func_tip_gather.png");

    // Read before the button is tapped, as starting the job takes the source's energy cost from
    // it.
    const int energy = OwnMapMajor::Ins().Profile.Energy;
    auto* gather = tip->GetObject()->GetComponentInChildren<Kelvo::UIButton>();
    ASSERT_TRUE(gather);
    // The tip stands in the world over the source, so its button is tapped like an item on the
    // board.
    TapAt(gather->GetTransform()->Position());
    EXPECT_EQ(OwnMapMajor::Ins().Profile.Energy, energy - ga->DGA.Energy);
    EXPECT_EQ(ga->m_Status, GsGather::GsStatus::Gathering);
    EXPECT_GT(ga->Timer()->Last(), 0);
    EXPECT_FALSE(tip->GetObject()->ActiveSelf()) << "the tip closed once the job started";

    TapAt(ga->Position());
    GBuildTimerDlg* dlg = Kelvo::UIDlgMgr::GetDlg<GBuildTimerDlg>();
    ASSERT_TRUE(dlg && dlg->IsShowing()) << "a tap on the working source opens the job timer dialog";
    // The dialog has to hold the source's own timer, so that it shows this job and not another.
    EXPECT_EQ(dlg->mTimer.Get(), ga->Timer());
    EXPECT_EQ(dlg->lblName->GetText(), "Apple Tree 2");
    Shot("job_timer_dialog.png");
    // Looked up by object names, so renaming Panel or BtnClose in the dialog breaks this step.
    auto* close = dlg->GetObject()->FindChild("Panel")->FindChild("BtnClose");
    ASSERT_TRUE(close);
    // The dialog belongs to the UI camera, so TapAt, which uses the world's camera, would miss the
    // button.
    Tap(GWoldAct::Ins->CamUI->WorldToScreenPoint(close->GetTransform()->Position()).XY());
    StepSeconds(0.5f);
    EXPECT_FALSE(dlg->GetObject()->ActiveSelf());
    EXPECT_GT(ga->Timer()->Last(), 0) << "closing the dialog leaves the job running";
}

} // namespace
