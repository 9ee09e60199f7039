/*
 * Keeps the list of locales and the selected one, and loads string tables from JSON text
 * resources. The constructor reads the list and picks a locale at once, but answers are held back:
 * requests and selection changes are queued with their frame number, and Pump() delivers them in
 * the services phase of a later frame. Callers therefore have time to subscribe to an operation
 * after receiving it. Handlers run inside Guard, one call per handler event.
 */
#include "Engine/Locale/LocalizationService.h"
#include "Engine/Core/JsonReader.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Settings.h"
#include "Engine/Storage/PreferenceStore.h"

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::ordered_json;

namespace {

// Table names and locale codes become file names: keep them to one plain path segment.
bool IsPlainName(const std::string& s) {
    // Refuses "", ".hidden", "ui/menu" and "a..b", so a name cannot lead out of the localization
    // folder.
    if (s.empty() || s[0] == '.') return false;
    for (char c : s)
        if (c == '/' || c == '\\') return false;
    return s.find("..") == std::string::npos;
}

} // namespace

// The list has to be loaded before a locale can be chosen from it. A service created in frame 10
// becomes ready in frame 11.
LocalizationService::LocalizationService() {
    LoadLocaleList();
    ChooseInitialLocale();
    m_ReadyFrame = Loop::Get().FrameCount() + 1;
    m_Hook = Loop::Get().AddHook(FramePhase::Services, [this] { Pump(); });
}

LocalizationService::~LocalizationService() {
    if (Loop::Exists()) Loop::Get().RemoveHook(m_Hook);
}

// A missing or malformed list is logged and leaves no locales, in which case nothing gets
// selected. A bad entry costs only that entry.
void LocalizationService::LoadLocaleList() {
    const std::string path = std::string(Folder) + "/locales.json";
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Localization: no locale list {}", path);
        return;
    }
    Json list;
    try {
        list = JsonReader::Parse(*text);
    } catch (const std::exception& e) {
        Log::Error("Localization: {} is not valid JSON: {}", path, e.what());
        return;
    }
    if (!list.is_array()) {
        Log::Error("Localization: {} is not a list", path);
        return;
    }
    for (const auto& item : list) {
        // The order of the tests matters: the code is read as a string only once it is known to
        // exist and be one.
        if (!item.is_object() || !item.contains("Code") || !item["Code"].is_string() ||
            !IsPlainName(item["Code"].get<std::string>())) {
            Log::Error("Localization: {} has an entry without a usable \"Code\"", path);
            continue;
        }
        Locale l;
        l.Code = item["Code"].get<std::string>();
        if (item.contains("Culture") && item["Culture"].is_string()) l.CultureEnglishName = item["Culture"].get<std::string>();
        if (item.contains("Name") && item["Name"].is_string())
            l.DisplayName = item["Name"].get<std::string>();
        else
            l.DisplayName = l.CultureEnglishName.value_or(l.Code);
        // The first entry with a code wins; codes have to be unique because lookups stop at the
        // first match.
        if (FindLocale(l.Code)) {
            Log::Error("Localization: locale {} is listed twice", l.Code);
            continue;
        }
        m_Locales.push_back(std::move(l));
    }
}

// Tries the "locale" setting, the player's stored choice, "en" and finally the first entry. With
// the list de, fr and neither a setting nor a stored choice, de is selected. The result is not
// written to the preferences; only SetSelectedLocale() does that.
void LocalizationService::ChooseInitialLocale() {
    if (m_Locales.empty()) return;
    auto indexOf = [this](const std::string& code) {
        for (size_t i = 0; i < m_Locales.size(); ++i)
            if (m_Locales[i].Code == code) return static_cast<int>(i);
        return -1;
    };
    const std::string forced = Settings::Get("locale");
    if (!forced.empty()) {
        m_Selected = indexOf(forced);
        if (m_Selected < 0) Log::Error("Localization: the setting locale={} names no available locale", forced);
    }
    if (m_Selected < 0) m_Selected = indexOf(GetService<PreferenceStore>().GetString(ChoiceKey));
    if (m_Selected < 0) m_Selected = indexOf("en");
    if (m_Selected < 0) m_Selected = 0;
}

const Locale* LocalizationService::FindLocale(const std::string& code) const {
    for (const auto& l : m_Locales)
        if (l.Code == code) return &l;
    return nullptr;
}

const Locale* LocalizationService::SelectedLocale() const {
    return m_Selected < 0 ? nullptr : &m_Locales[static_cast<size_t>(m_Selected)];
}

// Once the service is ready the operation comes back already complete and Completed is not raised,
// so callers have to check for that before they wait.
std::shared_ptr<LocaleOperation> LocalizationService::GetSelectedLocaleAsync() {
    auto op = std::make_shared<LocaleOperation>();
    if (m_Ready) {
        op->m_Result = SelectedLocale();
        op->Complete();
    } else {
        m_PendingLocaleOps.push_back(op);
    }
    return op;
}

