#pragma once
#include "Engine/Core/Service.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

// The engine's key-value preference store: ints, floats and texts under text keys, kept in
// "preferences.json" in the persistent data directory. Every change is written to the file at once.
// A get of a missing key, or of a key that holds another type, gives the default.
class PreferenceStore : public Service {
public:
    static constexpr const char* FileName = "preferences.json";

    PreferenceStore();                              // the file in the data directory
    explicit PreferenceStore(std::string path);     // a file of one's own (tests, tools)

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    void PutInt(const std::string& key, int value);
    void PutFloat(const std::string& key, float value);
    void PutString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::string& Path() const { return m_Path; }

private:
    void Load();
    void Save();
    void Put(const std::string& key, const char* type, nlohmann::ordered_json value);
    const nlohmann::ordered_json* Find(const std::string& key, const char* type) const;

    std::string m_Path;
    nlohmann::ordered_json m_Values = nlohmann::ordered_json::object();
};

} // namespace Engine
