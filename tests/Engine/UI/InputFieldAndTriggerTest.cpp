/*
 * Drives input fields and event triggers through a live canvas and checks both text editing and
 * listener dispatch. Each test builds its object at the canvas centre, so a finger at (360, 640)
 * lands on it, and an Image gives that object something to hit. Results come back from the
 * components or from local vectors that the listeners fill by reference.
 */
#include "UiFixture.h"

#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

class InputFieldTest : public UiFixture {};

TEST_F(InputFieldTest, TextSelectionAndLimitCountCodePoints) {
    auto* o = Ui("Field", Root(), {0, 0}, {300, 60});
    o->AddComponent<Image>();
    auto* field = o->AddComponent<InputField>();
    auto* label = Ui("Text", o, {0, 0}, {300, 60})->AddComponent<Text>();
    auto* hint = Ui("Hint", o, {0, 0}, {300, 60})->AddComponent<Text>();
    field->TextComponent = Ref<Text>(label);
    field->Placeholder = Ref<Graphic>(hint);
    field->CharacterLimit = 6;
    std::vector<std::string> changes;
    field->OnValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
    Step();
    EXPECT_TRUE(hint->IsEnabled());

    field->SetText("你好world");
    // Seven code points are cut to six. Counting bytes instead would stop after the two Chinese
    // characters, which take 3 bytes each.
    EXPECT_EQ(field->GetText(), "你好worl");
    EXPECT_EQ(label->GetText(), "你好worl");
    EXPECT_FALSE(hint->IsEnabled());
    // Positions lie between code points, so 1 to 3 covers the second and third characters. Insert
    // replaces that range and leaves the caret behind the new text, at 1 + 1 = 2.
    field->SetSelectionAnchorPosition(1);
    field->SetSelectionFocusPosition(3);
    EXPECT_EQ(field->SelectedText(), "好w");
    field->Insert("!");
    EXPECT_EQ(field->GetText(), "你!orl");
    EXPECT_EQ(field->CaretPosition(), 2);
    field->SetCaretPosition(99);
    EXPECT_EQ(field->CaretPosition(), 5);
    EXPECT_EQ(changes, (std::vector<std::string>{"你好worl", "你!orl"}));

    Tap({360, 640});
    EXPECT_TRUE(field->IsFocused());
    std::string ended;
    field->OnEndEdit.Add([&](const std::string& t) { ended = t; });
    field->DeactivateInputField();
    EXPECT_EQ(ended, "你!orl");
}

class EventTriggerTest : public UiFixture {};

TEST_F(EventTriggerTest, RunsTheListenersOfEachEventType) {
    auto* o = Ui("Area", Root(), {0, 0}, {200, 200});
    o->AddComponent<Image>();
    auto* t = o->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    auto add = [&](EventTriggerType type, const char* name) {
        EventTrigger::Entry e;
        e.EventID = type;
        // The name is captured by value because the parameter is gone by the time the listener
        // runs.
        e.Callback.Add([&seen, name](PointerEventData&) { seen.push_back(name); });
        t->Triggers.push_back(std::move(e));
    };
    add(EventTriggerType::PointerDown, "down");
    add(EventTriggerType::PointerClick, "click");
    add(EventTriggerType::PointerClick, "click2");
    add(EventTriggerType::Drag, "drag");
    Tap({360, 640});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click", "click2"}));
    seen.clear();
    TouchDown(0, {360, 640});
    Step();
    // The 60 pixel move stays inside the area, which reaches up to y 740.
    TouchMove(0, {360, 700});
    Step();
    TouchUp(0, {360, 700});
    Step();
    // The trigger takes the drag itself, so a release on it still clicks.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag", "click", "click2"}));
}

} // namespace
