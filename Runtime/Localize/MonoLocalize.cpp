/*
 * Keeps the string tables of the selected locale in memory and answers word lookups from them.
 * Awake publishes the instance and waits for the locale; Init then subscribes to locale changes,
 * resolves the offered languages and starts a loading routine per table. Each table that arrives
 * is stored under its name and announced through WordsChanged. The static lookups go through Ins,
 * so until a table has loaded they report the key and return an empty text. Format works apart
 * from the tables, on a text already looked up.
 */
#include "Runtime/Localize/MonoLocalize.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Locale/LocalizationService.h"
#include "Engine/UI/Utf8.h"

#include <optional>

namespace Kelvo {

namespace {

Engine::LocalizationService& Service() {
    return Engine::GetService<Engine::LocalizationService>();
}

// Strips spaces alone, not tabs or line breaks; a text of nothing but spaces gives "".
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Turns a backslash followed by n, as typed in a table, into a real line break. A backslash before
// another character or at the end is kept.
std::string WithNewlines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Composite formatting as translators write it: "{0}", "{0,-6}" (padded), "{0:x}" (the format part
// means nothing for texts), "{{" and "}}" for braces. Nothing (and why) for a text it cannot read.
std::optional<std::string> Composite(const std::string& format, const std::vector<std::string>& args,
                                     std::string& why) {
    std::string out;
    const size_t n = format.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            why = "a stray '}'";
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t j = i + 1;
        size_t index = 0;
        bool digits = false;
        while (j < n && format[j] >= '0' && format[j] <= '9') {
            index = index * 10 + static_cast<size_t>(format[j] - '0');
            digits = true;
            // Stops before index can overflow. The break leaves j on a digit, so the test for '}'
            // below refuses such a place.
            if (index > 1000000) break;
            ++j;
        }
        int align = 0;
        if (j < n && format[j] == ',') {
            ++j;
            bool negative = j < n && format[j] == '-';
            if (negative) ++j;
            bool alignDigits = false;
            // The bound on align prevents overflow in the same way: digits left unread fail the
            // test for '}'.
            while (j < n && format[j] >= '0' && format[j] <= '9' && align < 100000) {
                align = align * 10 + (format[j] - '0');
                alignDigits = true;
                ++j;
            }
            // A comma without a number, as in "{0,}", makes the whole place unreadable.
            if (!alignDigits) digits = false;
            if (negative) align = -align;
        }
        if (j < n && format[j] == ':') {
            while (j < n && format[j] != '}' && format[j] != '{')
                ++j;
        }
        if (!digits || j >= n || format[j] != '}') {
            why = "a stray '{'";
            return std::nullopt;
        }
        if (index >= args.size()) {
            why = "the place {" + std::to_string(index) + "} has no value";
            return std::nullopt;
        }
        const std::string& v = args[index];
        const int width = Engine::Utf8::Length(v);
        // Width comes from Utf8::Length rather than the byte count. With "abc", "{0,-6}" gives pad
        // 3 and adds three spaces after the text; "{0,2}" gives pad 0, as a longer value is not
        // cut.
        const int pad = std::abs(align) > width ? std::abs(align) - width : 0;
        if (align > 0) out.append(static_cast<size_t>(pad), ' ');
        out += v;
        if (align < 0) out.append(static_cast<size_t>(pad), ' ');
        // Leaves i on the closing brace, which the loop's own step then passes.
        i = j;
    }
    return out;
}

// A text that cannot be read is returned unchanged, so the player sees the raw places instead of
// nothing.
std::string FormatOrTyped(const std::string& word, const std::vector<std::string>& args) {
    std::string why;
    if (auto out = Composite(word, args, why)) return *out;
    Engine::Log::Error("MonoLocalize Format: {} in \"{}\"; shown as typed", why, word);
    return word;
}

} // namespace

void MonoLocalize::Awake() {
    Ins = this;
    m_LocaleOp = Service().GetSelectedLocaleAsync();
    if (m_LocaleOp->IsDone())
        Init();
    else
        m_LocaleOp->Completed.Add(this, [this] { Init(); });
}

// Ends the subscription made in Init, which would otherwise call a destroyed object. The service
// is looked up with a null test, so one that is already gone is skipped.
void MonoLocalize::OnDestroy() {
    if (auto* s = Engine::Loop::Get().FindService<Engine::LocalizationService>())
        s->SelectedLocaleChanged.RemoveOwner(this);
}

void MonoLocalize::Init() {
    Service().SelectedLocaleChanged.Add(this, &MonoLocalize::OnLocaleChanged);

    dicLocale.Clear();
    for (const auto& l : Service().AvailableLocales()) {
        // Without a culture name, the display name up to its first bracket is the key: "French
        // (France)" gives "French". With no bracket, find returns npos and substr keeps the whole
        // name.
        std::string match = l.CultureEnglishName ? *l.CultureEnglishName
                                                 : Trim(l.DisplayName.substr(0, l.DisplayName.find('(')));
        dicLocale.Put(match, l);
    }
    if (dLanguage) {
        auto& list = dLanguage->list;
        // A matching locale replaces one preset in the data. Items that end up with no locale are
        // erased from the shared list itself, so languages() offers just those that can be
        // selected.
        for (auto& item : list)
            if (const Engine::Locale* l = dicLocale.Find(item.lang)) item.local = *l;
        // Runs backwards, so that an erase does not shift the items still to be visited.
        for (size_t i = list.size(); i-- > 0;)
            if (!list[i].local) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const Engine::Locale* current = Current();
    IsRTL = current && IsRightToLeft(current->Code);
    LoadWords();
}

void MonoLocalize::OnLocaleChanged(const Engine::Locale& locale) {
    // Set before the loading starts, so that listeners of WordsChanged already read the new
    // direction.
    IsRTL = IsRightToLeft(locale.Code);
    LoadWords();
}

void MonoLocalize::LoadWords() {
    Engine::Log::Info("MonoLocalize InitWords");
    for (const auto& table : _localizedStringTable)
        StartRoutine(LoadTable(table));
}

// The name is taken by value because the routine goes on after its caller has returned; a
// reference might no longer be valid after the wait.
Engine::Routine MonoLocalize::LoadTable(std::string table) {
    auto op = Service().LoadTableAsync(table);
    co_await Engine::WaitAsync(op);
    // A failed load returns before Put, so a table stored earlier under this name stays and
    // WordsChanged is not raised.
    if (op->Status() != Engine::AsyncStatus::Succeeded || !op->Result()) {
        Engine::Log::Error("Could not load String Table {}\n{}", table, op->Error());
        co_return;
    }
    // Kept under the name it was asked by: a locale code may hold "_" as well.
    _stringTables.Put(table, op->Result());
    // Raised once for each loaded table, so listeners run several times per language change and
    // must cope with some tables still on their way.
    WordsChanged.Raise();
}

std::vector<DLangItem>& MonoLocalize::languages() {
    return dLanguage ? dLanguage->list : m_Empty;
}

const Engine::Locale* MonoLocalize::Current() {
    return Service().SelectedLocale();
}

// Hands over just the code; the tables are reloaded when the service reports the change to
// OnLocaleChanged.
void MonoLocalize::SetCurrent(const Engine::Locale& locale) {
    Service().SetSelectedLocale(locale.Code);
}

void MonoLocalize::ReportMissing(const std::string& table, const std::string& key, const std::string& line) {
    // emplace reports true on the first insert alone, so a text that is looked up again and again
    // logs each missing pair once.
    if (m_Reported.emplace(table, key).second) Engine::Log::ErrorText(line);
}

std::string MonoLocalize::WordByTableKey(const std::string& tableName, const std::string& key) {
    MonoLocalize* self = Ins.Get();
    if (self) {
        if (const auto* table = self->_stringTables.Find(tableName); table && *table) {
            if (const std::string* text = (*table)->Find(key)) return WithNewlines(*text);
        }
    }
    const std::string line = "MonoLocalize WordByTableKey Empty Table " + tableName + ", Key " + key;
    // With no instance there is no set to remember the key in, so the line is logged on each call.
    if (self)
        self->ReportMissing(tableName, key, line);
    else
        Engine::Log::ErrorText(line);
    return "";
}

// The first table holding the key wins, in the container's order. Use WordByTableKey when a key
// may occur in more than one table.
std::string MonoLocalize::WordByKey(const std::string& key) {
    MonoLocalize* self = Ins.Get();
    if (self) {
        for (const auto& [name, table] : self->_stringTables) {
            if (!table) continue;
            if (const std::string* text = table->Find(key)) return WithNewlines(*text);
        }
    }
    const std::string line = "MonoLocalize WordByKey Empty Key " + key;
    if (self)
        self->ReportMissing("", key, line);
    else
        Engine::Log::ErrorText(line);
    return "";
}

std::string MonoLocalize::Format(const std::string& word, const std::string& replace0) {
    return FormatOrTyped(word, {replace0});
}

std::string MonoLocalize::Format(const std::string& word, const std::string& replace0,
                                 const std::string& replace1) {
    return FormatOrTyped(word, {replace0, replace1});
}

std::string MonoLocalize::Format(const std::string& words, const std::string& replace0,
                                 const std::string& replace1, const std::string& replace2) {
    return FormatOrTyped(words, {replace0, replace1, replace2});
}

// Compares the whole code, so an entry "ar" would not cover "ar-EG".
bool MonoLocalize::IsRightToLeft(const std::string& code) {
    for (const char* c : LanguagesRTL)
        if (code == c) return true;
    return false;
}

} // namespace Kelvo
