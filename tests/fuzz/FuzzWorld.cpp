/*
 * Builds the world the fuzz targets share and stops the process when one of them reports a broken
 * promise. The first Begin fills a private folder, starts the engine on it and loads the design;
 * later calls only clear the captured log. What a target changes in the engine or the folder
 * therefore stays for the next input unless the target undoes it. A normal exit shuts the engine
 * down and deletes the folder, while an abort or a trap leaves it behind.
 */
#include "fuzz/FuzzWorld.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/DesignLoader.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Settings.h"
#include "Engine/Locale/LocalizationService.h"
#include "Engine/Storage/PreferenceStore.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace TidewoldFuzz {

namespace fs = std::filesystem;

namespace {

std::string MakeRoot() {
    std::string base = "/dev/shm";
    if (::access(base.c_str(), W_OK) != 0) base = fs::temp_directory_path().string();
    // The process id lets tools/fuzz sweep the folders of runs that crashed.
    std::string tmpl = base + "/tidewold-fuzz-" + std::to_string(::getpid()) + "-XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
        std::perror("fuzz: mkdtemp");
        std::abort();
    }
    return buf.data();
}

// Cleanup is registered inside the world's constructor, before the world's own destructor is, so
// at exit it runs after the world is gone. It reads this copy because m_Root no longer exists by
// then.
std::string g_Root;

void Cleanup() {
    Engine::Shutdown();
    // The error code keeps a failed removal from throwing out of an exit handler.
    std::error_code ec;
    fs::remove_all(g_Root, ec);
}

} // namespace

FuzzWorld::FuzzWorld() : m_Root(MakeRoot()), m_DataDir(m_Root + "/data"), m_AssetsDir(m_Root + "/assets") {
    fs::create_directories(m_DataDir);
    fs::create_directories(m_AssetsDir + "/locale");
    fs::copy(std::string(TIDEWOLD_ASSETS_DIR) + "/design", m_AssetsDir + "/design",
             fs::copy_options::recursive);
    WriteFile(m_AssetsDir + "/locale/locales.json", R"([{"Code": "en", "Culture": "English"}])");

    Engine::EngineOptions o;
    o.Headless = true;
    o.FakeClock = true;
    o.TimeZone = "UTC";
    o.DataDir = m_DataDir;
    o.AssetsDir = m_AssetsDir;
    Engine::Settings::Clear();
    Engine::Log::BeginCapture(true);
    Engine::Init(o);
    g_Root = m_Root;
    std::atexit(Cleanup);

    // The save records' restore steps look up the design, as in the game scene.
    auto* design = Engine::SceneObject::Create("Design")->AddComponent<Tidewold::ResDesign>();
    design->MapMajorLoad();
    std::vector<Tidewold::DesignIssue> issues;
    if (!Tidewold::DesignLoader::LoadAll(m_Design, issues)) {
        std::fprintf(stderr, "fuzz: the shipped design does not load\n");
        std::abort();
    }
    // Made now, so that no target's file is the one they start from.
    Engine::GetService<Engine::PreferenceStore>();
    Localization();
}

FuzzWorld& FuzzWorld::Begin() {
    static FuzzWorld world;
    Engine::Log::ClearCaptured();
    return world;
}

Engine::LocalizationService& FuzzWorld::Localization() {
    return Engine::GetService<Engine::LocalizationService>();
}

void FuzzWorld::WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

// With "MajorV2.es3" and ".bad-", a file "MajorV2.es3.bad-1" goes and "MajorV2.es3" itself stays.
void FuzzWorld::RemoveKeptCopies(const std::string& name, const std::string& suffix) const {
    const std::string prefix = name + suffix;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(m_DataDir, ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) fs::remove(e.path(), ec);
}

void Fail(std::string_view what, std::string_view first, std::string_view second) {
    auto shown = [](std::string_view s) {
        constexpr size_t kMax = 2000;
        // A text of 2001 bytes shows its first 2000 and "...".
        return s.size() <= kMax ? std::string(s) : std::string(s.substr(0, kMax)) + "...";
    };
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!first.empty()) std::fprintf(stderr, "  first:  %s\n", shown(first).c_str());
    if (!second.empty()) std::fprintf(stderr, "  second: %s\n", shown(second).c_str());
    std::fflush(stderr);
    __builtin_trap();
}

} // namespace TidewoldFuzz
