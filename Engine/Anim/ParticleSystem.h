#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Engine {

class SceneObject;

// How a burst effect looks: `Count` particles thrown out at once at the start of every cycle, flying
// outwards within `Spread` degrees around +y, slowed by gravity, shrinking and fading over their life.
struct ParticleBurst {
    int Count = 12;
    float Duration = 1;    // one cycle
    bool Loop = false;     // a burst every cycle until stopped
    bool PlayOnAwake = true;
    float Lifetime = 0.6f;
    float SpeedMin = 1, SpeedMax = 2.5f;
    float Spread = 360;
    float Gravity = 0;
    float StartSize = 0.2f, EndSize = 0.05f;
    Color StartColor = Color::White();
    Color EndColor = Color::White().WithAlpha(0);
};

// A particle effect: plays once or loops, can be stopped, and is drawn by the ParticleSystemRenderer
// components of its object (whose sorting layer and order the game sets). Effects are named templates
// in Content; one starts playing when it is made. Particles live in the object's local space and run
// on game time. They draw from their own random generator, so effects never change the game's random
// sequence.
class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vector3 Position;
        Vector3 Velocity;
        float Age = 0;
        float Lifetime = 1;
    };

    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleBurst& settings) : Settings(settings) {}

    ParticleBurst Settings;

    // Adds a particle system and its renderer to an object (the body of an effect template).
    static ParticleSystem* Build(SceneObject& object, const ParticleBurst& settings);

    // From the start of a cycle; the burst comes out at the next frame step.
    void Play();
    // No more bursts; with `clear` the particles in flight go as well.
    void Stop(bool clear = false);
    bool IsPlaying() const { return m_Playing; }
    // Playing, or particles still in flight.
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }

    const std::vector<Particle>& Particles() const { return m_Particles; }
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Burst();

    std::vector<Particle> m_Particles;
    std::minstd_rand m_Random;
    bool m_Playing = false;
    bool m_BurstDue = false;
    float m_CycleTime = 0;
};

} // namespace Engine
