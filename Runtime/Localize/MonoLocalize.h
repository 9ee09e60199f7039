#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Ref.h"
#include "Engine/Locale/Locale.h"
#include "Engine/Locale/LocaleOperation.h"
#include "Engine/Locale/StringTable.h"
#include "Runtime/Localize/DLanguage.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

// The app's words: matches the offered languages to the locales there are, loads the string tables
// of the selected locale and answers lookups from the tables loaded so far. During a change of
// locale the old words answer until each new table has arrived.
class MonoLocalize : public Engine::Behaviour {
public:
    // The component that woke last.
    inline static Engine::Ref<MonoLocalize> Ins;

    std::shared_ptr<DLanguage> dLanguage;
    // The tables to load, by table name.
    std::vector<std::string> _localizedStringTable;
    // Loaded tables by table name, in the order first added; never cleared.
    Engine::OrderedMap<std::string, std::shared_ptr<const Engine::StringTable>> _stringTables;
    // Available locales by match name.
    Engine::OrderedMap<std::string, Engine::Locale> dicLocale;
    bool IsRTL = false;

    static constexpr std::array<const char*, 21> LanguagesRTL = {
        "ar-DZ", "ar",    "ar-BH", "ar-EG", "ar-IQ", "ar-JO", "ar-KW", "ar-LB", "ar-LY", "ar-MA", "ar-OM",
        "ar-QA", "ar-SA", "ar-SY", "ar-TN", "ar-AE", "ar-YE", "fa",    "he",    "ur",    "ji"};

    // Raised whenever a table has arrived (texts that show words read them again).
    inline static Engine::Event<> WordsChanged{Engine::EventRemoval::SkipRemoved};

    // The offered languages (empty before initialisation).
    std::vector<DLangItem>& languages();
    // The selected locale of the localization service; null when none is available.
    static const Engine::Locale* Current();
    // Selects a locale, which starts a change of the words.
    static void SetCurrent(const Engine::Locale& locale);

    static std::string WordByTableKey(const std::string& tableName, const std::string& key);
    static std::string WordByKey(const std::string& key);
    // Composite formatting ("{0}", "{1,5}", "{{"): a text it cannot format is returned as typed, with
    // an error line.
    static std::string Format(const std::string& word, const std::string& replace0);
    static std::string Format(const std::string& word, const std::string& replace0,
                              const std::string& replace1);
    static std::string Format(const std::string& words, const std::string& replace0,
                              const std::string& replace1, const std::string& replace2);
    static bool IsRightToLeft(const std::string& code);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Init();
    void OnLocaleChanged(const Engine::Locale& locale);
    void LoadWords();
    Engine::Routine LoadTable(std::string table);
    // An error line once per (table, key) of this component, whatever the number of lookups.
    void ReportMissing(const std::string& table, const std::string& key, const std::string& line);

    std::shared_ptr<Engine::LocaleOperation> m_LocaleOp;
    std::vector<DLangItem> m_Empty;
    std::set<std::pair<std::string, std::string>> m_Reported;
};

} // namespace Kelvo
