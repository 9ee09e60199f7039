#include "Content/Moject/MojectTemplates.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"

namespace Content::Moject {

namespace {

// The pictures stand about 30 % above their pivot, so the tappable box is raised with them.
void BuildItem(Engine::SceneObject& root, Engine::Vector2 box, Engine::Vector2 offset, float iconScale) {
    root.SetLayer(Engine::Layers::NameToLayer("TapMoject"));
    auto* collider = root.AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(box);
    collider->SetOffset(offset);
    root.AddComponent<Kelvo::TapCollider2DEvent>();
    root.AddComponent<Engine::Animator>();

    Engine::SceneObject* parent = &root;
    if (iconScale != 1.f) {
        // The squash feedback ends at scale 1 on the picture, so a bigger picture is scaled above it.
        parent = Engine::SceneObject::Create("Body", &root);
        parent->GetTransform()->SetLocalScale({iconScale, iconScale, 1});
    }
    auto* icon = Engine::SceneObject::Create(kIconName, parent);
    icon->SetLayer(root.Layer());
    icon->AddComponent<Engine::SpriteRenderer>()->SetSortingLayerID(Engine::SortingLayer::Goods);
}

} // namespace

void RegisterMojectTemplates() {
    Engine::Templates::Register(kMoj, [](Engine::SceneObject& o) {
        BuildItem(o, {1.0f, 0.9f}, {0, 0.2f}, 1.f);
    });
    Engine::Templates::Register(kMojFour, [](Engine::SceneObject& o) {
        BuildItem(o, {2.0f, 1.6f}, {0, 0.4f}, 2.f);
    });
    Engine::Templates::Register(kMojEnergy, [](Engine::SceneObject& o) {
        // The glow is made first so that it is the first child; it stands behind the picture's middle.
        Engine::SceneObject* glow = Engine::SceneObject::Create(kGlowName, &o);
        glow->GetTransform()->SetLocalPosition({0, 0.3f, 0});
        glow->GetTransform()->SetLocalScale({1.3f, 1.3f, 1});
        auto* disc = glow->AddComponent<Engine::SpriteRenderer>();
        disc->SetSpriteName(kEnergyGlowSprite);
        disc->SetSortingLayerID(Engine::SortingLayer::Goods);
        disc->SetColor(Engine::Color::White().WithAlpha(0.8f));
        BuildItem(o, {1.0f, 0.9f}, {0, 0.2f}, 1.f);
    });
}

} // namespace Content::Moject
