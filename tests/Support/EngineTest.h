#pragma once
#include "Engine/Core/Engine.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector3.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

// A fresh headless engine per test: fake clock and time zone, seeded random numbers, a temporary data
// directory, captured log lines. Steps frames and injects touches.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Override to change the start-up (time zone, clock start, screen size).
    virtual void Configure(Engine::EngineOptions& options) { (void)options; }

    static constexpr float kFrame = 1.f / 60.f;
    void Step(float dt = kFrame);
    void StepFrames(int frames, float dt = kFrame);
    // Steps frames of dt until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds, float dt = kFrame);
    // Steps frames of dt until the scene of that build index is active; false after `maxSeconds`.
    bool BootUntil(int sceneIndex, float dt = kFrame, float maxSeconds = 30.f);
    // A new start of the game on the same data directory, as after the process was killed: no quit
    // hooks run, the engine starts again with the clock `clockGapSeconds` on, `registerScenes` (the
    // game's Content::RegisterAll) fills the build list and scene 0 loads. The caller then boots.
    // Captured log lines are kept.
    void Restart(void (*registerScenes)(), double clockGapSeconds = 60.0);

    void TouchDown(int id, Engine::Vector2 screen);
    void TouchMove(int id, Engine::Vector2 screen);
    void TouchUp(int id, Engine::Vector2 screen);
    // World points go through the main camera.
    Engine::Vector2 WorldToScreen(Engine::Vector3 world) const;
    // Down, one frame, up, one frame.
    void Tap(Engine::Vector2 screen, int id = 0);

    const std::string& DataDir() const { return m_DataDir; }
    static std::string FixturePath(const std::string& relative);
    // Where tests leave files for people to look at (screenshots).
    static std::string ArtefactPath(const std::string& name);

private:
    std::string m_DataDir;
    Engine::EngineOptions m_Options;
};

} // namespace TestSupport
