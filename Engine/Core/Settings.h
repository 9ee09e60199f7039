#pragma once
#include <map>
#include <string>

namespace Engine {

// Configuration that must not be a literal in code (passwords, keys, the server address, the package
// identifier): defaults registered by the code that owns them, overridden from the command line
// (--set key=value) or a settings.json in the data directory. Values are never logged.
class Settings {
public:
    static std::string Get(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback);
    static bool GetBool(const std::string& key, bool fallback);
    static void Set(const std::string& key, const std::string& value);
    static bool Has(const std::string& key);
    // Reads a JSON object of string (or number/bool) values; returns false when the file is unreadable.
    static bool LoadFile(const std::string& path);
    static void Clear();
};

} // namespace Engine
