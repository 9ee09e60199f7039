/*
 * Builds the board items' animator controllers in code and hands them, with badge sprites and a
 * material, to a scene's art holder. The clips animate scale alone, and some carry events that
 * name hooks on the item. The controllers are made on the first fill and reused by later ones, so
 * they must hold nothing that belongs to a single item or scene.
 */
#include "Content/Moject/MojectAnims.h"

#include "Engine/Anim/AnimationClip.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Scripts/Pools/ResEMerge.h"

#include <memory>
#include <string>
#include <vector>

namespace Content::Moject {

namespace {

using Clip = std::shared_ptr<Engine::AnimationClip>;
using Controller = std::shared_ptr<const Engine::AnimatorController>;
using Keys = std::vector<Engine::AnimKey<Engine::Vector3>>;

constexpr const char* kIdle = "Idle";

Engine::Vector3 Uniform(float s) {
    return {s, s, 1};
}

// A clip, then an empty state that leaves the item's scale alone.
Controller OneShot(const std::string& name, const Clip& clip) {
    auto c = Engine::AnimatorController::Create(name);
    c->State(name, clip, false, kIdle).State(kIdle, Engine::AnimationClip::Create(kIdle));
    return c;
}

Controller GenZoom() {
    auto clip = Engine::AnimationClip::Create("GsGenZoom", kGenZoomTime);
    // Grows from nothing to 1.15 at 0.23 s, then settles at 1. The end hook shares the last key's
    // time, so it comes when the item has its final size.
    clip->Scale(Keys{{0, Uniform(0)}, {0.23f, Uniform(1.15f)}, {kGenZoomTime, Uniform(1)}})
        .Event(0, "OnAnimGenBegin")
        .Event(kGenZoomTime, "OnAnimGenOver");
    return OneShot("GsGenZoom", clip);
}

// Carries the same pair of hooks as the zoom but shows no growth, so an item that simply appears
// still gets its begin and over calls. Both keys write 1, which also replaces a scale of 0 held by
// the vanish clip.
Controller GenStay() {
    auto clip = Engine::AnimationClip::Create("GsGenStay", kGenStayTime);
    clip->Scale(Keys{{0, Uniform(1)}, {kGenStayTime, Uniform(1)}})
        .Event(0, "OnAnimGenBegin")
        .Event(kGenStayTime, "OnAnimGenOver");
    return OneShot("GsGenStay", clip);
}

Controller Zoom() {
    auto clip = Engine::AnimationClip::Create("Zoom", 0.3f);
    clip->Scale(Keys{{0, Uniform(1)}, {0.15f, Uniform(1.2f)}, {0.3f, Uniform(1)}});
    return OneShot("Zoom", clip);
}

Controller Product() {
    auto clip = Engine::AnimationClip::Create("Product", 0.4f);
    clip->Scale(Keys{{0, Uniform(1)}, {0.15f, Uniform(1.3f)}, {0.3f, Uniform(0.95f)}, {0.4f, Uniform(1)}});
    return OneShot("Product", clip);
}

Controller Vanish() {
    auto clip = Engine::AnimationClip::Create("GsDst", 0.3f);
    clip->Scale(Keys{{0, Uniform(1)}, {0.1f, Uniform(1.1f)}, {0.3f, Uniform(0)}}).Event(0, "OnAnimDsyBegin");
    // The item leaves the board after it: it holds the vanished pose.
    auto c = Engine::AnimatorController::Create("GsDst");
    c->State("GsDst", clip);
    return c;
}

// Idle comes first here, unlike in the one-shots, so the tap waits to be played by name and then
// returns to idle, ready for another. The squash (1.12 by 0.88) and the stretch (0.94 by 1.06)
// keep the area near 1; the second hook falls between them.
Controller GATap() {
    auto tap = Engine::AnimationClip::Create(kGATapTap, 0.3f);
    tap->Scale(
           Keys{{0, Uniform(1)}, {0.08f, {1.12f, 0.88f, 1}}, {0.18f, {0.94f, 1.06f, 1}}, {0.3f, Uniform(1)}})
        .Event(0, "OnAnimGATapBegin")
        .Event(0.15f, "OnAnimGATapFunc");
    auto c = Engine::AnimatorController::Create("GATap");
    c->State(kIdle, Engine::AnimationClip::Create(kIdle)).State(kGATapTap, tap, false, kIdle);
    return c;
}

// Made once: every item of every scene shares them.
struct Controllers {
    Controller genZoom = GenZoom();
    Controller genStay = GenStay();
    Controller zoom = Zoom();
    Controller product = Product();
    Controller vanish = Vanish();
    Controller gaTap = GATap();
};

// A function-local static: built on the first call, just once even if threads race for it.
const Controllers& Shared() {
    static const Controllers all;
    return all;
}

} // namespace

void FillResEMerge(Tidewold::ResEMerge& res) {
    const Controllers& c = Shared();
    res.spBadgeNo = Engine::SpriteLibrary::Get(kBadgeNo);
    res.spBadgeYes = Engine::SpriteLibrary::Get(kBadgeYes);
    res.spBadgeMaking = Engine::SpriteLibrary::Get(kBadgeMaking);
    res.spBadgeFinish = Engine::SpriteLibrary::Get(kBadgeFinish);
    res.spAtvExp = Engine::SpriteLibrary::Get(kAtvExp);
    // No glow material exists: the produced item zooms in its normal look.
    res.matProduct = Engine::Material::Default;
    res.animGATap = c.gaTap;
    res.animZoom = c.zoom;
    res.animProduct = c.product;
    res.animGsGenZoom = c.genZoom;
    res.animGsGenStay = c.genStay;
    res.animGsDst = c.vanish;
}

} // namespace Content::Moject
