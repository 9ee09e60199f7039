#include "Content/Moject/CastleTemplates.h"

#include "Content/Framework/TemplateParts.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Game/Award/GTipRwdWorld.h"
#include "Scripts/Game/Tooltip/GTipHomeGA.h"
#include "Scripts/Pools/MonoR.h"

namespace Content::Moject {

namespace {

using Framework::Child;
using Framework::Picture;
using Tidewold::MonoR;

// Canvas units to world units, as the other tips over items.
constexpr float kCanvasScale = 0.0062f;

Engine::SceneObject* WorldCanvas(Engine::SceneObject& root, Engine::Vector2 size, bool taps) {
    auto* o = Child("Canvas", &root, size, {0, 0});
    o->GetTransform()->SetLocalScale({kCanvasScale, kCanvasScale, 1});
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->RenderMode = Engine::CanvasRenderMode::WorldSpace;
    canvas->SetSortingLayerID(Engine::SortingLayer::Goods);
    canvas->OverrideSorting = true;
    if (taps) o->AddComponent<Engine::GraphicRaycaster>();
    return o;
}

void BuildHomeGA(Engine::SceneObject& o) {
    auto* tip = o.AddComponent<Tidewold::GTipHomeGA>();
    Engine::SceneObject* canvas = WorldCanvas(o, {220, 150}, true);
    tip->m_Canvas = canvas->GetComponent<Engine::Canvas>();
    Picture("Panel", canvas, kHomeGAPanel, {210, 140}, {0, 0});
    auto* energy = Framework::Label<Kelvo::TextEmoji>("Energy", canvas, {190, 50}, {0, 34}, 34,
                                                     Engine::Color(0.16f, 0.18f, 0.22f, 1));
    tip->lblEnergy = energy;
    Kelvo::UIButton* button = Framework::SpriteButton("Produce", canvas, kHomeGAButton, {180, 60}, {0, -30});
    button->OnClick.Add(tip, &Tidewold::GTipHomeGA::OnBtnGA);
    Engine::SceneObject* word = Child("Label", button->GetObject(), {170, 54}, {0, 0});
    Framework::Label(word, 28, Engine::Color::White());
    Framework::Word(word, "CastleProduce");
}

void BuildRwdGame(Engine::SceneObject& o) {
    auto* tip = o.AddComponent<Tidewold::GTipRwdWorld>();
    tip->group = o.AddComponent<Engine::CanvasGroup>();
    Engine::SceneObject* canvas = WorldCanvas(o, {200, 70}, false);
    tip->text = Framework::Label("Amount", canvas, {110, 60}, {-30, 0}, 40, Engine::Color::White());
    tip->icon = Picture("Icon", canvas, "", {60, 60}, {56, 0});
}

} // namespace

void RegisterCastleTemplates() {
    Engine::Templates::Register(MonoR::GTipHomeGA, BuildHomeGA);
    Engine::Templates::Register(MonoR::GTipRwdGame, BuildRwdGame);
}

} // namespace Content::Moject
