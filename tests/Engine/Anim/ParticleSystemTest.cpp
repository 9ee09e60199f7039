/*
 * Checks particle bursts from creation to drawing: how many particles live at a given time, how
 * stopping and replaying change that, and how many quads reach the frame. Systems are built onto
 * scene objects from a ParticleBurst and start by themselves; the tests then only advance time and
 * count.
 */
#include "Engine/Anim/ParticleSystem.h"
#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/Screenshot.h"

#include <SDL2/SDL.h>
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public TestSupport::EngineTest {};

TEST_F(ParticleSystemTest, NamedEffectPlaysOnceWhenMadeWithoutTouchingTheGameRandomSequence) {
    ParticleBurst burst;
    burst.Count = 8;
    burst.Duration = 0.5f;
    burst.Lifetime = 0.4f;
    // Captures the burst by copy, so the registered template does not depend on this test's local
    // variable.
    Templates::Register("NpcMadeBegin", [burst](SceneObject& o) {
        ParticleSystem::Build(*SceneObject::Create("front", &o), burst);
        ParticleSystem::Build(*SceneObject::Create("back", &o), burst);
    });
    // Taken before the effect is made, so that draws during creation would count as well as those
    // during play.
    const uint64_t draws = Random::DrawCount();
    SceneObject* fx = Instantiate("NpcMadeBegin");
    auto renderers = fx->GetComponentsInChildren<ParticleSystemRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    renderers[0]->SetSortingOrder(974);
    renderers[1]->SetSortingOrder(985);
    EXPECT_EQ(renderers[0]->SortingOrder(), 974);

    auto* ps = fx->GetComponentInChildren<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying());
    Step();
    EXPECT_EQ(ps->Particles().size(), 8u);
    StepSeconds(0.2f);
    EXPECT_GT(ps->Particles()[0].Position.Magnitude(), 0.1f) << "particles fly out";
    EXPECT_LT(ps->ColorOf(ps->Particles()[0]).a, 1.f) << "and fade";
    // More than 0.7 s have passed by now, beyond both the 0.5 s duration and the 0.4 s lifetime.
    StepSeconds(0.5f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive()) << "one burst, then nothing";
    EXPECT_EQ(Random::DrawCount(), draws);
}

TEST_F(ParticleSystemTest, LoopingEffectBurstsEveryCycleUntilStopped) {
    ParticleBurst burst;
    burst.Count = 5;
    burst.Duration = 0.25f;
    burst.Lifetime = 1;
    burst.Loop = true;
    auto* ps = ParticleSystem::Build(*SceneObject::Create("Mark1"), burst);
    StepSeconds(0.6f); // bursts at 0, 0.25 and 0.5
    // Three bursts of 5; with a lifetime of 1 s none has died yet.
    EXPECT_EQ(ps->Particles().size(), 15u);
    ps->Stop();
    // Ends about 0.9 s after the start, just before the first burst would die; a longer wait would
    // lower the count.
    StepSeconds(0.3f);
    EXPECT_EQ(ps->Particles().size(), 15u) << "stopped: no new bursts, the old ones fly on";
    // With true, the living particles are removed too.
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Step();
    // Playing again begins a new cycle with its burst at 0.
    EXPECT_EQ(ps->Particles().size(), 5u);
}

} // namespace

namespace {

TEST_F(ParticleSystemTest, ParticlesAreDrawnInTheSpritePass) {
    auto* cam = SceneObject::Create("Main Camera");
    // Moved back along z, so that the effect at the origin is not at the camera's own position.
    cam->GetTransform()->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->IsMainCamera = true;
    ParticleBurst burst;
    burst.Count = 6;
    ParticleSystem::Build(*SceneObject::Create("fx"), burst);
    Step();
    SDL_Surface* frame = Screenshot::Render();
    ASSERT_NE(frame, nullptr);
    // The caller owns the returned surface and has to free it.
    SDL_FreeSurface(frame);
    // One quad per particle, and nothing else in the scene draws any.
    EXPECT_EQ(SceneRenderer::LastFrame().Quads, 6);
}

} // namespace
