/*
 * Assembles a small world-space panel and registers its builder under the pool's MapLockedIslet
 * key. The builder fills the root it is handed: a GIsletLock goes on first, then a scaled canvas
 * holding the pictures and the text. The parts that change at run time are stored in the lock's
 * fields, so the script works through those pointers and not by looking children up by name.
 */
#include "Content/Map/IsletTemplates.h"

#include "Content/Framework/TemplateParts.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/Map/GIsletLock.h"
#include "Scripts/Pools/MonoR.h"

namespace Content::Map {

namespace {

using Framework::Child;
using Framework::Picture;

// At this scale the 136 by 60 plate measures 1.36 by 0.6 world units.
constexpr float kCanvasScale = 0.01f;
constexpr Engine::Vector2 kPlateSize{136, 60};
// Above the cell's centre, so the cell's haze shows below the plate.
constexpr float kRaise = 0.3f;

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);

void BuildMapLockedIslet(Engine::SceneObject& o) {
    auto* lock = o.AddComponent<Tidewold::GIsletLock>();
    Engine::SceneObject* root = Child("Canvas", &o, kPlateSize, {0, 0});
    root->GetTransform()->SetLocalPosition({0, kRaise, 0});
    root->GetTransform()->SetLocalScale({kCanvasScale, kCanvasScale, 1});
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->RenderMode = Engine::CanvasRenderMode::WorldSpace;
    canvas->SetSortingLayerID(Engine::SortingLayer::Goods);
    canvas->SetSortingOrder(Tidewold::GIsletLock::SortOrder);

    Picture("Plate", root, kIsletPlate, kPlateSize, {0, 0});
    lock->icoGoods = Picture("Icon", root, "", {50, 50}, {-38, 0});
    auto* amount = Child("Amount", root, {76, 36}, {24, 9})->AddComponent<Engine::Text>();
    amount->SetFontSize(26);
    amount->SetAlignment(Engine::TextAnchor::MiddleCenter);
    amount->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
    amount->SetColor(kInk);
    amount->RaycastTarget = false;
    lock->lblAmount = amount;
    // Back and fill share one centre; 72 by 14 against 68 by 10 leaves a rim of 2 units on each
    // side.
    Picture("BarBack", root, kIsletBarBack, {72, 14}, {24, -15});
    Engine::Image* bar = Picture("Bar", root, kIsletBar, {68, 10}, {24, -15});
    bar->Type = Engine::Image::ImageType::Filled;
    // Starts empty, so a new panel shows no progress until a fill amount is set through
    // icoProgress.
    bar->SetFillAmount(0);
    lock->icoProgress = bar;
}

} // namespace

void RegisterIsletTemplates() {
    Engine::Templates::Register(Tidewold::MonoR::MapLockedIslet, BuildMapLockedIslet);
}

} // namespace Content::Map
