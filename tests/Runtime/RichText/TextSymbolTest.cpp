/*
 * Checks the component that keeps a wrapped line from starting with a punctuation mark. Over the
 * following frames it changes the displayed text, either by breaking the line one character
 * earlier or by removing a space before the mark. GetText keeps returning the text that was set,
 * while DisplayedText holds the changed form. A limit on passes ends the work where one fix keeps
 * causing the next.
 */
#include "Runtime/RichText/TextSymbol.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Utf8.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Engine::SceneObject;

namespace {

class TextSymbolTest : public TestSupport::EngineTest {
protected:
    // A label as wide as `fits` laid out on one line.
    Engine::Text* Label(const std::string& fits) {
        SceneObject* o = SceneObject::Create<Engine::RectTransform>("Label");
        auto* rt = o->GetTransformAs<Engine::RectTransform>();
        // Measured in a wide box so that nothing wraps, then narrowed to that width; the extra
        // unit keeps the sample itself on one line.
        rt->SetSizeDelta({1000, 400});
        auto* text = o->AddComponent<Engine::Text>();
        text->SetFontSize(20);
        text->SetText(fits);
        rt->SetSizeDelta({text->PreferredWidth() + 1, 400});
        o->AddComponent<TextSymbol>();
        return text;
    }
    // Indexes count characters, not UTF-8 bytes: the comma after four Chinese characters is at 4.
    static std::vector<int> Starts(Engine::Text* t) {
        std::vector<int> s;
        for (const auto& l : t->Lines())
            s.push_back(l.StartCharIdx);
        return s;
    }
};

TEST_F(TextSymbolTest, TheCharacterBeforeAMarkMovesDownWithIt) {
    Engine::Text* t = Label("你好世界");
    t->SetText("你好世界，再见");
    EXPECT_EQ(Starts(t), (std::vector<int>{0, 4})) << "wraps right before the comma";
    StepFrames(3);
    EXPECT_EQ(t->DisplayedText(), "你好世\n界，再见");
    EXPECT_EQ(t->GetText(), "你好世界，再见") << "what other code reads back is the text it gave";
    // The indexes are the same but now refer to the displayed text: the line break is character 3,
    // so the second line starts with 界 at 4.
    EXPECT_EQ(Starts(t), (std::vector<int>{0, 4}));

    t->SetText("你好"); // a new text drops the fix
    StepFrames(2);
    EXPECT_EQ(t->DisplayedText(), "你好");
}

TEST_F(TextSymbolTest, ASpaceBeforeTheMarkIsRemovedInstead) {
    Engine::Text* t = Label("abcd ");
    t->SetText("abcd (x)");
    // The bracket at 5 counts as a mark and the character before it is a space, so dropping that
    // space is enough and no break is added.
    ASSERT_EQ(Starts(t), (std::vector<int>{0, 5}));
    Step();
    EXPECT_EQ(t->DisplayedText(), "abcd(x)");
    StepFrames(10);
    EXPECT_EQ(t->GetText(), "abcd (x)");
    for (const auto& line : t->Lines()) {
        // The first line has no line before it that could give up a character.
        if (line.StartCharIdx == 0) continue;
        EXPECT_FALSE(TextSymbol::StartsWithMark(Engine::Utf8::Decode(t->DisplayedText()),
                                                static_cast<size_t>(line.StartCharIdx)))
            << t->DisplayedText();
    }
}

TEST_F(TextSymbolTest, NothingToMoveBeforeAMarkAtTheStart) {
    Engine::Text* t = Label("你");
    // The box fits one character, so the comma at 1 opens the second line. Moving 你 down would
    // leave nothing on the first, so the text stays and the notice is logged once over three
    // frames.
    t->SetText("你，");
    StepFrames(3);
    EXPECT_EQ(t->DisplayedText(), "你，");
    EXPECT_EQ(Engine::Log::CapturedCount("TextSymbol: the mark at 1"), 1u);
}

TEST_F(TextSymbolTest, FixesThatNeverSettleStop) {
    // With room for one character per line, each fix puts another comma at the start of a line.
    Engine::Text* t = Label("你");
    t->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow); // every line is laid out
    t->SetText("你好，，，，，，，，，，，，，，，，，，，，，，，，，，，，，，，，，，，，，，，，");
    StepFrames(TextSymbol::MaxPasses + 20);
    const std::string shown = t->DisplayedText();
    StepFrames(5);
    EXPECT_EQ(t->DisplayedText(), shown) << "it has stopped changing";
    EXPECT_TRUE(Engine::Log::CapturedContains("line fixes; no more"));
    EXPECT_EQ(t->GetText().find('\n'), std::string::npos);
}

} // namespace
