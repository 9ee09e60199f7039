/*
 * Checks that a toggle group keeps its members exclusive, whether the change comes from a tap or
 * from code, and in what order listeners hear of it. The set-up places three toggles in one group,
 * each logging its index with a plus or minus. The tests clear that log before the change they
 * look at, since starting the group already turns a toggle on.
 */
#include "UiFixture.h"

#include "Engine/Core/Log.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class ToggleTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        group = Root()->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // The centres lie at -200, 0 and 200 from the middle, which is screen x 160, 360 and
            // 560, the same points that At returns.
            auto* o = Ui("Toggle", Root(), {static_cast<float>(-200 + 200 * i), 0}, {100, 100});
            o->AddComponent<Image>();
            auto* t = o->AddComponent<Toggle>();
            t->CheckGraphic = Ref<Graphic>(Ui("Check", o, {0, 0}, {50, 50})->AddComponent<Image>());
            t->SetGroup(group);
            t->OnValueChanged.Add(
                [this, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
        // The group picks its first toggle when it starts, so a frame must pass before the tests
        // read states.
        Step();
    }
    Vector2 At(int i) const { return {static_cast<float>(160 + 200 * i), 640}; }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (auto* t : toggles)
            s.push_back(t->IsOn());
        return s;
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}))
        << "the group turns the first on when it starts";
    log.clear();
    Tap(At(2));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle that goes off reports before the one that goes on.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
    Tap(At(2));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true})) << "the last one on cannot be clicked off";
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // Gives the check marks time to reach their final alpha, the value that shows or hides them.
    StepSeconds(0.2f);
    EXPECT_EQ(toggles[1]->CheckGraphic->TintColor().a, 1.f);
    EXPECT_EQ(toggles[2]->CheckGraphic->TintColor().a, 0.f);
}

TEST_F(ToggleTest, ThrowingListenerOfTheToggleTurnedOffLeavesTheClickedOneWhole) {
    // Added after the logging listener of the set-up, so "0-" is already logged when this one
    // throws.
    toggles[0]->OnValueChanged.Add([](bool) { throw std::runtime_error("listener broke"); });
    log.clear();
    Tap(At(2));
    EXPECT_TRUE(Log::CapturedError("listener broke"));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"})) << "the clicked toggle still tells its listeners";
    StepSeconds(0.2f);
    EXPECT_EQ(toggles[2]->CheckGraphic->TintColor().a, 1.f);
}

TEST_F(ToggleTest, SwitchOffAllowedLeavesNoneOn) {
    group->AllowSwitchOff = true;
    Tap(At(0));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
    // The quiet setter still goes through the group: turning on the third toggle turns this one
    // off, and neither writes to the log.
    toggles[1]->SetIsOnWithoutNotify(true);
    log.clear();
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(log.empty());
}

} // namespace
