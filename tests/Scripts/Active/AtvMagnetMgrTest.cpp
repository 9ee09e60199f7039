// The magnet widget's level gate and the spending of magnet time.
#include "Scripts/Active/AtvMagnetMgr.h"
#include "Content/Active/ActiveTemplates.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Scripts/Data/Extend/ExtSystem.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvProfile.h"
#include "Support/EngineTest.h"

using namespace Tidewold;

namespace {

class AtvMagnetMgrTest : public TestSupport::EngineTest {
protected:
    // Level and stock are written before the widget is built and the map-load event raised, so the
    // widget meets them already in place. A test that calls this again first destroys the earlier
    // widget and steps a frame.
    AtvMagnetMgr* Widget(int level, int64_t stock) {
        OwnMapMajor::Ins().Profile.Level = level;
        OwnMapMajor::Ins().Active.Magnet = stock;
        AtvMagnetMgr* mgr = Content::Active::BuildMagnetWidget(Engine::SceneObject::Create("HUD"));
        EvIsland::Ins().OnMapLoaded.Raise();
        return mgr;
    }
    static int64_t Stock() { return OwnMapMajor::Ins().Active.Magnet; }
};

TEST_F(AtvMagnetMgrTest, TheWidgetShowsFromLevelFiveAtMapLoadOrTheLevelUp) {
    AtvMagnetMgr* mgr = Widget(4, 900);
    EXPECT_FALSE(mgr->GetObject()->ActiveSelf());
    EXPECT_FALSE(mgr->IsEffective()) << "magnet time alone is not enough";
    EXPECT_EQ(mgr->lblTimer->GetText(), "15:00");

    // The level is stored before the event is raised, so a handler finds the same 5 in the model
    // as in its argument.
    OwnMapMajor::Ins().Profile.Level = 5;
    EvProfile::Ins().OnLvlUpgrade.Raise(5);
    EXPECT_TRUE(mgr->GetObject()->ActiveSelf());
    EXPECT_TRUE(mgr->IsEffective());
    // The level is still 5 here, so this shows that an empty stock alone is enough to end the
    // effect.
    OwnMapMajor::Ins().Active.Magnet = 0;
    EXPECT_FALSE(mgr->IsEffective());

    // A save already at level 5 shows it at load.
    Engine::Destroy(mgr->GetObject());
    Step();
    EXPECT_TRUE(Widget(7, 3600)->IsEffective());
    EXPECT_EQ(AtvMagnetMgr::Ins->lblTimer->GetText(), "01:00:00");
}

TEST_F(AtvMagnetMgrTest, InUseItSpendsASecondPerSecondDownToTheNextMultipleOf180) {
    // Stock 900 is itself a multiple of 180, so it runs a whole block down to 720 and the last 20
    // seconds spend nothing. From 950 the stop comes after 50 seconds, at 900. In 40.5 seconds
    // only 40 whole seconds are spent, leaving 910 and the magnet still running.
    struct Case {
        int64_t stock;
        float seconds;
        int64_t left;
        bool running;
    } cases[] = {
        {900, 200, 720, false}, // one block, then it stops
        {950, 60, 900, false},  {950, 40.5f, 910, true},
        {181, 10, 180, false},  {0, 5, 0, true}, // never below 0; stays in use
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        AtvMagnetMgr* mgr = Widget(5, c.stock);
        mgr->isFuncActive = true;
        // A quarter second is exact in binary, so the sum carries no rounding error: 40.5 seconds
        // is exactly 162 steps.
        for (float t = 0; t < c.seconds; t += 0.25f)
            Step(0.25f);
        EXPECT_EQ(Stock(), c.left);
        EXPECT_EQ(mgr->isFuncActive, c.running);
        EXPECT_EQ(mgr->lblTimer->GetText(), ExtSystem::TimerToHHmmSS(c.left));
        Engine::Destroy(mgr->GetObject());
        Step();
    }
}

} // namespace
