/*
 * Keeps each save as one encrypted file and swaps in new contents by renaming, so a write that
 * stops halfway does not damage the old file. Write encrypts in memory, fills a temporary file,
 * then lets Commit exchange it with the current one. Read and Exists first call RecoverBackup,
 * which looks for the state an interrupted Commit leaves behind. Reads, writes, renames and
 * removals go through m_Fs, while folder creation calls FileUtil directly.
 */
#include "Engine/Storage/SaveFileStore.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/FileUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace Engine {

namespace fs = std::filesystem;

SaveFileSystem SaveFileSystem::Real() {
    SaveFileSystem s;
    s.WriteFile = [](const std::string& path, std::string_view bytes) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const char* p = bytes.data();
        size_t left = bytes.size();
        bool ok = true;
        // write may take fewer bytes than offered: if 4096 of 10000 are accepted, the next pass
        // offers the remaining 5904.
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            // Zero counts as failure too, since retrying without progress could loop forever.
            if (n <= 0) {
                ok = false;
                break;
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
        // close runs even after a failed write, to release the descriptor, and its own error also
        // fails the save.
        if (ok && ::fsync(fd) != 0) ok = false;
        if (::close(fd) != 0) ok = false;
        return ok;
    };
    s.ReadFile = [](const std::string& path) { return FileUtil::ReadAll(path); };
    s.Rename = [](const std::string& from, const std::string& to) {
        std::error_code ec;
        fs::rename(from, to, ec);
        return !ec;
    };
    s.Remove = [](const std::string& path) {
        std::error_code ec;
        // A missing file leaves ec clear, so judging by ec rather than the returned bool counts it
        // as success.
        fs::remove(path, ec);
        return !ec;
    };
    s.Exists = [](const std::string& path) { return FileUtil::Exists(path); };
    s.SyncDirectory = [](const std::string& dir) { return FileUtil::SyncDirectory(dir); };
    return s;
}

SaveFileStore::SaveFileStore() : m_Fs(SaveFileSystem::Real()) {}

std::string SaveFileStore::Password() {
    // The only place the password is read; it is never logged.
    return Settings::Get("save.password", "PwQ");
}

std::string SaveFileStore::FullPath(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    return Application::PersistentDataPath() + "/" + name;
}

void SaveFileStore::Write(const std::string& name, std::string_view text) {
    const std::string path = FullPath(name);
    const std::string tmp = path + ".tmp";
    const std::string dir = FileUtil::ParentDirectory(path);
    if (!FileUtil::EnsureDirectory(dir)) throw SaveFileError("cannot create the folder of " + name);

    const std::string bytes = SaveCipher::Encrypt(text, Password());
    // A failed write may leave a partial temporary file; the target has not been touched yet.
    if (!m_Fs.WriteFile(tmp, bytes)) {
        m_Fs.Remove(tmp);
        throw SaveFileError("cannot write " + name + ".tmp");
    }
    // The new bytes and their directory entry reach the disk before any rename depends on them.
    if (!m_Fs.SyncDirectory(dir)) Log::Error("SaveFileStore: could not flush the folder of {}", name);
    Commit(path, tmp);
    // This flush covers the renames. Failure is only logged because the new file is already in
    // place.
    if (!m_Fs.SyncDirectory(dir)) Log::Error("SaveFileStore: could not flush the folder of {}", name);
}

// Between the two renames path is missing and the backup holds the old contents; that pair is what
// RecoverBackup recognises.
void SaveFileStore::Commit(const std::string& path, const std::string& tmp) {
    const std::string bak = path + ".tmp.bak";
    if (!m_Fs.Exists(path)) {
        if (!m_Fs.Rename(tmp, path)) {
            m_Fs.Remove(tmp);
            throw SaveFileError("cannot move the new file into place");
        }
        return;
    }
    // A backup still here beside an existing path is left from an earlier commit and is older than
    // path.
    m_Fs.Remove(bak);
    if (!m_Fs.Rename(path, bak)) {
        // The target was never moved: it is still the last good file, so leave it alone.
        m_Fs.Remove(tmp);
        throw SaveFileError("cannot move the previous file aside");
    }
    if (!m_Fs.Rename(tmp, path)) {
        m_Fs.Remove(path);
        // If this fails too, the backup keeps its name, and the next Read or Exists tries to
        // restore it.
        if (!m_Fs.Rename(bak, path))
            Log::Error("SaveFileStore: the previous file stays in its backup {}", bak);
        m_Fs.Remove(tmp);
        throw SaveFileError("cannot move the new file into place; the previous file was put back");
    }
    m_Fs.Remove(bak);
}

void SaveFileStore::RecoverBackup(const std::string& path) {
    const std::string bak = path + ".tmp.bak";
    // When both exist, path wins: the commit had finished its renames but not its cleanup.
    if (m_Fs.Exists(path) || !m_Fs.Exists(bak)) return;
    // A commit stopped between its renames: the backup is the last complete file.
    if (m_Fs.Rename(bak, path)) {
        Log::Info("SaveFileStore: restored {} from its backup", fs::path(path).filename().string());
        m_Fs.SyncDirectory(FileUtil::ParentDirectory(path));
    } else {
        Log::Error("SaveFileStore: could not restore the backup of {}", fs::path(path).filename().string());
    }
}

std::optional<std::string> SaveFileStore::Read(const std::string& name) {
    const std::string path = FullPath(name);
    RecoverBackup(path);
    if (!m_Fs.Exists(path)) return std::nullopt;
    auto bytes = m_Fs.ReadFile(path);
    if (!bytes) throw SaveFileError("cannot read " + name);
    try {
        return SaveCipher::Decrypt(*bytes, Password());
    } catch (const SaveFileError& e) {
        throw SaveFileError(name + ": " + e.what());
    }
}

// Not a pure query: it may rename a backup into place, so that its answer agrees with a following
// Read.
bool SaveFileStore::Exists(const std::string& name) {
    const std::string path = FullPath(name);
    RecoverBackup(path);
    return m_Fs.Exists(path);
}

void SaveFileStore::Delete(const std::string& name) {
    const std::string path = FullPath(name);
    // The leftovers go first: a delete cut short after the file itself would let Read put an older
    // backup back in its place.
    bool ok = m_Fs.Remove(path + ".tmp.bak");
    // Remove stands left of && so it runs even if the backup could not be removed; the next line
    // tests ok first, keeping the main file while a leftover remains.
    ok = m_Fs.Remove(path + ".tmp") && ok;
    ok = ok && m_Fs.Remove(path);
    if (!ok) throw SaveFileError("cannot delete " + name);
}

} // namespace Engine
