/*
 * Answers questions about the app and the device, and passes quit, pause and focus on to the
 * running Loop. The quit, sleep and pause flags share one function-local state that outlives a
 * Loop, so ResetApplicationState has to clear it for a new engine. The data and asset paths come
 * from the current Loop's options, and the device id is stored under the data path.
 */
#include "Engine/Core/Application.h"

#include "Engine/Core/Loop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/FileUtil.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#ifndef TIDEWOLD_VERSION
#define TIDEWOLD_VERSION "0.1.0"
#endif

extern char** environ;

namespace Engine {

namespace {
struct AppState {
    bool QuitRequested = false;
    bool NeverSleep = false;
    bool Paused = false;
};
AppState& S() {
    static AppState s;
    return s;
}
} // namespace

std::string Application::Version() {
    return TIDEWOLD_VERSION;
}

std::string Application::Identifier() {
    return Settings::Get("app.identifier", "com.kelvo.vantle.app");
}

std::string Application::DeviceModel() {
    utsname u{};
    if (uname(&u) == 0) return std::string("Desktop ") + u.machine;
    return "Desktop";
}

std::string Application::DeviceUniqueIdentifier() {
    // Stable per data directory: made once and kept beside the saves.
    std::string path = PersistentDataPath() + "/device-id";
    {
        std::ifstream in(path);
        std::string id;
        // getline drops the newline, so a stored id must be exactly 32 characters; a missing or
        // cut-off file falls through to a new id.
        if (in && std::getline(in, id) && id.size() == 32) return id;
    }
    std::random_device rd;
    std::string id;
    const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    // A failed write still returns the new id, but it is not kept for the next call.
    if (!FileUtil::WriteAtomic(path, id + "\n")) Log::Error("Could not store the device id");
    return id;
}

std::string Application::Platform() {
    return "Linux";
}

const std::string& Application::PersistentDataPath() {
    return Loop::Get().Options().DataDir;
}

const std::string& Application::AssetsPath() {
    return Loop::Get().Options().AssetsDir;
}

void Application::Quit() {
    // Once the flag is set, further calls broadcast nothing; without a Loop only the flag changes.
    if (!S().QuitRequested && Loop::Exists()) Loop::Get().BroadcastQuit();
    S().QuitRequested = true;
}

bool Application::IsQuitRequested() {
    return S().QuitRequested;
}

void Application::SetNeverSleep(bool neverSleep) {
    S().NeverSleep = neverSleep;
}

bool Application::NeverSleep() {
    return S().NeverSleep;
}

bool Application::OpenURL(const std::string& url) {
    bool allowed = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    if (!allowed) {
        Log::Error("OpenURL refused an address that is not http, https or mailto");
        return false;
    }
    // Only the scheme is logged, "mailto" for a mail address, so the address itself stays out of
    // the log.
    Log::Info("OpenURL {}", url.substr(0, url.find(':')));
    if (Loop::Get().Options().Headless) return true;
    // Openers started earlier that have ended are reaped here, so they do not stay as zombies.
    static std::vector<pid_t> openers;
    // waitpid gives 0 while a child still runs; its pid or an error drops the entry.
    std::erase_if(openers, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    // No shell: the address is one argument of the opener.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    // posix_spawnp returns the error number itself. Success means the opener started, not that it
    // showed the address.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    if (rc != 0) {
        Log::Error("OpenURL: xdg-open could not be started");
        return false;
    }
    openers.push_back(pid);
    return true;
}

void Application::NotifyPause(bool paused) {
    if (S().Paused == paused) return;
    // Stored before the broadcast, so a handler asking IsPaused sees the new state.
    S().Paused = paused;
    Loop::Get().BroadcastPause(paused);
}

void Application::NotifyFocus(bool focused) {
    Loop::Get().BroadcastFocus(focused);
}

bool Application::IsPaused() {
    return S().Paused;
}

void ResetApplicationState() {
    S() = AppState{};
}

} // namespace Engine
