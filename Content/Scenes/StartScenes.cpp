/*
 * Registers the builders of the title scene and the loading scene. Both builders make a main
 * camera and pass it to TitleBackdrop, which sets up a screen canvas with the sea and the name
 * plate; small helpers create the child rects, pictures and labels. The load builder wakes the
 * word registry before it makes the label that needs it, lays the bar, glow, label and ring over
 * the backdrop, and at the end hands the moving parts to SceneLoad through its fields.
 */
#include "Content/Scenes/StartScenes.h"

#include "Engine/Core/Layers.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Bridge/KelvoBridge.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/Localize/UITextModify.h"
#include "Scripts/Scene/SceneInit.h"
#include "Scripts/Scene/SceneLoad.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;

// Returns the component, not its object, because the canvas needs it as its WorldCamera. The
// background colour shows wherever nothing is drawn.
Engine::Camera* MainCamera() {
    auto* cam = SceneObject::Create("Main Camera");
    cam->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<Engine::Camera>();
    c->IsMainCamera = true;
    c->BackgroundColor = Engine::Color::FromBytes(0x1f, 0x6f, 0xa8);
    return c;
}

// The scaler resizes the canvas with the screen, so the sizes and positions given to UIChild are
// canvas units, not pixels.
SceneObject* ScreenCanvas(const char* name, Engine::Camera* cam) {
    auto* o = SceneObject::Create<Engine::RectTransform>(name);
    o->SetLayer(Engine::Layers::UI);
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->RenderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->WorldCamera = cam;
    canvas->SetSortingLayerID(Engine::SortingLayer::UI);
    o->AddComponent<Engine::CanvasScaler>()->UiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    return o;
}

// Leaves the anchors at their defaults; a caller that needs others sets them afterwards, as
// Stretch and the glow do.
SceneObject* UIChild(const char* name, SceneObject* parent, Engine::Vector2 size, Engine::Vector2 at) {
    auto* o = SceneObject::Create<Engine::RectTransform>(name, parent);
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return o;
}

// RaycastTarget is off, so a picture that is only decoration doesn't catch pointer input.
Engine::Image* Picture(SceneObject* o, const char* sprite) {
    auto* image = o->AddComponent<Engine::Image>();
    image->SetSpriteName(sprite);
    image->RaycastTarget = false;
    return image;
}

// With the anchors on the parent's opposite corners, the size delta is the difference from the
// parent's size, so zero makes both equal. The anchored position isn't reset: pass {0, 0} to
// UIChild or the rect ends up shifted.
void Stretch(SceneObject* o) {
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
}

Engine::Text* Label(SceneObject* o, int size, Engine::Color color) {
    auto* text = o->AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->RaycastTarget = false;
    return text;
}

// The sea fills the screen, the name sits on a plate in the upper middle.
SceneObject* TitleBackdrop(Engine::Camera* cam) {
    SceneObject* canvas = ScreenCanvas("GUITitle", cam);
    SceneObject* sea = UIChild("Sea", canvas, {0, 0}, {0, 0});
    Stretch(sea);
    Picture(sea, "title_sea");
    SceneObject* plate = UIChild("Plate", canvas, {560, 180}, {0, 220});
    Picture(plate, "title_plate");
    // The label's box leaves 10 units free on every side of the plate: (560 - 540) / 2 and (180 -
    // 160) / 2.
    Label(UIChild("Name", plate, {540, 160}, {0, 0}), 96, Engine::Color::FromBytes(0x1f, 0x5f, 0x8a))
        ->SetText("Tidewold");
    return canvas;
}

} // namespace

void RegisterInitScene(int index) {
    // The lambda captures nothing, so each start of the scene builds its own fresh objects.
    Engine::SceneManager::Register(index, "Init", [](Engine::Scene&) {
        Engine::Camera* cam = MainCamera();
        TitleBackdrop(cam);
        // The host bridge lives from the first scene on; a copy made by a later start removes itself.
        SceneObject::Create("KelvoBridge")->AddComponent<Kelvo::KelvoBridge>();
        SceneObject::Create("SceneInit")->AddComponent<Tidewold::SceneInit>();
    });
}

