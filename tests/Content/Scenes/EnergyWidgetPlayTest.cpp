// The energy widget's infinite-energy countdown on the running game scene's one-second tick.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/UI/UIAtlas.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/GUI/GWoldUIEnergy.h"

using namespace Tidewold;

namespace {

// Each test sets the count of seconds directly in the player's data, lets the scene's own tick
// lower it, and then compares the count with what the widget shows.
class EnergyWidgetPlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::ScriptedHost::Install();
        Content::RegisterAll();
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        ASSERT_TRUE(GWoldUIEnergy::Ins) << "the HUD has no energy widget";
    }

    // Returns a reference, so the test can set the count as well as read it.
    static int64_t& Left() { return OwnMapMajor::Ins().Active.Infinite; }

    // Steps frames until the widget has counted once.
    void UntilTick() {
        // Needs a count above zero: at zero no tick changes it, and the 300 frames run out into
        // the assertion.
        const int64_t before = Left();
        for (int i = 0; i < 300 && Left() == before; ++i)
            Step();
        ASSERT_NE(Left(), before) << "no tick counted the infinite energy down";
    }

    // The icon decides the answer; a timer label in another state is recorded as a failure without
    // ending the test.
    bool Shown() const {
        GWoldUIEnergy* w = GWoldUIEnergy::Ins.Get();
        const bool icon = w->m_IcoInfinite->GetObject()->ActiveInHierarchy();
        EXPECT_EQ(icon, w->lblTimer->GetObject()->ActiveInHierarchy()) << "icon and timer go together";
        return icon;
    }
};

TEST_F(EnergyWidgetPlayTest, InfiniteEnergyShowsItsTimeEachSecondAndHidesAtZero) {
    GWoldUIEnergy* w = GWoldUIEnergy::Ins.Get();
    EXPECT_FALSE(Shown()) << "nothing to show without infinite energy";

    // 1800 seconds are 30 minutes. The tick writes the label before it lowers the count, so the
    // label reads 30:00 while 1799 are left.
    Left() = 1800;
    UntilTick();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(w->lblTimer->label->GetText(), "30:00") << "the time before the tick's second is taken";
    EXPECT_EQ(Left(), 1799);
    UntilTick();
    EXPECT_EQ(w->lblTimer->label->GetText(), "29:59");
    EXPECT_EQ(Left(), 1798);

    // The last second: shown once more, then hidden; the count stops at zero.
    Left() = 1;
    UntilTick();
    EXPECT_EQ(Left(), 0);
    EXPECT_FALSE(Shown());
    // UntilTick cannot wait here, as the count no longer changes. The time is long enough for
    // further ticks, which must not take it below zero.
    StepSeconds(2.5f);
    EXPECT_EQ(Left(), 0);
    EXPECT_FALSE(Shown());

    // Hours from one hour on.
    Left() = 3600 * 2 + 5;
    // 7205 seconds are 2 hours, 0 minutes and 5 seconds; again the label shows the value from
    // before the tick.
    UntilTick();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(w->lblTimer->label->GetText(), "02:00:05");
}

} // namespace
