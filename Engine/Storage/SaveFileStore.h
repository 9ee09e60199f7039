#pragma once
#include "Engine/Core/Service.h"
#include "Engine/Storage/SaveCipher.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The filesystem steps of a save commit, replaceable so a test can make one of them fail.
struct SaveFileSystem {
    // Creates or truncates the file, writes the bytes, flushes and fsyncs it.
    std::function<bool(const std::string& path, std::string_view bytes)> WriteFile;
    std::function<std::optional<std::string>(const std::string& path)> ReadFile;
    std::function<bool(const std::string& from, const std::string& to)> Rename;
    std::function<bool(const std::string& path)> Remove; // true also when there was nothing to remove
    std::function<bool(const std::string& path)> Exists;
    std::function<bool(const std::string& dir)> SyncDirectory;

    static SaveFileSystem Real();
};

// Whole-text files encrypted under the save password (the setting "save.password"), kept in the
// persistent data directory. A write goes to "<file>.tmp" and is committed through "<file>.tmp.bak"
// so that some complete version of the file survives any single failure or crash.
class SaveFileStore : public Service {
public:
    SaveFileStore();

    // Encrypts and commits the text. Throws SaveFileError when the file could not be written; the
    // previous file is then still in place.
    void Write(const std::string& name, std::string_view text);
    // The decrypted text, or nothing when the file does not exist. Throws SaveFileError when the file
    // cannot be decrypted. A commit cut short between its two renames is finished here: the backup
    // is put back and read.
    std::optional<std::string> Read(const std::string& name);
    bool Exists(const std::string& name);
    // Removes the file and its leftovers, so a stale backup cannot bring it back.
    void Delete(const std::string& name);

    // A relative name is placed in the persistent data directory.
    static std::string FullPath(const std::string& name);

    void SetFileSystem(SaveFileSystem fs) { m_Fs = std::move(fs); }
    const SaveFileSystem& FileSystem() const { return m_Fs; }

private:
    static std::string Password();
    void RecoverBackup(const std::string& path);
    void Commit(const std::string& path, const std::string& tmp);

    SaveFileSystem m_Fs;
};

} // namespace Engine
