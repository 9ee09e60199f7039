/*
 * Holds all preferences in memory and mirrors them to one JSON file. The constructor loads the
 * file once; after that gets are answered from m_Values through Find, and each accepted change
 * rewrites the whole file through Save. Problems with the file or its entries are logged rather
 * than thrown, so callers carry on with defaults or with the values in memory.
 */
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Core/JsonReader.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/FileUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/FloatText.h"
#include "Engine/Storage/SaveCipher.h"

#include <filesystem>
#include <limits>

namespace Engine {

using Json = nlohmann::ordered_json;

PreferenceStore::PreferenceStore() : PreferenceStore(Application::PersistentDataPath() + "/" + FileName) {}

PreferenceStore::PreferenceStore(std::string path) : m_Path(std::move(path)) {
    Load();
}

void PreferenceStore::Load() {
    if (!FileUtil::Exists(m_Path)) return;
    auto text = FileUtil::ReadAll(m_Path);
    try {
        // Thrown so that an unreadable file takes the same path as a damaged one: set aside, then
        // an empty store.
        if (!text) throw std::runtime_error("unreadable");
        Json doc = JsonReader::Parse(*text);
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        for (auto& [key, entry] : doc.items()) {
            // Find indexes "type" and "value" without checking, so an entry lacking either must
            // not get into m_Values. One bad entry is dropped alone and the others still load.
            if (entry.is_object() && entry.contains("type") && entry.contains("value") && entry["type"].is_string())
                m_Values[key] = entry;
            else
                Log::Error("PreferenceStore: dropped the malformed entry {}", key);
        }
    } catch (const std::exception& e) {
        // Start empty, but keep the damaged file aside rather than overwrite it with the next put.
        const std::string aside = m_Path + ".damaged";
        std::error_code ec;
        std::filesystem::rename(m_Path, aside, ec);
        Log::Error("PreferenceStore: {} is damaged ({}); starting empty, the old file is kept as {}", m_Path, e.what(),
                   aside);
        m_Values = Json::object();
    }
}

void PreferenceStore::Save() {
    std::string text;
    try {
        text = m_Values.dump(1, '\t') + "\n";
    } catch (const std::exception& e) {
        // The change stays in memory when a write fails, and the next successful Save writes it
        // along with the rest.
        Log::Error("PreferenceStore: cannot write the store: {}", e.what());
        return;
    }
    if (!FileUtil::WriteAtomic(m_Path, text)) Log::Error("PreferenceStore: cannot write {}", m_Path);
}

// The pointer leads into m_Values, so it must be used before the next put or delete. A key of
// another type looks the same as a missing one.
const Json* PreferenceStore::Find(const std::string& key, const char* type) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return nullptr;
    if ((*it)["type"] != type) return nullptr;
    return &(*it)["value"];
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
    const Json* v = Find(key, "int");
    if (!v || !v->is_number_integer()) return def;
    const int64_t i = v->get<int64_t>();
    // A stored 3000000000 gives the default instead of a truncated number.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(i);
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
    const Json* v = Find(key, "float");
    // Accepts whole numbers as well as fractions.
    return v && v->is_number() ? static_cast<float>(v->get<double>()) : def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
    const Json* v = Find(key, "string");
    return v && v->is_string() ? v->get<std::string>() : def;
}

// Overwrites an existing entry whatever its type: after PutInt then PutString on one key, GetInt
// gives its default.
void PreferenceStore::Put(const std::string& key, const char* type, Json value) {
    Json entry = Json::object();
    entry["type"] = type;
    entry["value"] = std::move(value);
    m_Values[key] = std::move(entry);
    Save();
}

void PreferenceStore::PutInt(const std::string& key, int value) {
    Put(key, "int", value);
}

void PreferenceStore::PutFloat(const std::string& key, float value) {
    Put(key, "float", FloatText::Shortest(value));
}

void PreferenceStore::PutString(const std::string& key, const std::string& value) {
    // One bad text would make every later write of the store fail.
    if (!SaveCipher::IsValidUtf8(value) || !SaveCipher::IsValidUtf8(key)) {
        // A key that is itself invalid is logged as "?", keeping bad bytes out of the log.
        Log::Error("PreferenceStore: refused a text that is not UTF-8 (key {})", SaveCipher::IsValidUtf8(key) ? key : "?");
        return;
    }
    Put(key, "string", value);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    // Ignores the type, so this can be true while a getter of another type still gives its
    // default.
    return m_Values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // Deleting an unknown key costs no file write.
    if (m_Values.erase(key) > 0) Save();
}

void PreferenceStore::DeleteAll() {
    m_Values = Json::object();
    Save();
}

} // namespace Engine
