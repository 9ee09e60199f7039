#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// A plain (unencrypted) JSON file of typed values in the persistent data directory, by default
// "SaveFile.es3": one object whose members are key -> {"__type": "int" | "uint" | "long" | "float" |
// "string", "value": ...}. Nothing is cached: every get reads the file and every put rewrites it
// whole, keeping the other keys. A missing file holds no keys. A damaged file, or a key read as
// another type than it holds, raises SaveFileError; a damaged file is never overwritten by a put.
class KeyValueFile {
public:
    static constexpr const char* DefaultName = "SaveFile.es3";

    explicit KeyValueFile(std::string name = DefaultName);

    bool HasKey(const std::string& key) const;

    int32_t GetInt(const std::string& key, int32_t def) const;
    uint32_t GetUInt(const std::string& key, uint32_t def) const;
    int64_t GetLong(const std::string& key, int64_t def) const;
    float GetFloat(const std::string& key, float def) const;
    std::string GetString(const std::string& key, const std::string& def) const;

    void PutInt(const std::string& key, int32_t value);
    void PutUInt(const std::string& key, uint32_t value);
    void PutLong(const std::string& key, int64_t value);
    void PutFloat(const std::string& key, float value);
    void PutString(const std::string& key, const std::string& value);

    void DeleteKey(const std::string& key);
    // Removes the whole file; later gets give their defaults.
    void DeleteFile();

    std::string Path() const;

private:
    nlohmann::ordered_json Load() const;
    void Store(const nlohmann::ordered_json& doc) const;
    // The stored value of a key of that type, or nothing when the key is missing.
    std::optional<nlohmann::ordered_json> Value(const std::string& key, const char* type) const;
    void Put(const std::string& key, const char* type, nlohmann::ordered_json value);

    std::string m_Name;
};

} // namespace Engine
