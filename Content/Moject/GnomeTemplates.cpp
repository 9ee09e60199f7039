/*
 * Builds two world-space tips for the gnome on the same tip component: a bare progress bar, and a
 * bar with the time as text. Both put a small canvas under the root, lay the dark capsule on it
 * first and the other parts after it, then store those parts in the component's fields.
 */
#include "Content/Moject/GnomeTemplates.h"

#include "Content/Framework/TemplateParts.h"
#include "Content/Moject/TipTemplates.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/Tooltip/GTipGnomeTime.h"
#include "Scripts/Pools/MonoR.h"

namespace Content::Moject {

namespace {

using Framework::Child;
using Framework::Picture;

// A world-space canvas without a raycaster: taps go through the tips to the gnome.
Engine::SceneObject* TipCanvas(Engine::SceneObject& root, Engine::Vector2 size) {
    Engine::SceneObject* o = Child("Canvas", &root, size, {0, 0});
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->RenderMode = Engine::CanvasRenderMode::WorldSpace;
    canvas->SetSortingLayerID(Engine::SortingLayer::Goods);
    return o;
}

// The Filled type lets a fill fraction cut the bar short without resizing or squeezing its
// picture.
Engine::Image* Bar(Engine::SceneObject* canvas, Engine::Vector2 size, Engine::Vector2 at) {
    Engine::Image* bar = Picture("Bar", canvas, kCountMapNormal, size, at);
    bar->Type = Engine::Image::ImageType::Filled;
    return bar;
}

// Just the bar is assigned: this variant has no text, so the component's timer stays as
// constructed.
void BuildProgress(Engine::SceneObject& o) {
    auto* tip = o.AddComponent<Tidewold::GTipGnomeTime>();
    Engine::SceneObject* canvas = TipCanvas(o, {96, 24});
    Picture("Back", canvas, kTimerCapsule, {96, 24}, {0, 0});
    tip->progress = Bar(canvas, {88, 15}, {0, 0});
}

void BuildTime(Engine::SceneObject& o) {
    auto* tip = o.AddComponent<Tidewold::GTipGnomeTime>();
    Engine::SceneObject* canvas = TipCanvas(o, {112, 44});
    Picture("Back", canvas, kTimerCapsule, {112, 44}, {0, 0});
    // The text spans -12 to 20 in height and the bar -17.5 to -12.5, so they stay apart inside the
    // 44 high capsule (-22 to 22).
    tip->timer = Framework::Label<Engine::Text>("Time", canvas, {104, 32}, {0, 4}, 27, Engine::Color::White());
    tip->progress = Bar(canvas, {96, 5}, {0, -15});
}

} // namespace

void RegisterGnomeTemplates() {
    Engine::Templates::Register(Tidewold::MonoR::GTipGnomeProgress, BuildProgress);
    Engine::Templates::Register(Tidewold::MonoR::GTipGnomeTime, BuildTime);
}

} // namespace Content::Moject
