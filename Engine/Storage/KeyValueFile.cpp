/*
 * Each operation is a full pass over the file: Load parses it, Value picks out one typed entry,
 * and Put changes the document and hands it to Store. Nothing is kept between calls except the
 * name, so a run of puts costs a read and a write each. Failures surface as SaveFileError, while a
 * missing file or key leads to the caller's default.
 */
#include "Engine/Storage/KeyValueFile.h"
#include "Engine/Core/JsonReader.h"

#include "Engine/Core/FileUtil.h"
#include "Engine/Storage/FloatText.h"
#include "Engine/Storage/SaveCipher.h"
#include "Engine/Storage/SaveFileStore.h"

#include <filesystem>
#include <limits>

namespace Engine {

using Json = nlohmann::ordered_json;

KeyValueFile::KeyValueFile(std::string name) : m_Name(std::move(name)) {}

std::string KeyValueFile::Path() const {
    return SaveFileStore::FullPath(m_Name);
}

// Only a missing file counts as empty. Any other trouble throws, and because Put and DeleteKey
// load before they store, that stops them from replacing a file they could not read.
Json KeyValueFile::Load() const {
    const std::string path = Path();
    if (!FileUtil::Exists(path)) return Json::object();
    auto text = FileUtil::ReadAll(path);
    if (!text) throw SaveFileError("cannot read " + m_Name);
    Json doc;
    try {
        doc = JsonReader::Parse(*text);
    } catch (const std::exception& e) {
        throw SaveFileError(m_Name + " is not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw SaveFileError(m_Name + " does not hold a JSON object");
    return doc;
}

void KeyValueFile::Store(const Json& doc) const {
    std::string text;
    try {
        // Serialising throws on text that is not valid UTF-8. It happens before the file is
        // touched, so the old contents survive.
        text = doc.dump(1, '\t') + "\n";
    } catch (const std::exception& e) {
        throw SaveFileError(m_Name + ": a value cannot be written: " + e.what());
    }
    if (!FileUtil::WriteAtomic(Path(), text)) throw SaveFileError("cannot write " + m_Name);
}

bool KeyValueFile::HasKey(const std::string& key) const {
    return Load().contains(key);
}

// Tells a missing key (nullopt) from a wrongly shaped or typed one (throws), so a default never
// hides a mismatch.
std::optional<Json> KeyValueFile::Value(const std::string& key, const char* type) const {
    Json doc = Load();
    auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    if (!it->is_object() || !it->contains("__type") || !it->contains("value"))
        throw SaveFileError(m_Name + ": key " + key + " is not a typed value");
    const Json& t = (*it)["__type"];
    if (!t.is_string() || t.get<std::string>() != type)
        throw SaveFileError(m_Name + ": key " + key + " holds " + t.dump() + ", not \"" + type + "\"");
    // Returns a copy, since doc ends with this call.
    return (*it)["value"];
}

namespace {

// Checks the range before converting, because get<T> would narrow silently. The parser holds
// non-negative whole numbers as unsigned and negative ones as signed, hence two branches. For
// int32_t, 3000000000 is above 2147483647 and throws; for uint32_t, -1 is below the minimum of 0
// and throws.
template <typename T> T Integer(const Json& v, const std::string& file, const std::string& key) {
    bool fits = false;
    if (v.is_number_unsigned()) {
        fits = v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    } else if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        // A negative i must skip the upper test, where the cast to unsigned would turn it into a
        // huge number.
        fits = i >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
               (i < 0 || static_cast<uint64_t>(i) <= static_cast<uint64_t>(std::numeric_limits<T>::max()));
    }
    if (!fits) throw SaveFileError(file + ": key " + key + " does not hold a whole number of its type");
    return v.get<T>();
}

} // namespace

int32_t KeyValueFile::GetInt(const std::string& key, int32_t def) const {
    auto v = Value(key, "int");
    return v ? Integer<int32_t>(*v, m_Name, key) : def;
}

uint32_t KeyValueFile::GetUInt(const std::string& key, uint32_t def) const {
    auto v = Value(key, "uint");
    return v ? Integer<uint32_t>(*v, m_Name, key) : def;
}

int64_t KeyValueFile::GetLong(const std::string& key, int64_t def) const {
    auto v = Value(key, "long");
    return v ? Integer<int64_t>(*v, m_Name, key) : def;
}

float KeyValueFile::GetFloat(const std::string& key, float def) const {
    auto v = Value(key, "float");
    if (!v) return def;
    // Whole numbers pass too, so a stored 2 reads as 2.0.
    if (!v->is_number()) throw SaveFileError(m_Name + ": key " + key + " does not hold a number");
    return static_cast<float>(v->get<double>());
}

std::string KeyValueFile::GetString(const std::string& key, const std::string& def) const {
    auto v = Value(key, "string");
    if (!v) return def;
    if (!v->is_string()) throw SaveFileError(m_Name + ": key " + key + " does not hold a text");
    return v->get<std::string>();
}

void KeyValueFile::Put(const std::string& key, const char* type, Json value) {
    Json doc = Load();
    Json entry = Json::object();
    entry["__type"] = type;
    entry["value"] = std::move(value);
    // Replaces the entry together with its type, so a put may change what type a key holds.
    doc[key] = std::move(entry);
    Store(doc);
}

void KeyValueFile::PutInt(const std::string& key, int32_t value) {
    Put(key, "int", value);
}
void KeyValueFile::PutUInt(const std::string& key, uint32_t value) {
    Put(key, "uint", value);
}
void KeyValueFile::PutLong(const std::string& key, int64_t value) {
    Put(key, "long", value);
}
void KeyValueFile::PutFloat(const std::string& key, float value) {
    Put(key, "float", FloatText::Shortest(value));
}
void KeyValueFile::PutString(const std::string& key, const std::string& value) {
    Put(key, "string", value);
}

// Without the key nothing is written, so deleting from a missing file does not create one.
void KeyValueFile::DeleteKey(const std::string& key) {
    Json doc = Load();
    if (doc.erase(key) > 0) Store(doc);
}

void KeyValueFile::DeleteFile() {
    std::error_code ec;
    // Removing a file that does not exist sets no error, so that case passes quietly.
    std::filesystem::remove(Path(), ec);
    if (ec) throw SaveFileError("cannot delete " + m_Name);
}

} // namespace Engine
