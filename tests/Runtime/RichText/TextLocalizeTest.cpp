/*
 * Checks that a label shows the word for its key in the selected language and follows a later
 * change of language. The label exists before the component that loads the string table, so it
 * starts empty and must be filled when the words arrive. Loading and a change of locale are given
 * two frames, while a new key takes effect at once.
 */
#include "Runtime/RichText/TextLocalize.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Locale/LocalizationService.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Engine::SceneObject;

namespace {

class TextLocalizeTest : public TestSupport::EngineTest {
protected:
    // Makes the string tables come from the test's fixture folder.
    void Configure(Engine::EngineOptions& o) override { o.AssetsDir = FixturePath("localize"); }
};

TEST_F(TextLocalizeTest, TheTextShowsTheKeysWordInTheSelectedLanguage) {
    SceneObject* label = SceneObject::Create<Engine::RectTransform>("Label");
    auto* text = label->AddComponent<TextEmoji>();
    auto* localize = label->AddComponent<TextLocalize>();
    localize->SetKey("Start");
    EXPECT_EQ(text->GetText(), "") << "no words yet";

    auto* o = SceneObject::Create("Localize");
    // Kept inactive until the table names are set, since they are needed when the component wakes.
    o->SetActive(false);
    o->AddComponent<MonoLocalize>()->_localizedStringTable = {"Word"};
    o->SetActive(true);
    StepFrames(2);
    EXPECT_EQ(text->GetText(), "Start");
    localize->SetKey("TwoLines");
    EXPECT_EQ(text->GetText(), "first\nsecond");

    localize->SetKey("Start");
    ASSERT_TRUE(Engine::GetService<Engine::LocalizationService>().SetSelectedLocale("ar-SA"));
    StepFrames(2);
    EXPECT_EQ(text->GetText(), "ابدأ") << "a change of language reaches the text";
}

} // namespace
