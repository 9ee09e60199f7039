#include "Content/Moject/MojectTemplates.h"

#include "Engine/Anim/AnimationClip.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"
#include "Scripts/Moject/Component/GsEleCastleAnim.h"

#include <memory>
#include <vector>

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

// The castle animation, in the item's units (the picture spans about -0.66 to 1.54 upwards).
constexpr const char* kFlagPole = "FlagPole";
constexpr const char* kSmoke[] = {"Smoke1", "Smoke2"};
// The flag's pole stands on the roof of the middle tower and swings about its foot.
constexpr Engine::Vector3 kFlagFoot{-0.04f, 1.2f, 0};
constexpr float kFlagScale = 0.42f;
constexpr float kFlagSwing = 7.f, kFlagTime = 1.2f;
// Puffs rise from the left tower's roof, drifting left, swelling and fading; the second half a
// cycle behind the first. Left of the middle, so that the bubble above the castle leaves them seen.
constexpr Engine::Vector3 kSmokeFrom{-0.8f, 0.86f, 0}, kSmokeTo{-1.22f, 1.86f, 0};
constexpr float kSmokeTime = 2.4f, kSmokeAlpha = 0.95f;
constexpr float kSmokeSizeFrom = 0.3f, kSmokeSizeTo = 0.75f;
const Engine::Color kSmokeColor = Engine::Color::FromBytes(0xc4, 0xc4, 0xcc);

// A puff u of the way up its rise (0..1): where it is, how big and how visible.
Engine::Vector3 PuffAt(float u) {
    return kSmokeFrom + (kSmokeTo - kSmokeFrom) * u;
}
float PuffSize(float u) {
    return kSmokeSizeFrom + (kSmokeSizeTo - kSmokeSizeFrom) * u;
}
float PuffAlpha(float u) {
    return u < 0.25f ? kSmokeAlpha * u / 0.25f : kSmokeAlpha * (1 - u) / 0.75f;
}

// One puff's tracks over the cycle, `lag` of a cycle behind: the rise restarts where the lag wraps.
void AddPuff(Engine::AnimationClip& clip, const char* path, float lag) {
    std::vector<Engine::AnimKey<Engine::Vector3>> at, size;
    std::vector<Engine::AnimKey<float>> alpha;
    const auto key = [&](float time, float u) {
        at.push_back({time, PuffAt(u)});
        size.push_back({time, {PuffSize(u), PuffSize(u), 1}});
        alpha.push_back({time, PuffAlpha(u)});
    };
    const float wrap = (1 - lag) * kSmokeTime;
    key(0, lag);
    for (float u : {0.25f, 0.5f, 0.75f})
        if (u > lag) key((u - lag) * kSmokeTime, u);
    if (lag > 0) {
        key(wrap, 1);
        key(wrap + 0.001f, 0);
        for (float u : {0.25f, 0.5f, 0.75f})
            if (u < lag) key(wrap + u * kSmokeTime, u);
        key(kSmokeTime, lag);
    } else {
        key(kSmokeTime, 1);
    }
    clip.Position(std::move(at), path).Scale(std::move(size), path).Alpha(std::move(alpha), path);
}

std::shared_ptr<const Engine::AnimatorController> CastleAnimController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        // Both loops fit one clip: the flag swings twice per rise of a puff.
        auto clip = Engine::AnimationClip::Create("CastleFlagSmoke", kSmokeTime);
        std::vector<Engine::AnimKey<float>> swing;
        for (float t = 0; t < kSmokeTime + 1e-4f; t += kFlagTime / 4) {
            const int step = static_cast<int>(t / (kFlagTime / 4) + 0.5f) % 4;
            swing.push_back({t, step == 1 ? kFlagSwing : step == 3 ? -kFlagSwing : 0});
        }
        clip->Rotation(std::move(swing), kFlagPole);
        AddPuff(*clip, kSmoke[0], 0);
        AddPuff(*clip, kSmoke[1], 0.5f);
        auto c = Engine::AnimatorController::Create("CastleAnim");
        c->State("CastleFlagSmoke", clip, true);
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

Engine::SpriteRenderer* Sprite(Engine::SceneObject* o, const char* sprite, int order) {
    auto* r = o->AddComponent<Engine::SpriteRenderer>();
    r->SetSpriteName(sprite);
    r->SetSortingLayerID(Engine::SortingLayer::Goods);
    r->SetSortingOrder(order);
    return r;
}

// After the picture in the tree, so that at the picture's order the animation draws over it.
void BuildCastleAnim(Engine::SceneObject& root) {
    Engine::SceneObject* anim = Engine::SceneObject::Create(kCastleAnimName, &root);
    anim->SetLayer(root.Layer());
    auto* group = anim->AddComponent<Engine::SortingGroup>();
    group->SetSortingLayerID(Engine::SortingLayer::Goods);
    for (const char* name : kSmoke) {
        Engine::SceneObject* puff = Engine::SceneObject::Create(name, anim);
        puff->SetLayer(root.Layer());
        puff->GetTransform()->SetLocalPosition(kSmokeFrom);
        Sprite(puff, kCastleSmokeSprite, 0)->SetColor(kSmokeColor.WithAlpha(0));
    }
    Engine::SceneObject* pole = Engine::SceneObject::Create(kFlagPole, anim);
    pole->SetLayer(root.Layer());
    pole->GetTransform()->SetLocalPosition(kFlagFoot);
    // The emoji's pole foot sits at its lower left: lifted so that the swing turns about it.
    Engine::SceneObject* flag = Engine::SceneObject::Create("Flag", pole);
    flag->SetLayer(root.Layer());
    flag->GetTransform()->SetLocalPosition({0.3f * kFlagScale, 0.3f * kFlagScale, 0});
    flag->GetTransform()->SetLocalScale({kFlagScale, kFlagScale, 1});
    Sprite(flag, kCastleFlagSprite, 1);
    anim->AddComponent<Engine::Animator>()->SetController(CastleAnimController());
    anim->SetActive(false);

    auto* castleAnim = root.AddComponent<Tidewold::GsEleCastleAnim>();
    Engine::SceneObject* icon = root.FindChild("Body") ? root.FindChild("Body")->FindChild(kIconName) : nullptr;
    castleAnim->mCastle = icon ? icon->GetComponent<Engine::SpriteRenderer>() : nullptr;
    castleAnim->mEleAnim = group;
}

} // namespace

void RegisterMojectTemplates() {
    Engine::Templates::Register(kMoj, [](Engine::SceneObject& o) {
        BuildItem(o, {1.0f, 0.9f}, {0, 0.2f}, 1.f);
    });
    Engine::Templates::Register(kMojFour, [](Engine::SceneObject& o) {
        BuildItem(o, {2.0f, 1.6f}, {0, 0.4f}, 2.f);
    });
    Engine::Templates::Register(kMojCastle, [](Engine::SceneObject& o) {
        BuildItem(o, {2.0f, 1.6f}, {0, 0.4f}, 2.f);
        BuildCastleAnim(o);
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