// The new locale is in force and stored on return, but SelectedLocaleChanged follows in a later
// frame. Selecting the current locale succeeds without storing or raising anything.
bool LocalizationService::SetSelectedLocale(const std::string& code) {
    const Locale* l = FindLocale(code);
    if (!l) {
        Log::Error("Localization: cannot select {}, it is not available", code);
        return false;
    }
    // FindLocale() points into m_Locales, so the distance from the start is the index.
    const int index = static_cast<int>(l - m_Locales.data());
    if (index == m_Selected) return true;
    m_Selected = index;
    GetService<PreferenceStore>().PutString(ChoiceKey, code);
    m_PendingChanges.push_back({static_cast<size_t>(index), Loop::Get().FrameCount()});
    return true;
}

std::shared_ptr<StringTableOperation> LocalizationService::LoadTableAsync(const std::string& tableName) {
    const Locale* l = SelectedLocale();
    // The code is fixed at the time of the request: selecting another locale before the table
    // loads does not change which one is loaded. With no locale the code is empty and LoadTable()
    // reports the failure.
    return LoadTableAsync(tableName, l ? l->Code : std::string());
}

std::shared_ptr<StringTableOperation> LocalizationService::LoadTableAsync(const std::string& tableName,
                                                                          const std::string& localeCode) {
    auto op = std::make_shared<StringTableOperation>();
    op->m_TableName = tableName;
    op->m_LocaleCode = localeCode;
    m_PendingTables.push_back({op, Loop::Get().FrameCount()});
    return op;
}

// Fills in the result or the error and status; completing the operation and raising its event is
// left to Pump(). A table "Menu" for "en" is read from Menu.en.json in the localization folder.
void LocalizationService::LoadTable(StringTableOperation& op) {
    auto fail = [&op](std::string why) {
        op.m_Status = AsyncStatus::Failed;
        op.m_Error = std::move(why);
    };
    if (!IsPlainName(op.m_TableName)) return fail("\"" + op.m_TableName + "\" is not a table name");
    if (op.m_LocaleCode.empty()) return fail("no locale is selected");
    if (!IsPlainName(op.m_LocaleCode)) return fail("\"" + op.m_LocaleCode + "\" is not a locale code");

    const std::string path = std::string(Folder) + "/" + op.m_TableName + "." + op.m_LocaleCode + ".json";
    auto text = Resources::LoadText(path);
    if (!text) return fail("there is no string table " + path);
    Json doc;
    try {
        doc = JsonReader::Parse(*text);
    } catch (const std::exception& e) {
        return fail(path + " is not valid JSON: " + e.what());
    }
    if (!doc.is_object()) return fail(path + " does not hold an object of texts");

    OrderedMap<std::string, std::string> entries;
    for (auto& [key, value] : doc.items()) {
        // One wrong value does not fail the table: the key is logged and skipped.
        if (!value.is_string()) {
            Log::Error("Localization: {} key {} is not a text; left out", path, key);
            continue;
        }
        entries.Put(key, value.get<std::string>());
    }
    op.m_Result = std::make_shared<const StringTable>(op.m_TableName, op.m_LocaleCode, std::move(entries));
    op.m_Status = AsyncStatus::Succeeded;
}

// Delivers what is due in the order ready answers, locale changes, tables, so a change is
// announced before tables that came due in the same frame.
void LocalizationService::Pump() {
    const int64_t frame = Loop::Get().FrameCount();
    if (!m_Ready && frame >= m_ReadyFrame) {
        m_Ready = true;
        auto ops = std::move(m_PendingLocaleOps);
        m_PendingLocaleOps.clear();
        for (auto& op : ops) {
            // Read now rather than at the request, so a selection made while waiting is the one
            // reported.
            op->m_Result = SelectedLocale();
            op->Complete();
            Guard("selected locale answer", [&] { op->Completed.Raise(); });
        }
    }

    // Handlers may select again or request tables: those wait for the next frame.
    std::vector<PendingChange> changes;
    // Due entries move to a local list before any handler runs, since a handler may append to
    // m_PendingChanges. An entry queued in frame 7 is not due until frame 8.
    std::erase_if(m_PendingChanges, [&](const PendingChange& c) {
        if (c.Frame >= frame) return false;
        changes.push_back(c);
        return true;
    });
    // Each selection raises its own event: picking fr and then de in one frame reports both,
    // although SelectedLocale() already gives de during the first.
    for (const auto& c : changes) {
        const Locale& l = m_Locales[c.Index];
        Guard("selected locale changed", [&] { SelectedLocaleChanged.Raise(l); });
    }

    std::vector<PendingTable> tables;
    std::erase_if(m_PendingTables, [&](const PendingTable& t) {
        if (t.Frame >= frame) return false;
        tables.push_back(t);
        return true;
    });
    for (auto& t : tables) {
        LoadTable(*t.Op);
        if (t.Op->m_Status == AsyncStatus::Failed) Log::Error("Localization: {}", t.Op->m_Error);
        // Failed loads complete and raise the event too, so a waiting caller is always released
        // and has to check the status.
        t.Op->Complete();
        Guard("string table loaded", [&] { t.Op->Completed.Raise(); });
    }
}

} // namespace Engine
