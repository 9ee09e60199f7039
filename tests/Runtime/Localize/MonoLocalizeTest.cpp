/*
 * Checks the localisation component from language list to displayed text. MonoLocalize drops
 * languages without a locale, loads its string tables for the selected locale, and answers lookups
 * by table or by key; UITextModify then adds prefix, suffix and letter case. Locale changes and
 * table loads take frames, so the tests step between selecting and reading. Most tests use fixture
 * tables, while the last one reads the real assets and compares them with the keys named in code.
 */
#include "Runtime/Localize/MonoLocalize.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Locale/LocalizationService.h"
#include "Runtime/Localize/ExtLocalized.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/UITextModify.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Strings = std::vector<std::string>;

namespace {

Engine::LocalizationService& L10n() {
    return Engine::GetService<Engine::LocalizationService>();
}

// Fixture locales: en, ar-SA (right to left), foo (no culture), tr, zh_Hans; "Word" in en, ar-SA and
// zh_Hans, "Dynamic" in en only.
class MonoLocalizeTest : public TestSupport::EngineTest {
protected:
    void Configure(Engine::EngineOptions& o) override { o.AssetsDir = FixturePath("localize"); }

    // Builds the component on an inactive object so that list and table names are set before it
    // wakes. It does not step, which lets a test look at the state before the tables have arrived.
    MonoLocalize* Make(std::vector<DLangItem> languages = {}) {
        auto* o = Engine::SceneObject::Create("Localize");
        o->SetActive(false);
        auto* loc = o->AddComponent<MonoLocalize>();
        loc->dLanguage = std::make_shared<DLanguage>();
        loc->dLanguage->list = std::move(languages);
        loc->_localizedStringTable = {"Word", "Dynamic"};
        o->SetActive(true);
        return loc;
    }
    // Selecting only starts the change; callers step to let the component react and the tables
    // load.
    void Select(const std::string& code) { ASSERT_TRUE(L10n().SetSelectedLocale(code)); }
};

TEST_F(MonoLocalizeTest, OffersTheLanguagesThatHaveALocale) {
    MonoLocalize* loc = Make({{"English", "English", std::nullopt},
                              {"Klingon", "tlhIngan", std::nullopt},
                              {"Foo", "Foo!", std::nullopt},
                              {"Preset", "Preset", Engine::Locale{"xx", std::nullopt, "xx"}},
                              {"Arabic (Saudi Arabia)", "العربية", std::nullopt}});
    // Five entries go in and four remain after the step. Klingon has no locale and is dropped,
    // while Preset brings its own and is kept although the fixture has no xx.
    EXPECT_TRUE(loc->languages().size() == 5u) << "matched only once the selected locale is known";
    Step();
    const auto& langs = loc->languages();
    ASSERT_EQ(langs.size(), 4u);
    // The remaining languages keep the order of the list.
    const Strings codes = {langs[0].local->Code, langs[1].local->Code, langs[2].local->Code,
                           langs[3].local->Code};
    EXPECT_EQ(codes, (Strings{"en", "foo", "xx", "ar-SA"}));
    EXPECT_EQ(langs[1].text, "Foo!");
    EXPECT_TRUE(loc->dicLocale.Contains("Foo")) << "display name cut before the bracket, trimmed";
    EXPECT_FALSE(loc->IsRTL);
}

TEST_F(MonoLocalizeTest, LooksUpWordsOnceTheirTablesHaveArrived) {
    Make();
    // A lookup before the tables arrive gives an empty text and an error, not a wait.
    EXPECT_EQ(ExtLocalized::WordT("Start"), "");
    EXPECT_TRUE(Engine::Log::CapturedError("MonoLocalize WordByTableKey Empty Table Word, Key Start"));
    // The first frame makes the locale known and asks for the tables, the second delivers them.
    StepFrames(2);
    EXPECT_EQ(ExtLocalized::WordT("Start"), "Start");
    EXPECT_EQ(ExtLocalized::WordT("TwoLines"), "first\nsecond");
    EXPECT_EQ(ExtLocalized::DynamicT("ToastLackCoin"), "Not enough coins");
    EXPECT_EQ(MonoLocalize::WordByKey("Shared"), "from Word") << "the table added first answers";
    EXPECT_EQ(MonoLocalize::WordByKey("OnlyDynamic"), "dynamic");

    // The early lookup of Start has already logged an error, so the capture is emptied before
    // counting.
    Engine::Log::ClearCaptured();
    EXPECT_EQ(ExtLocalized::WordT("X"), "");
    EXPECT_EQ(ExtLocalized::WordT("X"), "");
    EXPECT_EQ(MonoLocalize::WordByKey("Y"), "");
    // X was asked for twice but is reported once, which keeps a missing key from flooding the log.
    EXPECT_EQ(Engine::Log::CapturedCount("MonoLocalize WordByTableKey Empty Table Word, Key X"), 1u);
    EXPECT_EQ(Engine::Log::CapturedCount("MonoLocalize WordByKey Empty Key Y"), 1u);
}

TEST_F(MonoLocalizeTest, ALocaleChangeReplacesTablesAsTheyArrive) {
    MonoLocalize* loc = Make();
    StepFrames(2);
    int changes = 0;
    // The event is static and the handler refers to a local counter, so the token is kept to
    // remove it before the test ends.
    auto token = MonoLocalize::WordsChanged.Add([&] { ++changes; });

    Select("ar-SA");
    Step(); // the change is announced, the tables are asked for
    EXPECT_TRUE(loc->IsRTL);
    EXPECT_EQ(ExtLocalized::WordT("Start"), "Start") << "the old words answer until the new table is there";
    Step();
    EXPECT_EQ(ExtLocalized::WordT("Start"), "ابدأ");
    EXPECT_EQ(ExtLocalized::DynamicT("ToastLackCoin"), "Not enough coins")
        << "a failed table keeps its words";
    EXPECT_TRUE(Engine::Log::CapturedError("Could not load String Table Dynamic\n"));
    // One table arrived and one failed, and only one change was announced.
    EXPECT_EQ(changes, 1);

    Select("zh_Hans");
    StepFrames(2);
    EXPECT_FALSE(loc->IsRTL);
    EXPECT_EQ(ExtLocalized::WordT("Start"), "开始") << "stored by table name, whatever the locale code holds";
    MonoLocalize::WordsChanged.Remove(token);
}

TEST_F(MonoLocalizeTest, PrefixAndSuffixFollowTheReadingDirection) {
    // The locale is selected before the component exists, so it has to pick up the direction on
    // its own start and not from a change.
    Select("ar-SA");
    StepFrames(2);
    Make();
    Step();
    auto* modify = Engine::SceneObject::Create("Label")->AddComponent<UITextModify>();
    std::string shown;
    modify->m_UpdateString.Add([&](const std::string& s) { shown = s; });
    // The suffix is set first because SetText builds the shown text. Read right to left, the
    // suffix goes in front of the word.
    modify->TermSuffix = MonoLocalize::Format("... {0}%", "42");
    modify->SetText("Loading");
    EXPECT_EQ(shown, "... 42%Loading");

    Select("en");
    StepFrames(2);
    modify->TermPrefix = "> ";
    // Builds the text again from the stored word, now with the prefix in front and the suffix
    // behind. The stored word stays bare, so fixes do not pile up.
    modify->RefreshFix();
    EXPECT_EQ(shown, "> Loading... 42%");
    EXPECT_EQ(modify->GetText(), "Loading");
}

TEST_F(MonoLocalizeTest, CaseModifiersFollowTheSelectedCulture) {
    Make();
    Step();
    using M = UITextModify::TermModify;
    auto* modify = Engine::SceneObject::Create("Label")->AddComponent<UITextModify>();
    std::string shown;
    modify->m_UpdateString.Add([&](const std::string& s) { shown = s; });
    // ToUpperFirst also lowers the rest of the text. The é takes two bytes in UTF-8, so the first
    // letter is not the first byte, and ß becomes SS, so the result can have more letters than the
    // input.
    const struct {
        M Modifier;
        const char* In;
        const char* Out;
    } cases[] = {
        {M::DoNot, "hELLO wORLD", "hELLO wORLD"},      {M::ToUpper, "hELLO wORLD", "HELLO WORLD"},
        {M::ToLower, "hELLO wORLD", "hello world"},    {M::ToUpperFirst, "hELLO wORLD", "Hello world"},
        {M::ToTitle, "hELLO wORLD", "Hello World"},    {M::ToUpperFirst, "", ""},
        {M::ToUpperFirst, "élan VITAL", "Élan vital"}, {M::ToUpper, "straße", "STRASSE"},
    };
    for (const auto& c : cases) {
        modify->TermModifier = c.Modifier;
        modify->SetText(c.In);
        EXPECT_EQ(shown, c.Out) << c.In << " / " << static_cast<int>(c.Modifier);
    }
    // Turkish turns i into a dotted capital İ, which shows that the rules of the selected locale
    // are used.
    Select("tr");
    Step();
    modify->TermModifier = M::ToUpper;
    modify->SetText("istanbul");
    EXPECT_EQ(shown, "İSTANBUL");
}

TEST_F(MonoLocalizeTest, FormatFillsThePlacesAndLeavesBrokenTextsAsTyped) {
    // Places are filled by index, not by order. Doubled braces stand for one literal brace, and a
    // width of 3 pads on the left, -3 on the right.
    EXPECT_EQ(MonoLocalize::Format("{0} of {1}", "3", "5"), "3 of 5");
    EXPECT_EQ(MonoLocalize::Format("{2}{1}{0}", "a", "b", "c"), "cba");
    EXPECT_EQ(MonoLocalize::Format("{{{0}}} [{0,3}|{0,-3}]", "x"), "{x} [  x|x  ]");
    // The arguments are texts, so the number format D2 has no effect and 7 is not padded to 07.
    EXPECT_EQ(MonoLocalize::Format("Lv.{0:D2}", "7"), "Lv.7");
    // In order: an index without an argument, an unclosed brace, a lone closing brace, an empty
    // place and an index that is no number. The text comes back unchanged with one error.
    const char* broken[] = {"{1} left", "50% {off", "a } b", "{}", "{x}"};
    for (const char* text : broken) {
        Engine::Log::ClearCaptured();
        EXPECT_EQ(MonoLocalize::Format(text, "v"), text);
        EXPECT_EQ(Engine::Log::CapturedCount("MonoLocalize Format"), 1u) << text;
    }
}

TEST_F(MonoLocalizeTest, RightToLeftCodesAreExact) {
    // The whole code is compared, case and region included, so ar-SA counts but ar-sa and ar-FR do
    // not.
    for (const char* code : {"ar", "ar-SA", "ar-YE", "fa", "he", "ur", "ji"})
        EXPECT_TRUE(MonoLocalize::IsRightToLeft(code)) << code;
    for (const char* code : {"en", "AR-SA", "ar-sa", "ar-FR", "", "iw"})
        EXPECT_FALSE(MonoLocalize::IsRightToLeft(code)) << code;
}

// The shipped tables and language list (the real assets).
class ShippedWordsTest : public TestSupport::EngineTest {};

TEST_F(ShippedWordsTest, EnglishHasEveryKeyTheCodeNamesAndEveryOfferedLanguageHasTables) {
    const std::pair<const char*, std::vector<const char*>> tables[] = {
        {LocalR::Table::Word, {LocalR::WordT::All.begin(), LocalR::WordT::All.end()}},
        {LocalR::Table::Dynamic, {LocalR::DynamicT::All.begin(), LocalR::DynamicT::All.end()}},
        {LocalR::Table::Invoker, {LocalR::InvokerT::All.begin(), LocalR::InvokerT::All.end()}},
        {LocalR::Table::UI, {LocalR::UIT::All.begin(), LocalR::UIT::All.end()}},
    };
    for (const auto& [table, keys] : tables) {
        auto doc = Engine::Resources::LoadJson(std::string("locale/") + table + ".en.json");
        // Stops the test here, since the key checks below dereference the document.
        ASSERT_TRUE(doc && doc->is_object()) << table;
        for (const char* key : keys)
            EXPECT_TRUE(doc->contains(key) && (*doc)[key].is_string() &&
                        !(*doc)[key].get<std::string>().empty())
                << table << " " << key;
    }
    // Asks only for the English file to exist, whether or not the table's keys were compared
    // above.
    for (const char* table : LocalR::Table::All)
        EXPECT_TRUE(Engine::Resources::Exists(std::string("locale/") + table + ".en.json")) << table;

    // Every language of the list survives the matching and has every table.
    auto languages = DLanguage::Load();
    // The count is taken before the component wakes, because matching removes entries from this
    // same shared list.
    const size_t listed = languages->list.size();
    ASSERT_GT(listed, 0u);
    auto* o = Engine::SceneObject::Create("Localize");
    o->SetActive(false);
    o->AddComponent<MonoLocalize>()->dLanguage = languages;
    o->SetActive(true);
    Step();
    // A smaller count would mean that a listed language has no locale. The loop below then reads
    // the locale code of each remaining entry.
    ASSERT_EQ(languages->list.size(), listed);
    for (const auto& lang : languages->list) {
        for (const char* table : LocalR::Table::All)
            EXPECT_TRUE(
                Engine::Resources::Exists("locale/" + std::string(table) + "." + lang.local->Code + ".json"))
                << lang.lang << " " << table;
    }
}

} // namespace
