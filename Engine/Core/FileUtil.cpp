/*
 * File helpers that report failure through their return values, built around WriteAtomic, which
 * combines the directory and sync helpers.
 */
#include "Engine/Core/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {

namespace fs = std::filesystem;

std::string FileUtil::ParentDirectory(const std::string& path) {
    fs::path p(path);
    // A bare file name has no parent, so "save.txt" gives "." and "a/save.txt" gives "a".
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

bool FileUtil::EnsureDirectory(const std::string& dir) {
    std::error_code ec;
    if (dir.empty()) return true;
    fs::create_directories(dir, ec);
    // create_directories also returns false when the folder already exists, so success is judged
    // by the error code and a check.
    return !ec && fs::is_directory(dir, ec);
}

bool FileUtil::SyncFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool FileUtil::SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool FileUtil::WriteAtomic(const std::string& path, const std::string& content) {
    std::string dir = ParentDirectory(path);
    if (!EnsureDirectory(dir)) return false;
    // Beside the target, so the rename stays in one directory and replaces the old file in a
    // single step.
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) return false;
    }
    // The content must reach the disk before the rename, or a crash could leave the final name on
    // incomplete data. The stream is closed by now.
    if (!SyncFile(tmp)) return false;
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    // Makes the rename itself durable. Its result is not returned, as the new content is already
    // in place.
    SyncDirectory(dir);
    return true;
}

std::optional<std::string> FileUtil::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, not nullopt: inserting nothing sets the fail bit on ss,
    // not the bad bit on in.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool FileUtil::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

} // namespace Engine
