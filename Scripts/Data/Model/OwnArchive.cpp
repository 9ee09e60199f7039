#include "Scripts/Data/Model/OwnArchive.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Storage/SaveFileStore.h"
#include "Scripts/Data/Extend/ExtJObject.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>

namespace Tidewold {

namespace {

Engine::SaveFileStore& Store() {
    return Engine::GetService<Engine::SaveFileStore>();
}

// Full path -> the local time of the load that could not read it. By path, so that a file of another
// data directory is never taken for it.
std::map<std::string, Engine::LocalDateTime>& Unreadable() {
    static std::map<std::string, Engine::LocalDateTime> files;
    return files;
}

} // namespace

std::string OwnArchive::Load(const std::string& fileName) {
    auto text = Store().Read(fileName);
    // Read now: an earlier failure was passing and the file is the player's good data again. A
    // record that still cannot parse the text marks it anew.
    Unreadable().erase(Engine::SaveFileStore::FullPath(fileName));
    return text ? *text : ExtJObject::EMPTY;
}

void OwnArchive::Save(const std::string& fileName, const Json& obj) {
    MoveAsideIfUnreadable(fileName);
    Store().Write(fileName, ExtJObject::Stringify(obj));
}

void OwnArchive::KeepUnreadable(const std::string& fileName) {
    Unreadable().insert_or_assign(Engine::SaveFileStore::FullPath(fileName), Engine::Clock::LocalNow());
}

void OwnArchive::MoveAsideIfUnreadable(const std::string& fileName) {
    const std::string path = Engine::SaveFileStore::FullPath(fileName);
    auto it = Unreadable().find(path);
    if (it == Unreadable().end()) return;
    const Engine::SaveFileSystem& fs = Store().FileSystem();
    if (!fs.Exists(path)) {
        Unreadable().erase(it);
        return;
    }
    const Engine::LocalDateTime& t = it->second;
    const std::string base = fmt::format("{}.bad-{:04}{:02}{:02}-{:02}{:02}{:02}", path, t.Year, t.Month,
                                         t.Day, t.Hour, t.Minute, t.Second);
    std::string aside = base;
    for (int n = 2; fs.Exists(aside); ++n)
        aside = fmt::format("{}-{}", base, n);
    // Without the move the write would replace the only copy of the player's data: refuse it.
    if (!fs.Rename(path, aside))
        throw Engine::SaveFileError("cannot move the unreadable " + fileName +
                                    " aside, so it is not overwritten");
    Engine::Log::Error("OwnArchive: {} could not be read and was kept as {}", fileName,
                       std::filesystem::path(aside).filename().string());
    Unreadable().erase(it);
}

} // namespace Tidewold
