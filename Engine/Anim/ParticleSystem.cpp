/*
 * Simulates particles thrown out in bursts. Play only marks a burst as due; Update moves and
 * expires the particles in flight and then emits whatever the cycle calls for. The renderer reads
 * the particles and asks SizeOf and ColorOf for their look at their current age.
 */
#include "Engine/Anim/ParticleSystem.h"

#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

// A system already on the object takes the new settings but is not restarted, and its particles in
// flight stay.
ParticleSystem* ParticleSystem::Build(SceneObject& object, const ParticleBurst& settings) {
    object.GetOrAddComponent<ParticleSystemRenderer>();
    if (auto* ps = object.GetComponent<ParticleSystem>()) {
        ps->Settings = settings;
        return ps;
    }
    return object.AddComponent<ParticleSystem>(settings);
}

void ParticleSystem::OnEnable() {
    // Seeded from the instance ID, so the random sequence starts over on each enable.
    m_Random.seed(static_cast<uint32_t>(GetInstanceID()) * 2654435761u + 1u);
    if (Settings.PlayOnAwake) Play();
}

void ParticleSystem::Play() {
    m_Playing = true;
    m_CycleTime = 0;
    m_BurstDue = true;
}

void ParticleSystem::Stop(bool clear) {
    m_Playing = false;
    m_BurstDue = false;
    if (clear) m_Particles.clear();
}

void ParticleSystem::Burst() {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const float spread = std::clamp(Settings.Spread, 0.f, 360.f) * std::numbers::pi_v<float> / 180.f;
    for (int i = 0; i < Settings.Count; ++i) {
        // Angles are centred on straight up: a spread of 60 degrees gives directions from 60 to
        // 120 degrees.
        float angle = std::numbers::pi_v<float> / 2 + (unit(m_Random) - 0.5f) * spread;
        float speed = Settings.SpeedMin + (Settings.SpeedMax - Settings.SpeedMin) * unit(m_Random);
        // The minimum lifetime keeps the divisions in SizeOf and ColorOf away from zero.
        m_Particles.push_back({{}, {std::cos(angle) * speed, std::sin(angle) * speed, 0}, 0, std::max(0.01f, Settings.Lifetime)});
    }
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    for (auto& p : m_Particles) {
        p.Age += dt;
        p.Velocity.y -= Settings.Gravity * dt;
        p.Position += p.Velocity * dt;
    }
    // Runs before the playing check, so particles in flight still finish after a stop.
    std::erase_if(m_Particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
    if (!m_Playing) return;
    if (m_BurstDue) {
        m_BurstDue = false;
        Burst();
        // The cycle clock starts counting on the frame after the first burst.
        return;
    }
    m_CycleTime += dt;
    const float cycle = std::max(0.01f, Settings.Duration);
    if (m_CycleTime < cycle) return;
    if (!Settings.Loop) {
        m_Playing = false;
        return;
    }
    // Keeps the time left over: 2.3 seconds in a one-second cycle becomes 0.3. Only one burst
    // follows, however many cycles a long frame covered.
    m_CycleTime = std::fmod(m_CycleTime, cycle);
    Burst();
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.Age / p.Lifetime, 0.f, 1.f);
    return Settings.StartSize + (Settings.EndSize - Settings.StartSize) * t;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(Settings.StartColor, Settings.EndColor, std::clamp(p.Age / p.Lifetime, 0.f, 1.f));
}

} // namespace Engine
