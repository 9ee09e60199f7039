#pragma once
#include "Design/DataAsset/DesignTables.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class LocalizationService;
}

namespace TidewoldFuzz {

// What every fuzz target stands on, made at the first call of the process and kept to its end: a
// headless engine with a fake clock in UTC, a temporary data directory and a temporary assets
// directory (on /dev/shm where there is one, so the game's flushed writes cost little), the shipped
// design copied there and loaded into the game's design holder, the preference store and the
// localization service. Log lines are captured quietly: a million refused inputs would otherwise
// flood the terminal, and the save targets read them to tell a refused load.
class FuzzWorld {
public:
    // The world, with the captured log lines of the last input cleared.
    static FuzzWorld& Begin();

    const std::string& DataDir() const { return m_DataDir; }
    const std::string& AssetsDir() const { return m_AssetsDir; }
    // The shipped design as the loader reads it, not indexed (the design target swaps one table).
    Tidewold::DesignTables& Design() { return m_Design; }
    Engine::LocalizationService& Localization();

    // Puts the input in place as the file a reader will find (a plain write: it is no save of the game).
    static void WriteFile(const std::string& path, std::string_view bytes);
    // Removes "<data dir>/<name><suffix>*" files, the copies a reader keeps of a file it refused.
    void RemoveKeptCopies(const std::string& name, const std::string& suffix) const;

private:
    FuzzWorld();

    std::string m_Root;
    std::string m_DataDir;
    std::string m_AssetsDir;
    Tidewold::DesignTables m_Design;
};

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A promise of the code broke: says which and stops the process, as a crash would, so that libFuzzer
// keeps the input. Texts are shown shortened.
[[noreturn]] void Fail(std::string_view what, std::string_view first = {}, std::string_view second = {});

} // namespace TidewoldFuzz
