#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Service.h"
#include "Engine/Locale/Locale.h"
#include "Engine/Locale/LocaleOperation.h"
#include "Engine/Locale/StringTableOperation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Locales, the selected locale and string tables loaded asynchronously.
//
// Assets (under the assets folder):
//   locale/locales.json            [{"Code": "en", "Culture": "English", "Name": "English (en)"}, ...]
//                                  "Culture" (the culture's English name) may be left out; "Name"
//                                  defaults to the culture or the code.
//   locale/<Table>.<Code>.json     one table in one locale: {"Key": "text", ...}
//
// The selected locale at start-up: the setting "locale" when it names an available locale, else the
// player's last choice (kept in the preference store), else "en", else the first locale listed.
// Every answer reaches game code on the main thread in a later frame: operations complete and the
// selected-locale-changed event is raised in the services phase of a following frame.
class LocalizationService : public Service {
public:
    static constexpr const char* Folder = "locale";
    static constexpr const char* ChoiceKey = "selected-locale";

    LocalizationService();
    ~LocalizationService() override;
    LocalizationService(const LocalizationService&) = delete;
    LocalizationService& operator=(const LocalizationService&) = delete;

    std::shared_ptr<LocaleOperation> GetSelectedLocaleAsync();
    const std::vector<Locale>& AvailableLocales() const { return m_Locales; }
    const Locale* FindLocale(const std::string& code) const;
    // The selected locale, null only when none is available.
    const Locale* SelectedLocale() const;
    // Selects an available locale and remembers the choice; the change event follows in a later
    // frame. False (and nothing changed) for a code that is not available.
    bool SetSelectedLocale(const std::string& code);
    Event<const Locale&> SelectedLocaleChanged;

    // Loads a table for the selected locale (or a given one).
    std::shared_ptr<StringTableOperation> LoadTableAsync(const std::string& tableName);
    std::shared_ptr<StringTableOperation> LoadTableAsync(const std::string& tableName, const std::string& localeCode);

private:
    struct PendingTable {
        std::shared_ptr<StringTableOperation> Op;
        int64_t Frame;
    };
    struct PendingChange {
        size_t Index;
        int64_t Frame;
    };

    void LoadLocaleList();
    void ChooseInitialLocale();
    void Pump();
    static void LoadTable(StringTableOperation& op);

    std::vector<Locale> m_Locales;
    int m_Selected = -1;
    int64_t m_ReadyFrame = 0; // the selected locale is known from this frame on
    bool m_Ready = false;
    std::vector<std::shared_ptr<LocaleOperation>> m_PendingLocaleOps;
    std::vector<PendingChange> m_PendingChanges;
    std::vector<PendingTable> m_PendingTables;
    uint64_t m_Hook = 0;
};

} // namespace Engine
