#include "Content/Game/TrailTemplates.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/TrailRenderer.h"
#include "Scripts/Game/MojTrail.h"
#include "Scripts/Pools/MonoR.h"

namespace Content::Game {

namespace {

const Engine::Color kPaleGold = Engine::Color::FromBytes(0xff, 0xec, 0xa8, 0xd8);
// Points a few pixels apart: a smooth arc without a point every frame of a slow drift.
constexpr float kSpacing = 0.05f;

void BuildMojTrail(Engine::SceneObject& o) {
    auto* trail = o.AddComponent<Engine::TrailRenderer>();
    trail->SetSortingLayerID(Engine::SortingLayer::Goods);
    trail->Time = kMojTrailLife;
    trail->StartWidth = kMojTrailWidth;
    trail->EndWidth = 0;
    trail->StartColor = kPaleGold;
    trail->EndColor = kPaleGold.WithAlpha(0);
    trail->MinVertexDistance = kSpacing;
    o.AddComponent<Tidewold::MojTrail>();
}

} // namespace

void RegisterTrailTemplates() {
    Engine::Templates::Register(Tidewold::MonoR::MojTrail, BuildMojTrail);
}

} // namespace Content::Game
