/*
 * Builds the pooled objects of the map: cell views, clouds, ground marks, a tip icon and a
 * particle effect. Registration ties each MonoR key to a builder that dresses the root it
 * receives. The builders share small helpers for sprites and particles, and the tiles share one
 * animator controller. On the Default layer the sorting orders stack grass at 0, the hint at 1 and
 * clouds or fixed-source marks at 2, so a change to one order has to respect the others.
 */
#include "Content/Map/MapTemplates.h"

#include "Content/Map/IsletTemplates.h"

#include "Engine/Anim/AnimationClip.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Anim/ParticleSystem.h"
#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Pools/MonoR.h"

#include <memory>

namespace Content::Map {

namespace {

using Tidewold::MonoR;

// One board cell's diamond: a cell edge runs 1.0125 across and 0.50625 up.
constexpr Engine::Vector2 kTileCell{2.025f, 1.0125f};
// The cloud stands 0.15 above its cell; its diamond is the cell's own, so a touch between two
// clouds takes the cloud of the cell under the finger.
constexpr Engine::Vector2 kFogBoxOffset{0, -0.15f};

// Built on the first call and kept in a function static, so the tiles refer to one immutable
// controller instead of each making a clip. Alpha goes from 1 at 0 s to 0.35 at 0.4 s and back to
// 1 at 0.8 s; beginning and ending at the same value lets the blink repeat without a jump.
std::shared_ptr<const Engine::AnimatorController> TileWaitController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto clip = Engine::AnimationClip::Create(kTileWait, kTileWaitTime);
        clip->Alpha({{0, 1}, {kTileWaitTime / 2, 0.35f}, {kTileWaitTime, 1}})
            .Event(0, "OnBlinkBegin")
            .Event(kTileWaitTime, "OnBlinkOver");
        auto c = Engine::AnimatorController::Create("MapTile");
        c->State(kTileWait, clip, true);
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

// Layer is decided before order: two sprites compare their orders only when they are on the same
// layer.
Engine::SpriteRenderer* AddSprite(Engine::SceneObject& o, const char* sprite, int layer, int order) {
    auto* r = o.AddComponent<Engine::SpriteRenderer>();
    r->SetSpriteName(sprite);
    r->SetSortingLayerID(layer);
    r->SetSortingOrder(order);
    return r;
}

void BuildMapTile(Engine::SceneObject& o) {
    auto* hint = AddSprite(o, kTileHint, Engine::SortingLayer::Default, 1);
    AddSprite(o, kTileGrass, Engine::SortingLayer::Default, 0);
    auto* anim = o.AddComponent<Engine::Animator>();
    anim->SetController(TileWaitController());
    // The drag targeting's trigger finds the cell under a dragged item by this diamond; touches pass
    // through it to the map below.
    auto* cell = o.AddComponent<Engine::BoxCollider2D>();
    cell->SetSize(kTileCell);
    cell->Shape = Engine::BoxCollider2D::ShapeKind::Diamond;
    cell->RaycastTarget = false;
    // Comes last because the tile needs both the hint's renderer and the animator, which have to
    // exist by then.
    o.AddComponent<Tidewold::GMapTile>()->SetHint(hint, anim);
}

void BuildMapFog(Engine::SceneObject& o) {
    // Order 2 puts the cloud over both the grass and the hint of a tile on the same layer.
    AddSprite(o, kFog0, Engine::SortingLayer::Default, 2);
    auto* box = o.AddComponent<Engine::BoxCollider2D>();
    box->SetSize(kTileCell);
    box->SetOffset(kFogBoxOffset);
    box->Shape = Engine::BoxCollider2D::ShapeKind::Diamond;
    o.AddComponent<Kelvo::TapCollider2DEvent>();
    o.AddComponent<Tidewold::GIslandCloud>();
}

Engine::ParticleBurst Sparkles(int count, float speed) {
    Engine::ParticleBurst b;
    b.Count = count;
    b.Lifetime = 0.5f;
    b.SpeedMin = speed * 0.5f;
    b.SpeedMax = speed;
    b.StartSize = 0.18f;
    b.EndSize = 0.04f;
    b.StartColor = Engine::Color::FromBytes(0xff, 0xf3, 0x9b);
    b.EndColor = Engine::Color::FromBytes(0xff, 0xff, 0xff).WithAlpha(0);
    return b;
}

void AddParticles(Engine::SceneObject& o, const Engine::ParticleBurst& burst, int order) {
    Engine::ParticleSystem::Build(o, burst);
    // The renderer is fetched from the object after Build and used at once, so Build has to run
    // first and leave one there.
    auto* r = o.GetComponent<Engine::ParticleSystemRenderer>();
    r->SetSortingLayerID(Engine::SortingLayer::Goods);
    r->SetSortingOrder(order);
}

void BuildBuildComplete(Engine::SceneObject& o) {
    // The game sets the two orders around the item's icon.
    AddParticles(*Engine::SceneObject::Create("Back", &o), Sparkles(10, 1.2f), 0);
    // The front burst has more and faster particles, 16 at 1.1 to 2.2 against 10 at 0.6 to 1.2
    // behind, so it spreads wider than the back one.
    AddParticles(*Engine::SceneObject::Create("Front", &o), Sparkles(16, 2.2f), 0);
}

} // namespace

void RegisterMapTemplates() {
    Engine::Templates::Register(MonoR::MapTile, BuildMapTile);
    Engine::Templates::Register(MonoR::MapFog, BuildMapFog);
    Engine::Templates::Register(MonoR::TileFix, [](Engine::SceneObject& o) {
        AddSprite(o, kTileFix, Engine::SortingLayer::Default, 2);
    });
    // The empty builder still matters: it makes the key known, and the object stays bare for its
    // user to dress.
    Engine::Templates::Register(MonoR::TileHome, [](Engine::SceneObject&) {});
    Engine::Templates::Register(MonoR::GTipHomeTips, [](Engine::SceneObject& o) {
        AddSprite(*Engine::SceneObject::Create("Ico", &o), "", Engine::SortingLayer::Goods, 0);
    });
    Engine::Templates::Register(MonoR::VFxBuildComplete, BuildBuildComplete);
    // The islet panel is registered from here, so a caller of this function gets it as well.
    RegisterIsletTemplates();
}

} // namespace Content::Map