void RegisterLoadScene(int index) {
    Engine::SceneManager::Register(index, "Load", [](Engine::Scene&) {
        Engine::Camera* cam = MainCamera();
        {
            // The word tables are read when the registry wakes.
            Engine::BuildScope scope;
            // Inside the scope the component doesn't wake yet, which leaves time to fill in the
            // table names below. The scope has to close before showWord runs, since that looks for
            // the live registry.
            auto* words = SceneObject::Create("MonoLocalize")->AddComponent<Kelvo::MonoLocalize>();
            for (const char* table : Kelvo::LocalR::Table::All)
                words->_localizedStringTable.emplace_back(table);
        }
        SceneObject* canvas = TitleBackdrop(cam);

        // The bar is laid out in its own units, BarWidth wide, and scaled down to the screen.
        constexpr float kScale = 0.34f;
        constexpr float kHeight = 68.f;
        SceneObject* bar = UIChild("Bar", canvas, {Tidewold::SceneLoad::BarWidth, kHeight}, {0, -380});
        // Children inherit the scale: the bar's height of 68 shows as about 23 canvas units, and
        // the glow's 204 as about 69.
        bar->GetTransform()->SetLocalScale({kScale, kScale, 1});
        Picture(bar, "load_bar_back");
        SceneObject* fillObj = UIChild("Fill", bar, {0, 0}, {0, 0});
        Stretch(fillObj);
        Engine::Image* fill = Picture(fillObj, "load_bar");
        // A filled image shows only the share given by its fill amount, so progress never has to
        // resize the rect.
        fill->Type = Engine::Image::ImageType::Filled;
        fill->Method = Engine::Image::FillMethod::Horizontal;
        fill->SetFillAmount(0);

        // The glow hangs from the bar's left edge and rides out to its front.
        SceneObject* glow = UIChild("Light", bar, {kHeight * 3, kHeight * 3}, {0, 0});
        auto* glowRect = glow->GetTransformAs<Engine::RectTransform>();
        // With both anchors on the middle of the left edge, an anchored x of 0 is the bar's start
        // and an x of BarWidth its end, in the bar's own unscaled units.
        glowRect->SetAnchorMin({0, 0.5f});
        glowRect->SetAnchorMax({0, 0.5f});
        Picture(glow, "load_glow");

        SceneObject* tip = UIChild("Tip", canvas, {640, 60}, {0, -320});
        Engine::Text* text = Label(tip, 40, Engine::Color::White());
        auto* modify = tip->AddComponent<Kelvo::UITextModify>();
        // The captured text sits on the same object as the modifier that holds this callback.
        modify->m_UpdateString.Add(text, [text](const std::string& s) { text->SetText(s); });
        // Set before the first showWord, so the word never appears without its suffix.
        modify->TermSuffix = "... 0%";
        // The words arrive once the selected language is known, and again when it changes.
        // Each table raises the change as it arrives; the word waits for its own table.
        auto showWord = [modify] {
            Kelvo::MonoLocalize* words = Kelvo::MonoLocalize::Ins.Get();
            if (!words || !words->_stringTables.Find(Kelvo::LocalR::Table::Word)) return;
            modify->SetText(Kelvo::MonoLocalize::WordByTableKey(Kelvo::LocalR::Table::Word, "Loading"));
        };
        // Called once by hand, because a table that arrived before the subscription below raises
        // no change for it.
        showWord();
        Kelvo::MonoLocalize::WordsChanged.Add(modify, showWord);

        SceneObject* busy = UIChild("Loading", canvas, {120, 120}, {0, -480});
        Picture(busy, "vfx_ring");
        busy->SetActive(false);

        // The fields are set only after AddComponent returns, so code of SceneLoad that runs
        // during that call can't use them yet.
        auto* act = SceneObject::Create("SceneLoad")->AddComponent<Tidewold::SceneLoad>();
        act->imgProgress = fill;
        act->tipProgress = modify;
        act->tipLight = glowRect;
        act->m_Loading = busy;
    });
}

} // namespace Content::Scenes
