/*
 * Builds the merge bursts and the glows of top-level items on one particle helper that fixes the
 * default sprite and the sorting layer. The two merge effects share a builder and differ just in
 * count, speed and sizes; they carry a despawn timer and end by themselves. The glows loop without
 * end and hand their layers' renderers to a glow component on the root, which sorts them later, so
 * the order they get here is a placeholder.
 */
#include "Content/Moject/EffectTemplates.h"

#include "Engine/Anim/ParticleSystem.h"
#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Mono/MonoDeSpawn.h"
#include "Scripts/Moject/Component/GsEleMaxVFXAward.h"
#include "Scripts/Moject/Component/GsEleMaxVFXBox.h"
#include "Scripts/Pools/MonoR.h"

namespace Content::Moject {

namespace {

using Tidewold::MonoR;

// Merge bursts draw above every resting item (whose orders stay near 1000), the ring under the
// sparkles.
constexpr int kVFxOrder = 2000;
// Has to outlast the longest merge particle, the ring's 0.6 s, or the burst would be cut off while
// still visible.
constexpr float kMergeLife = 1.f;

const Engine::Color kGold = Engine::Color::FromBytes(0xff, 0xf3, 0x9b);
const Engine::Color kFaded = Engine::Color::FromBytes(0xff, 0xff, 0xff).WithAlpha(0);

// Returns the renderer so that a caller can swap the default sparkle sprite or keep the pointer
// for later sorting. Build must run before the lookup, which expects the renderer on the object.
Engine::ParticleSystemRenderer* AddParticles(Engine::SceneObject& o, const Engine::ParticleBurst& burst,
                                             int order) {
    Engine::ParticleSystem::Build(o, burst);
    auto* r = o.GetComponent<Engine::ParticleSystemRenderer>();
    r->Sprite = kSparkle;
    r->SetSortingLayerID(Engine::SortingLayer::Goods);
    r->SetSortingOrder(order);
    return r;
}

// Speed and size are upper bounds: with 2.2 and 0.36 the sparkles leave at 0.88 to 2.2 and shrink
// from 0.36 to 0.09 while they fade from gold to clear.
Engine::ParticleBurst MergeSparkles(int count, float speed, float size) {
    Engine::ParticleBurst b;
    b.Count = count;
    b.Lifetime = 0.55f;
    b.SpeedMin = speed * 0.4f;
    b.SpeedMax = speed;
    b.StartSize = size;
    b.EndSize = size * 0.25f;
    b.StartColor = kGold;
    b.EndColor = kFaded;
    return b;
}

// One particle that stands still and grows: a ring spreading out from the merge point.
Engine::ParticleBurst MergeRing(float endSize) {
    Engine::ParticleBurst b;
    b.Count = 1;
    b.Lifetime = 0.6f;
    b.SpeedMin = b.SpeedMax = 0;
    b.StartSize = endSize * 0.2f;
    b.EndSize = endSize;
    b.StartColor = Engine::Color::White().WithAlpha(0.9f);
    b.EndColor = kFaded;
    return b;
}

void BuildMerge(Engine::SceneObject& o, int sparkles, float speed, float size, float ring) {
    AddParticles(o, MergeSparkles(sparkles, speed, size), kVFxOrder);
    // The ring needs a child of its own, since the renderer is looked up per object and the root's
    // already shows the sparkles. One order lower, 1999, keeps it under them.
    auto* r = AddParticles(*Engine::SceneObject::Create("Ring", &o), MergeRing(ring), kVFxOrder - 1);
    r->Sprite = kRing;
    o.AddComponent<Kelvo::MonoDeSpawn>()->delay = kMergeLife;
}

// A slow, endless twinkle around the item.
Engine::ParticleBurst Twinkle(int count, float size, Engine::Color color) {
    Engine::ParticleBurst b;
    b.Count = count;
    b.Duration = 0.7f;
    b.Loop = true;
    b.Lifetime = 0.9f;
    b.SpeedMin = 0.15f;
    b.SpeedMax = 0.45f;
    b.StartSize = size;
    b.EndSize = size * 0.3f;
    b.StartColor = color;
    b.EndColor = color.WithAlpha(0);
    return b;
}

Engine::ParticleSystemRenderer* Layer(Engine::SceneObject& parent, const char* name,
                                      const Engine::ParticleBurst& burst) {
    // The glow sets the orders from the item's icon.
    return AddParticles(*Engine::SceneObject::Create(name, &parent), burst, 0);
}

void BuildMagicGlow(Engine::SceneObject& o) {
    auto* glow = o.AddComponent<Tidewold::GsEleMaxVFXAward>();
    glow->front1 = Layer(o, "Front1", Twinkle(3, 0.3f, kGold));
    glow->front2 = Layer(o, "Front2", Twinkle(2, 0.4f, Engine::Color::White()));
}

// The halo is a still sprite, not a particle system, so it is set up by hand instead of through
// Layer. It gets no order here; the component receives its renderer along with those of the
// sparkle layers.
void BuildCrystalGlow(Engine::SceneObject& o) {
    auto* glow = o.AddComponent<Tidewold::GsEleMaxVFXBox>();
    Engine::SceneObject* back = Engine::SceneObject::Create("Back2", &o);
    back->GetTransform()->SetLocalScale({1.4f, 1.4f, 1});
    auto* halo = back->AddComponent<Engine::SpriteRenderer>();
    halo->SetSpriteName(kHalo);
    halo->SetSortingLayerID(Engine::SortingLayer::Goods);
    glow->back2 = halo;
    const Engine::Color ice = Engine::Color::FromBytes(0xc8, 0xf4, 0xff);
    glow->back1 = Layer(o, "Back1", Twinkle(4, 0.32f, ice));
    glow->front1 = Layer(o, "Front1", Twinkle(2, 0.3f, Engine::Color::White()));
    glow->front2 = Layer(o, "Front2", Twinkle(2, 0.38f, ice));
}

} // namespace

void RegisterEffectTemplates() {
    Engine::Templates::Register(MonoR::VFxMerge31,
                                [](Engine::SceneObject& o) { BuildMerge(o, 14, 2.2f, 0.36f, 1.8f); });
    Engine::Templates::Register(MonoR::VFxMerge52,
                                [](Engine::SceneObject& o) { BuildMerge(o, 32, 3.4f, 0.44f, 3.f); });
    Engine::Templates::Register(MonoR::GoodsMaxMagicVFx, BuildMagicGlow);
    Engine::Templates::Register(MonoR::GoodsMaxCrystalVFx, BuildCrystalGlow);
}

} // namespace Content::Moject
