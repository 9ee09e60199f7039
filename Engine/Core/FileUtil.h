#pragma once
#include <optional>
#include <string>

namespace Engine {

// Small file helpers. Every write of the game goes through a temporary file, a flush of the file and
// its directory, and a rename, so a crash leaves either the old or the new content.
class FileUtil {
public:
    static bool WriteAtomic(const std::string& path, const std::string& content);
    static std::optional<std::string> ReadAll(const std::string& path);
    static bool Exists(const std::string& path);
    static bool EnsureDirectory(const std::string& dir);
    // fsync of a file and of a directory; false on failure.
    static bool SyncFile(const std::string& path);
    static bool SyncDirectory(const std::string& dir);
    static std::string ParentDirectory(const std::string& path);
};

} // namespace Engine
