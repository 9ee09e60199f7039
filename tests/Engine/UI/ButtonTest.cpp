/*
 * Plays touches on a single button and checks its clicks, selection states and tint. The fixture
 * puts a button with recording hooks on the canvas and counts clicks through OnClick. Each touch
 * is followed by a step, so the button has handled it before the next touch or check.
 */
#include "UiFixture.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"

#include <vector>

using namespace Engine;

namespace {

// Records what a subclass sees through the two hooks.
class HookedButton : public Button {
public:
    std::vector<SelectionState> States;
    int Downs = 0;
    // The base class runs first, so the count goes up after its own handling of the press.
    void OnPointerDown(PointerEventData& e) override {
        Button::OnPointerDown(e);
        ++Downs;
    }

protected:
    void DoStateTransition(SelectionState state, bool instant) override {
        Button::DoStateTransition(state, instant);
        States.push_back(state);
    }
};

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* o = Ui("Button", Root(), {0, 0}, {200, 100});
        image = o->AddComponent<Image>();
        button = o->AddComponent<HookedButton>();
        button->OnClick.Add([this] { ++clicks; });
        Step();
    }
    Image* image = nullptr;
    HookedButton* button = nullptr;
    int clicks = 0;
};

// The points lie 260 apart in y against a button height of 100, so kOff misses it.
const Vector2 kOn{360, 640};
const Vector2 kOff{360, 900};

// What counts is where the press begins and where it ends; leaving the button in between does not
// cancel the click.
TEST_F(ButtonTest, ClickIsAReleaseOnThePressedButton) {
    struct Gesture {
        const char* name;
        std::vector<Vector2> path; // down at the first point, moves, up at the last
        int clicks;
    } gestures[] = {
        {"tap", {kOn, kOn}, 1},
        {"small wobble", {kOn, {363, 642}, {363, 642}}, 1},
        {"dragged off", {kOn, kOff, kOff}, 0},
        {"off and back", {kOn, kOff, {350, 630}, {350, 630}}, 1},
        {"pressed elsewhere, released on it", {kOff, kOn, kOn}, 0},
    };
    for (const auto& g : gestures) {
        clicks = 0;
        TouchDown(0, g.path.front());
        Step();
        // Skips the press and the release, so a tap of two points has no moves. Adding to i avoids
        // subtracting from an unsigned size.
        for (size_t i = 1; i + 1 < g.path.size(); ++i) {
            TouchMove(0, g.path[i]);
            Step();
        }
        TouchUp(0, g.path.back());
        Step();
        EXPECT_EQ(clicks, g.clicks) << g.name;
    }
}

TEST_F(ButtonTest, NotInteractableDoesNotClickButStillSeesThePress) {
    button->SetInteractable(false);
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    // The tint fades to its colour, so it is compared only after the full fade time.
    StepSeconds(button->Colors.FadeDuration);
    EXPECT_EQ(image->TintColor(), button->Colors.DisabledColor);
    Tap(kOn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->Downs, 1);

    button->SetInteractable(true);
    auto* group = Root()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    // The button's own flag is on again, so only the group above it can block this tap.
    Tap(kOn);
    EXPECT_EQ(clicks, 0) << "a canvas group turns interaction off";
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    group->SetInteractable(true);
    Tap(kOn);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintFadesInUnscaledTimeAndSubclassSeesEveryState) {
    Time::SetTimeScale(0);
    button->Colors.FadeDuration = 0.2f;
    button->Colors.PressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    TouchDown(0, kOn);
    Step(0.1f);
    // Half of the 0.2 s fade from 1 to 0.5 gives 0.75.
    EXPECT_NEAR(image->TintColor().r, 0.75f, 1e-3f) << "half way while the game is paused";
    Step(0.15f);
    EXPECT_EQ(image->TintColor(), button->Colors.PressedColor);
    TouchUp(0, kOn);
    Step(0.3f);
    EXPECT_EQ(image->TintColor(), button->Colors.SelectedColor) << "a pressed button stays selected";
    using S = Selectable::SelectionState;
    // The finger enters the button as it goes down.
    EXPECT_EQ(button->States, (std::vector<S>{S::Normal, S::Highlighted, S::Pressed, S::Selected}));
}

} // namespace
