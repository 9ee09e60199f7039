/*
 * Registers four builders by name: two put a single picture on the object, two a looping particle
 * effect. The registry hands a builder the object to fill, and the lambdas only bind a sprite or a
 * burst recipe to a shared helper. Neither helper sets a sorting order, so whoever spawns the
 * object has to place it among its neighbours.
 */
#include "Content/Moject/CropTemplates.h"

#include "Content/Moject/EffectTemplates.h"
#include "Engine/Anim/ParticleSystem.h"
#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"

namespace Content::Moject {

namespace {

void BuildPicture(Engine::SceneObject& o, const char* sprite) {
    auto* r = o.AddComponent<Engine::SpriteRenderer>();
    r->SetSpriteName(sprite);
    r->SetSortingLayerID(Engine::SortingLayer::Goods);
}

// Build has to come first: the renderer is fetched here, not added, so it must already be on the
// object.
void BuildEffect(Engine::SceneObject& o, const Engine::ParticleBurst& burst, const char* sprite) {
    Engine::ParticleSystem::Build(o, burst);
    auto* r = o.GetComponent<Engine::ParticleSystemRenderer>();
    r->Sprite = sprite;
    r->SetSortingLayerID(Engine::SortingLayer::Goods);
}

// A few soft green dots a second, slowly rising from the crop and fading: it is growing.
Engine::ParticleBurst Motes() {
    Engine::ParticleBurst b;
    // Two motes per 0.55 s loop make about 3.6 a second; as they live 1.8 s, some six or seven are
    // in view at once.
    b.Count = 2;
    b.Duration = 0.55f;
    b.Loop = true;
    b.Lifetime = 1.8f;
    b.SpeedMin = 0.15f;
    b.SpeedMax = 0.4f;
    b.Spread = 140;
    b.Gravity = -0.25f;
    b.StartSize = 0.2f;
    b.EndSize = 0.08f;
    b.StartColor = Engine::Color::FromBytes(0x9b, 0xf0, 0x6e).WithAlpha(0.9f);
    b.EndColor = Engine::Color::FromBytes(0xd8, 0xff, 0xb0).WithAlpha(0);
    return b;
}

// Golden sparkles thrown out around the crop's top and drifting upwards: it is ripe.
Engine::ParticleBurst Sparkles() {
    Engine::ParticleBurst b;
    b.Count = 3;
    b.Duration = 0.4f;
    b.Loop = true;
    b.Lifetime = 1.1f;
    b.SpeedMin = 0.35f;
    b.SpeedMax = 0.8f;
    b.Spread = 360;
    // Negative gravity pulls upwards, which bends back the sparkles that the full-circle spread
    // throws down.
    b.Gravity = -0.9f;
    b.StartSize = 0.34f;
    b.EndSize = 0.1f;
    b.StartColor = Engine::Color::FromBytes(0xff, 0xe2, 0x6a);
    b.EndColor = Engine::Color::FromBytes(0xff, 0xf6, 0xc8).WithAlpha(0);
    return b;
}

} // namespace

void RegisterCropTemplates() {
    Engine::Templates::Register(kCropCoolDown,
                                [](Engine::SceneObject& o) { BuildPicture(o, kSpriteCropCoolDown); });
    Engine::Templates::Register(kCropWithered,
                                [](Engine::SceneObject& o) { BuildPicture(o, kSpriteCropWithered); });
    Engine::Templates::Register(kFxMark1,
                                [](Engine::SceneObject& o) { BuildEffect(o, Motes(), kSpriteMote); });
    Engine::Templates::Register(kFxMark2,
                                [](Engine::SceneObject& o) { BuildEffect(o, Sparkles(), kSparkle); });
}

} // namespace Content::Moject
