/*
 * Starts a headless engine with its own temporary data directory for each test, steps it by hand
 * and feeds it touches. SetUp keeps the final options in m_Options, and Restart reuses them to
 * start the engine again on the same data. Injected touches need a Step afterwards for the game to
 * react, as Tap shows.
 */
#include "Support/EngineTest.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Settings.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"

#include <cstdlib>
#include <filesystem>

namespace TestSupport {

void EngineTest::SetUp() {
    // A writable array, since mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/tidewold-test-XXXXXX";
    char* dir = mkdtemp(tmpl);
    ASSERT_NE(dir, nullptr);
    m_DataDir = dir;
    Engine::EngineOptions o;
    o.Headless = true;
    o.FakeClock = true;
    o.TimeZone = "UTC";
    o.DataDir = m_DataDir;
    // Runs after the defaults, so an override can change each of them; the result is stored for
    // Restart.
    Configure(o);
    m_Options = o;
    Engine::Settings::Clear();
    // Capture starts before Init so that start-up lines are caught as well.
    Engine::Log::BeginCapture(true);
    Engine::Init(o);
}

void EngineTest::TearDown() {
    Engine::Shutdown();
    Engine::Log::EndCapture();
    Engine::Settings::Clear();
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing during teardown.
    std::filesystem::remove_all(m_DataDir, ec);
}

void EngineTest::Step(float dt) {
    Engine::Step(dt);
}

void EngineTest::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Engine::Step(dt);
}

void EngineTest::StepSeconds(float seconds, float dt) {
    double t = 0;
    // The margin absorbs rounding: 100 steps of 0.01f add up to just under 1, and without it a
    // 101st frame would run. dt must be positive, or the loop does not end.
    while (t + 1e-6 < seconds) {
        Engine::Step(dt);
        t += dt;
    }
}

bool EngineTest::BootUntil(int sceneIndex, float dt, float maxSeconds) {
    double t = 0;
    while (Engine::SceneManager::ActiveSceneIndex() != sceneIndex) {
        if (t > maxSeconds) return false;
        Engine::Step(dt);
        t += dt;
    }
    return true;
}

void EngineTest::Restart(void (*registerScenes)(), double clockGapSeconds) {
    // Read while the engine still runs; a gap of 60 seconds then starts the new clock 60000 ms
    // later.
    const int64_t now = Engine::Clock::UnixMillis();
    Engine::Shutdown();
    Engine::EngineOptions o = m_Options;
    o.ClockStartMillis = now + static_cast<int64_t>(clockGapSeconds * 1000.0);
    Engine::Init(o);
    if (registerScenes) registerScenes();
    Engine::SceneManager::LoadScene(0);
}

void EngineTest::TouchDown(int id, Engine::Vector2 screen) {
    Engine::Input::InjectPointerDown(id, screen);
}

void EngineTest::TouchMove(int id, Engine::Vector2 screen) {
    Engine::Input::InjectPointerMove(id, screen);
}

void EngineTest::TouchUp(int id, Engine::Vector2 screen) {
    Engine::Input::InjectPointerUp(id, screen);
}

Engine::Vector2 EngineTest::WorldToScreen(Engine::Vector3 world) const {
    Engine::Camera* cam = Engine::Camera::Main();
    if (!cam) return world.XY();
    return cam->WorldToScreenPoint(world).XY();
}

void EngineTest::Tap(Engine::Vector2 screen, int id) {
    TouchDown(id, screen);
    // Down and up need separate frames to be seen as two states.
    Step();
    TouchUp(id, screen);
    Step();
}

std::string EngineTest::FixturePath(const std::string& relative) {
    return std::string(TIDEWOLD_FIXTURES_DIR) + "/" + relative;
}

std::string EngineTest::ArtefactPath(const std::string& name) {
    std::filesystem::create_directories(TIDEWOLD_ARTEFACTS_DIR);
    return std::string(TIDEWOLD_ARTEFACTS_DIR) + "/" + name;
}

} // namespace TestSupport
