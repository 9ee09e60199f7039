/*
 * Checks the UI helpers on real components: the animated score, number parsing, sizes, disabled
 * looks and event listeners. Labels and buttons are built in code on objects with a RectTransform,
 * the helper is called, and the component's state is read back. The score test also steps frames
 * and counts the active tweens, and the parsing test reads the captured log.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtUI.h"
#include "Runtime/Extend/ExtVantle.h"
#include "Runtime/Extend/ExtendEvent.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Engine::SceneObject;

namespace {

class UIHelperTest : public TestSupport::EngineTest {
protected:
    static Engine::Text* Label(const std::string& text = "") {
        auto* t = SceneObject::Create<Engine::RectTransform>("lbl")->AddComponent<Engine::Text>();
        t->SetText(text);
        return t;
    }
};

TEST_F(UIHelperTest, AnimScoreCountsInWholeNumbersInRealTimeAndReplacesTheOldCounter) {
    Engine::Text* lbl = Label("0");
    // With game time stopped, the counter can only advance if it runs on real time.
    Engine::Time::SetTimeScale(0);
    ExtUI::AnimScore(lbl, 0, 1000, 10);
    StepSeconds(1);
    // The first counter heads for 1000 over ten seconds, so after one second it is far above 8 and
    // any later write of it would show in the texts.
    ExtUI::AnimScore(lbl, 5, 8, 1); // kills the first without completing it
    Step();
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1);
    std::vector<std::string> seen;
    for (int i = 0; i < 70; ++i) {
        Step();
        // Only changes are stored, so the list holds the sequence of shown texts and not one entry
        // per frame.
        if (seen.empty() || seen.back() != lbl->GetText()) seen.push_back(lbl->GetText());
    }
    EXPECT_EQ(seen.back(), "8");
    for (const auto& s : seen) {
        int v = std::stoi(s);
        EXPECT_TRUE(v >= 5 && v <= 8) << s << ": the old counter must not write any more";
    }
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
}

TEST_F(UIHelperTest, TextNumbersAndRectangles) {
    // Surrounding spaces and a sign are accepted. An empty text, trailing letters and a number
    // beyond int give 0 and log an error.
    struct Case {
        const char* Text;
        int Num;
        bool Logged;
    } cases[] = {{"42", 42, false}, {" -7 ", -7, false}, {"+3", 3, false},
                 {"", 0, true},     {"12a", 0, true},    {"99999999999", 0, true}};
    for (const auto& c : cases) {
        // Without clearing, an error from an earlier case would count for the next one.
        Engine::Log::ClearCaptured();
        EXPECT_EQ(ExtUI::GetTextNum(Label(c.Text)), c.Num) << c.Text;
        EXPECT_EQ(Engine::Log::CapturedError("GetTextNum"), c.Logged) << c.Text;
    }
    // A null label gives 0 too.
    EXPECT_EQ(ExtUI::GetTextNum(static_cast<Engine::Text*>(nullptr)), 0);

    Engine::Text* lbl = Label();
    lbl->GetObject()->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({120, 30});
    // Only the width may change: the size goes from 120 by 30 to 200 by 30.
    ExtUI::SetWidth(lbl, 200);
    EXPECT_FLOAT_EQ(ExtUI::GetWidth(lbl), 200);
    EXPECT_FLOAT_EQ(ExtUI::GetHeight(lbl), 30);
}

TEST_F(UIHelperTest, EnabledAndDisabledLooks) {
    SceneObject::Create("res")->AddComponent<ResKelvo>();
    auto* o = SceneObject::Create<Engine::RectTransform>("btn");
    auto* img = o->AddComponent<Engine::Image>();
    auto* btn = o->AddComponent<Engine::Button>();
    ExtVantle::SetEnabled(o, false);
    EXPECT_FALSE(btn->Interactable());
    ExtVantle::SetEnabled(SceneObject::Create("plain"), false); // no button: nothing
    // Disabling swaps in the grey material and stops the image from taking pointer hits; enabling
    // has to undo both.
    ExtVantle::SetDisabled(img, true);
    EXPECT_EQ(img->GetMaterial(), Engine::Material::Grey);
    EXPECT_FALSE(img->RaycastTarget);
    ExtVantle::SetDisabled(img, false);
    EXPECT_EQ(img->GetMaterial(), Engine::Material::Default);
    EXPECT_TRUE(img->RaycastTarget);
}

TEST_F(UIHelperTest, AddListenerJoinsTheEntryOfItsEventType) {
    auto* o = SceneObject::Create<Engine::RectTransform>("hit");
    std::vector<std::string> calls;
    // The first call adds the trigger component, the second joins the existing PointerDown entry,
    // and PointerUp gets its own. That leaves one component with two entries.
    ExtendEvent::AddListener(o, Engine::EventTriggerType::PointerDown, [&](auto&) { calls.push_back("a"); });
    ExtendEvent::AddListener(o, Engine::EventTriggerType::PointerDown, [&](auto&) { calls.push_back("b"); });
    ExtendEvent::AddListener(o, Engine::EventTriggerType::PointerUp, [&](auto&) { calls.push_back("up"); });
    auto* trigger = o->GetComponent<Engine::EventTrigger>();
    ASSERT_EQ(o->GetComponents<Engine::EventTrigger>().size(), 1u);
    ASSERT_EQ(trigger->Triggers.size(), 2u);
    Engine::PointerEventData e;
    // The handler is called directly, without the input system. Listeners run in the order they
    // were added, and the PointerUp one stays out.
    trigger->OnPointerDown(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

} // namespace
