/*
 * Keeps settings as text in one process-wide map and converts them to numbers or booleans on each
 * read. Set and LoadFile write to the same map, so for a given key the later call wins. The typed
 * getters return the fallback silently for a missing key, and with an error line naming only the
 * key for text they cannot convert.
 */
#include "Engine/Core/Settings.h"

#include "Engine/Core/FileUtil.h"
#include "Engine/Core/JsonReader.h"
#include "Engine/Core/Log.h"

#include <nlohmann/json.hpp>


namespace Engine {

namespace {
// A function-local static is built on first use, so code that runs during static initialisation
// can already store defaults.
std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> v;
    return v;
}
} // namespace

std::string Settings::Get(const std::string& key, const std::string& fallback) {
    auto it = Values().find(key);
    return it == Values().end() ? fallback : it->second;
}

int Settings::GetInt(const std::string& key, int fallback) {
    auto it = Values().find(key);
    if (it == Values().end()) return fallback;
    try {
        size_t used = 0;
        int v = std::stoi(it->second, &used);
        // stoi stops at the first character that does not fit: for "12abc" it returns 12 with used
        // at 2, while the size is 5, so the value is refused. Text without a number, or one too
        // large for int, throws and ends at the same fallback.
        if (used == it->second.size()) return v;
    } catch (...) {
    }
    Log::Error("Setting {} is not a whole number; using {}", key, fallback);
    return fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    auto it = Values().find(key);
    if (it == Values().end()) return fallback;
    const std::string& v = it->second;
    // The match is exact and case-sensitive, so "True" is reported and gives the fallback.
    if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
    if (v == "0" || v == "false" || v == "no" || v == "off") return false;
    Log::Error("Setting {} is not a yes/no value; using the default", key);
    return fallback;
}

void Settings::Set(const std::string& key, const std::string& value) {
    Values()[key] = value;
}

bool Settings::Has(const std::string& key) {
    return Values().count(key) > 0;
}

bool Settings::LoadFile(const std::string& path) {
    auto text = FileUtil::ReadAll(path);
    if (!text) return false;
    try {
        auto j = JsonReader::ParseUnordered(*text);
        // Parsing and this check come before the first write, so a malformed file changes no
        // setting.
        if (!j.is_object()) throw std::runtime_error("not an object");
        // Entries are merged over the existing ones, and keys absent from the file keep their
        // values. Booleans and numbers become text that GetBool and GetInt can parse, such as
        // "true" or "8080"; nulls, arrays and nested objects are skipped.
        for (auto& [k, v] : j.items()) {
            if (v.is_string())
                Values()[k] = v.get<std::string>();
            else if (v.is_boolean())
                Values()[k] = v.get<bool>() ? "true" : "false";
            else if (v.is_number())
                Values()[k] = v.dump();
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error("Settings file {} is unreadable: {}", path, e.what());
        return false;
    }
}

void Settings::Clear() {
    Values().clear();
}

} // namespace Engine
