// The unlock buttons of the island panels against repeated taps: however fast the player taps, the
// price is spent once and the island opens once; a button whose island is already open does nothing.
#include "IslandFogTestBase.h"

#include "Engine/UI/Button.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Game/Map/GIslandLockEP.h"

#include <utility>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

// The parameter is the time between the two taps (0: both in one frame).
class GIslandLockTapTest : public TestSupport::IslandFogTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        IslandFogTest::SetUp();
        Build(Json{{"Fog1_1", 2}, {"Fog2_1", 1}});
        m_UnlockToken = EvIsland::Ins().OnFogUnlock.Add(
            [this](GMapIsland* island) { unlocks.push_back(island->Data().id); });
        m_LackToken = EvProfile::Ins().OnLackOf.Add([this](DReward::Type, int) { ++lacks; });
    }
    // The hubs outlive the test.
    void TearDown() override {
        EvIsland::Ins().OnFogUnlock.Remove(m_UnlockToken);
        EvProfile::Ins().OnLackOf.Remove(m_LackToken);
        IslandFogTest::TearDown();
    }

    GIslandLock* Panel(const std::string& id) const { return Island(id)->mapLock.Get(); }
    static Engine::Button* ButtonOf(GIslandLock* lock) {
        return lock && lock->objUnlock ? lock->objUnlock->GetComponent<Engine::Button>() : nullptr;
    }

    // A tap on the button as a finger gives it, then, when the panel is still there, the handler
    // reached once more, as a second press already under way would reach it.
    template <typename F> void TapTwice(const Engine::Ref<GIslandLock>& lock, float gap, F handler) {
        ButtonOf(lock.Get())->Press();
        if (gap > 0) StepSeconds(gap);
        if (Engine::Button* b = ButtonOf(lock.Get())) b->Press();
        if (GIslandLock* l = lock.Get()) handler(*l);
    }

    std::vector<std::string> unlocks;
    int lacks = 0;

private:
    Engine::EventToken m_UnlockToken{}, m_LackToken{};
};

TEST_P(GIslandLockTapTest, TheMagicButtonSpendsOnceHoweverFastItIsTapped) {
    // Enough for two unlocks: only the guard stops a second spend.
    Profile().Magic = 45;
    EvProfile::Ins().OnAwardMagic.Raise();
    Engine::Ref<GIslandLock> lock(Panel("Fog2_1"));
    ASSERT_TRUE(lock && lock->objUnlock->ActiveSelf());

    TapTwice(lock, GetParam(), [](GIslandLock& l) { l.OnBtnUnlock(); });
    StepSeconds(0.6f);
    EXPECT_EQ(Profile().Magic, 25);
    EXPECT_EQ(unlocks, std::vector<std::string>{"Fog2_1"});
    EXPECT_EQ(Errors(), 0u) << ErrorText();
}

TEST_P(GIslandLockTapTest, TheGemButtonSpendsOnceAndTurnsOffAtTheFirstPayingTap) {
    Profile().Level = 5;
    Profile().Gem = 300;
    Engine::Ref<GIslandLock> lock(Panel("Fogep5"));
    ASSERT_TRUE(lock);
    Engine::Ref<Engine::Button> button(ButtonOf(lock.Get()));

    button->Press();
    EXPECT_FALSE(button->Interactable());
    if (GetParam() > 0) StepSeconds(GetParam());
    if (button) button->Press();
    if (auto* ep = dynamic_cast<GIslandLockEP*>(lock.Get())) ep->OnBtnUnlockEP();
    StepSeconds(0.6f);
    EXPECT_EQ(Profile().Gem, 180);
    EXPECT_EQ(unlocks, std::vector<std::string>{"Fogep5"});
    EXPECT_EQ(lacks, 0);
    EXPECT_EQ(Errors(), 0u) << ErrorText();
}

INSTANTIATE_TEST_SUITE_P(Gaps, GIslandLockTapTest, ::testing::Values(0.f, 0.1f));

class GIslandLockOpenedTest : public TestSupport::IslandFogTest {};

TEST_F(GIslandLockOpenedTest, AButtonWhoseIslandIsOpenAlreadyDoesNothing) {
    Build(Json{{"Fog1_1", 2}, {"Fog2_1", 1}});
    Profile().Level = 5;
    Profile().Magic = 25;
    Profile().Gem = 300;
    EvProfile::Ins().OnAwardMagic.Raise();
    GIslandLock* magic = Island("Fog2_1")->mapLock.Get();
    auto* gems = dynamic_cast<GIslandLockEP*>(Island("Fogep5")->mapLock.Get());
    ASSERT_TRUE(magic && gems);
    int lacks = 0;
    const auto token = EvProfile::Ins().OnLackOf.Add([&lacks](DReward::Type, int) { ++lacks; });

    // Opened by another road (a store grant, a tap handled earlier in the frame): the panels are
    // still there until the frame ends.
    game->FogUnlock(Island("Fog2_1"));
    game->FogUnlock(Island("Fogep5"));
    magic->OnBtnUnlock();
    gems->OnBtnUnlockEP();
    gems->OnBtnUnlockOk();
    StepSeconds(0.6f);
    EXPECT_EQ(Profile().Magic, 25);
    EXPECT_EQ(Profile().Gem, 300);
    EXPECT_EQ(lacks, 0);
    EvProfile::Ins().OnLackOf.Remove(token);
    EXPECT_EQ(Errors(), 0u) << ErrorText();
}

} // namespace
