/*
 * Exercises the localization service against fixture assets, a missing assets folder and the
 * default assets. Table loads, and the first query for the selected locale, come back as pending
 * operations, so the tests attach to Completed, step a frame, and only then read Status, Result or
 * Error. Locale changes follow the same rhythm: the selection switches at once, while listeners
 * hear of it in a later frame.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Settings.h"
#include "Engine/Locale/LocalizationService.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Support/EngineTest.h"

namespace {

using Engine::AsyncStatus;
using Engine::LocalizationService;

class LocalizationServiceTest : public TestSupport::EngineTest {
protected:
    void Configure(Engine::EngineOptions& o) override { o.AssetsDir = FixturePath("."); }
    // Looked up on every call, because Restart tears the engine down and a reference taken earlier
    // would belong to the old one.
    LocalizationService& L10n() { return Engine::GetService<LocalizationService>(); }

    // A new engine over the same data directory, as after a restart of the app.
    void Restart() {
        // Copied by value before Shutdown, since the loop that holds the options belongs to the
        // engine being shut down.
        Engine::EngineOptions o = Engine::Loop::Get().Options();
        Engine::Shutdown();
        Engine::Init(o);
    }
};

TEST_F(LocalizationServiceTest, ListsLocalesAndAnswersTheSelectionInALaterFrame) {
    const auto& locales = L10n().AvailableLocales();
    ASSERT_EQ(locales.size(), 3u) << "the entry without a code is left out";
    EXPECT_EQ(locales[1].Code, "ar-SA");
    EXPECT_EQ(locales[1].CultureEnglishName, "Arabic (Saudi Arabia)");
    // The English culture name is optional, and an entry without one still has a display name.
    EXPECT_EQ(locales[2].CultureEnglishName, std::nullopt);
    EXPECT_EQ(locales[2].DisplayName, "Chinese (Simplified) (zh-Hans)");

    auto op = L10n().GetSelectedLocaleAsync();
    int heard = 0;
    // Attached while the operation is still pending; the counter then shows that completion fires
    // exactly once.
    op->Completed.Add([&] { ++heard; });
    EXPECT_FALSE(op->IsDone());
    Step();
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(op->Result()->Code, "en");

    auto later = L10n().GetSelectedLocaleAsync();
    EXPECT_TRUE(later->IsDone()) << "once known, the answer is there at once";
    EXPECT_EQ(later->Result()->Code, "en");
}

TEST_F(LocalizationServiceTest, LoadsTablesAsynchronously) {
    auto op = L10n().LoadTableAsync("Word");
    int heard = 0;
    op->Completed.Add([&] { ++heard; });
    EXPECT_FALSE(op->IsDone());
    Step();
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(heard, 1);
    ASSERT_EQ(op->Status(), AsyncStatus::Succeeded);
    const auto& table = *op->Result();
    // With no locale argument the selected one is used, and the loaded name joins table and code:
    // "Word" with "en" gives "Word_en".
    EXPECT_EQ(table.Name(), "Word_en");
    EXPECT_EQ(*table.Find("Start"), "Start");
    // The literal holds a backslash followed by the letter n, not a line break, so the loader must
    // not turn escapes into control characters.
    EXPECT_EQ(*table.Find("TwoLines"), "first\\nsecond") << "the stored text, unchanged";
    EXPECT_EQ(table.Find("Count"), nullptr) << "a value that is not a text is left out";
    EXPECT_EQ(table.Find("Missing"), nullptr);
}

TEST_F(LocalizationServiceTest, FailedLoadsCarryAnError) {
    // Each row pairs a request with a fragment of its expected error. "Word" does exist for "en",
    // so the second row fails on the locale alone.
    const struct {
        const char* Table;
        const char* Locale;
        const char* Why;
    } cases[] = {
        {"Quest", "en", "there is no string table"},
        {"Word", "zh-Hans", "there is no string table"},
        {"Broken", "en", "not valid JSON"},
        {"../Word", "en", "is not a table name"},
        {"Word", "../locale/Word", "is not a locale code"},
    };
    std::vector<std::shared_ptr<Engine::StringTableOperation>> ops;
    // All loads are requested before the single Step, so every failure has to be reported by the
    // end of that frame.
    for (const auto& c : cases) ops.push_back(L10n().LoadTableAsync(c.Table, c.Locale));
    Step();
    for (size_t i = 0; i < ops.size(); ++i) {
        SCOPED_TRACE(cases[i].Table);
        ASSERT_TRUE(ops[i]->IsDone());
        EXPECT_EQ(ops[i]->Status(), AsyncStatus::Failed);
        EXPECT_EQ(ops[i]->Result(), nullptr);
        EXPECT_NE(ops[i]->Error().find(cases[i].Why), std::string::npos) << ops[i]->Error();
    }
}

TEST_F(LocalizationServiceTest, LocaleChangeIsAnnouncedInALaterFrame) {
    // Lets the first frame pass before listening, so the list holds only changes made below.
    Step();
    std::vector<std::string> announced;
    std::shared_ptr<Engine::StringTableOperation> reload;
    L10n().SelectedLocaleChanged.Add([&](const Engine::Locale& l) {
        announced.push_back(l.Code);
        // Loading from inside the handler must already use the new locale. The load begins during
        // the announcing frame, so it gets a further Step before its result is read.
        reload = L10n().LoadTableAsync("Word");
    });

    // "fr" is not in the locale list: the call returns false, and the single "ar-SA" announcement
    // below shows that nothing was queued for it.
    EXPECT_FALSE(L10n().SetSelectedLocale("fr"));
    EXPECT_TRUE(L10n().SetSelectedLocale("ar-SA"));
    EXPECT_EQ(L10n().SelectedLocale()->Code, "ar-SA");
    EXPECT_TRUE(announced.empty());
    Step();
    EXPECT_EQ(announced, std::vector<std::string>{"ar-SA"});
    ASSERT_NE(reload, nullptr);
    Step();
    ASSERT_EQ(reload->Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(reload->Result()->Name(), "Word_ar-SA");
    EXPECT_EQ(*reload->Result()->Find("Start"), "ابدأ");

    L10n().SetSelectedLocale("ar-SA");
    // One frame was enough for the first announcement, so two leave room for a wrong second one to
    // show up.
    StepFrames(2);
    EXPECT_EQ(announced.size(), 1u) << "selecting the selected locale again announces nothing";
}

TEST_F(LocalizationServiceTest, ChoiceSurvivesARestartUnlessASettingForcesALocale) {
    Step();
    L10n().SetSelectedLocale("ar-SA");
    Restart();
    EXPECT_EQ(L10n().SelectedLocale()->Code, "ar-SA");

    // The stored choice is still "ar-SA" here, so getting "zh-Hans" after the restart shows that
    // the setting takes precedence.
    Engine::Settings::Set("locale", "zh-Hans");
    Restart();
    EXPECT_EQ(L10n().SelectedLocale()->Code, "zh-Hans");
}

class EmptyLocalizationTest : public TestSupport::EngineTest {
protected:
    void Configure(Engine::EngineOptions& o) override { o.AssetsDir = "/nonexistent-assets"; }
};

TEST_F(EmptyLocalizationTest, NoLocaleListGivesNeutralAnswers) {
    auto& l10n = Engine::GetService<LocalizationService>();
    EXPECT_TRUE(Engine::Log::CapturedError("no locale list"));
    auto op = l10n.GetSelectedLocaleAsync();
    auto table = l10n.LoadTableAsync("Word");
    Step();
    EXPECT_TRUE(op->IsDone());
    // The query still completes without any locale, with a null result, so callers are not left
    // waiting.
    EXPECT_EQ(op->Result(), nullptr);
    EXPECT_EQ(table->Status(), AsyncStatus::Failed);
}

// The tables the game ships, from the real assets folder.
class ShippedLocalizationTest : public TestSupport::EngineTest {};

TEST_F(ShippedLocalizationTest, EveryEnglishTableLoads) {
    auto& l10n = Engine::GetService<LocalizationService>();
    ASSERT_NE(l10n.SelectedLocale(), nullptr);
    EXPECT_EQ(l10n.SelectedLocale()->Code, "en");
    std::vector<std::shared_ptr<Engine::StringTableOperation>> ops;
    for (const char* t : {"Achieve", "Dialogue", "Dynamic", "Guide", "Invoker", "Moject", "Quest", "UI", "Word"})
        ops.push_back(l10n.LoadTableAsync(t));
    Step();
    for (auto& op : ops) EXPECT_EQ(op->Status(), AsyncStatus::Succeeded) << op->TableName() << ": " << op->Error();
    // Checked last, so it also covers errors logged during start-up and not just those of the
    // loads.
    EXPECT_FALSE(Engine::Log::CapturedError("Localization"));
}

} // namespace
