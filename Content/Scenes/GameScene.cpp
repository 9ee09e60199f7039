/*
 * Builds the whole game scene in code: cameras, services, object pools, game managers, tip layers,
 * the board and finally the HUD. Build runs the steps in order and passes on what later ones need,
 * above all the two cameras and the activity. The map camera draws the world and the HUD camera
 * draws the UI layer, so an object's layer decides which of them shows it.
 * GameScenePooledTemplates lists the templates the pools hold, by the names their builders are
 * registered under.
 */
#include "Content/Scenes/GameScene.h"

#include "Content/Game/FuncTipTemplates.h"
#include "Content/Moject/MojectAnims.h"
#include "Content/Scenes/GameHud.h"
#include "Content/Scenes/DragTargeting.h"
#include "Design/DataAsset/ResDesign.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/Bridge/KelvoBridge.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Runtime/RichText/TextEmojiMgr.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Active/AtvBalloonMgr.h"
#include "Scripts/Active/AtvBuffMgr.h"
#include "Scripts/Active/AtvPkgMgr.h"
#include "Scripts/Active/AtvTargetMgr.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/Game/EMgrConvert.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/GWoldGameFlow.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/TrailMgr.h"
#include "Scripts/Game/Interact/InteractMgr.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/NpcMade/GWoldNpcMade.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Game/Touch/GMapBG.h"
#include "Scripts/Game/Touch/GTouchZoom.h"
#include "Scripts/Pools/MonoR.h"
#include "Scripts/Pools/ResEMerge.h"
#include "Scripts/Purchase/Purchase.h"
#include "Scripts/Quest/GWoldGuide.h"
#include "Scripts/Quest/GWoldQuest.h"
#include "Scripts/Scene/SceneMajor.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;

// The sea picture of the sample design; the board sets the one its design names when it builds.
constexpr const char* kMapBGSprite = "MapBG";
// Beyond the sea picture: the darker end of its gradient.
const Engine::Color kSeaDeep = Engine::Color::FromBytes(0x1f, 0x6f, 0xa8);

// Gives the transform and not the object, because the board's fields hold transforms.
Engine::Transform* Child(const char* name, SceneObject* parent) {
    return SceneObject::Create(name, parent)->GetTransform();
}

// This is the only camera marked as main. It sees every layer except UI, which keeps HUD graphics
// from being drawn a second time in the world view.
Engine::Camera* MapCamera() {
    auto* o = SceneObject::Create("Main Camera");
    o->GetTransform()->SetLocalPosition({0, 0, kMapCameraZ});
    auto* cam = o->AddComponent<Engine::Camera>();
    cam->IsMainCamera = true;
    cam->Orthographic = true;
    cam->OrthographicSize = kMapCameraSize;
    cam->BackgroundColor = kSeaDeep;
    // The HUD has a camera of its own.
    cam->CullingMask = Engine::Layers::Everything & ~Engine::Layers::Mask(Engine::Layers::UI);
    // Touches on the board's 2D colliders, such as the sea's, are found through this raycaster.
    o->AddComponent<Engine::Physics2DRaycaster>();
    o->AddComponent<Tidewold::GWoldCamera>();
    return cam;
}

// The counterpart of the map camera: its mask holds just the UI layer, so the two masks share no
// layer. A HUD object left on another layer would be drawn by the map camera instead.
Engine::Camera* HudCamera() {
    auto* o = SceneObject::Create("UI Camera");
    o->SetLayer(Engine::Layers::UI);
    o->GetTransform()->SetLocalPosition({0, 0, kMapCameraZ});
    auto* cam = o->AddComponent<Engine::Camera>();
    cam->Orthographic = true;
    // The orthographic size is half the visible height: 1280 / 100 = 12.8 units, and half of that
    // is 6.4.
    cam->OrthographicSize = 6.4f; // 1280 px at 100 px per unit
    // A higher depth draws later, which puts the HUD over the map.
    cam->Depth = 1;
    cam->CullingMask = Engine::Layers::Mask(Engine::Layers::UI);
    return cam;
}

// Makes the three parents for tips and hands them to GWoldTran. The world canvas lies among the
// items and moves with the map, the plain object takes tips that are no UI graphics, and the top
// canvas is fixed to the screen. No raycaster is added to them; tips made with TipCanvas bring
// their own.
void Tips(Engine::Camera* mapCamera, Engine::Camera* hudCamera) {
    auto* root = SceneObject::Create("GWoldTran");
    auto* tran = root->AddComponent<Tidewold::GWoldTran>();

    auto* world = SceneObject::Create<Engine::RectTransform>("TipCanvasWorld", root);
    auto* worldCanvas = world->AddComponent<Engine::Canvas>();
    worldCanvas->RenderMode = Engine::CanvasRenderMode::WorldSpace;
    worldCanvas->WorldCamera = mapCamera;
    worldCanvas->SetSortingLayerID(Engine::SortingLayer::Goods);
    tran->TipCanvasWorld = world;

    tran->TipWorldWorld = SceneObject::Create("TipWorldWorld", root);

    auto* top = SceneObject::Create<Engine::RectTransform>("TipCvsTop", root);
    // The top canvas belongs to the HUD camera, so it needs the UI layer, while the world canvas
    // keeps the default layer for the map camera.
    top->SetLayer(Engine::Layers::UI);
    auto* topCanvas = top->AddComponent<Engine::Canvas>();
    topCanvas->RenderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    topCanvas->WorldCamera = hudCamera;
    topCanvas->SetSortingLayerID(Engine::SortingLayer::UI);
    auto* scaler = top->AddComponent<Engine::CanvasScaler>();
    scaler->UiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    tran->TipCvsTop = top;
}

// The board's contents hang under "Map" in a holder for each kind, while the sea is a root object
// of its own. Sizing or moving the sea therefore leaves the board's holders alone.
void Board() {
    auto* map = SceneObject::Create("Map");
    auto* board = map->AddComponent<Tidewold::GMapMap>();
    board->TranGrid = Child("TranGrid", map);
    board->TranMoj = Child("TranMoj", map);
    board->TranFog = Child("TranFog", map);
    board->TranLock = Child("TranLock", map);
    board->TranVFx = Child("TranVFx", map);

    // The sea: takes every touch that no item or cloud takes. The board sizes picture and collider
    // to the design's map when it builds.
    auto* bg = SceneObject::Create("MapBG");
    auto* sea = bg->AddComponent<Engine::SpriteRenderer>();
    sea->SetSpriteName(kMapBGSprite);
    sea->SetSortingLayerID(Engine::SortingLayer::Default);
    sea->SetSortingOrder(kMapBGOrder);
    auto* collider = bg->AddComponent<Engine::BoxCollider2D>();
    // If the sprite is not there, the collider keeps its default size until the board sets it.
    if (const auto& sprite = sea->GetSprite()) collider->SetSize(sprite->WorldSize());
    bg->AddComponent<Kelvo::TapCollider2DEvent>();
    bg->AddComponent<Tidewold::GMapBG>();
    // The grid gets the sea's renderer, which is how it reaches the picture it has to fit to the
    // map.
    bg->AddComponent<Tidewold::GMapGrid>()->TranMapBG = sea;
}

// The cameras come first because the tips and the HUD take them as arguments. The HUD comes last
// because it writes to the activity and adds the dialog registry to the activity's object.
void Build(Engine::Scene&) {
    Engine::Camera* mapCamera = MapCamera();
    Engine::Camera* hudCamera = HudCamera();

    // The host bridge comes from the title scene; a game scene started on its own has one too.
    SceneObject::Create("KelvoBridge")->AddComponent<Kelvo::KelvoBridge>();
    // The store can confirm a purchase at any time the game scene runs; its grants wait for the board.
    SceneObject::Create("Purchase")->AddComponent<Tidewold::Purchase>();
    auto* app = SceneObject::Create("GameApp");
    app->AddComponent<Kelvo::GameApp>();
    // The second tick of the board's count-downs: job timers, their tips and the hire countdown.
    app->AddComponent<Kelvo::DateSys>();
    app->AddComponent<Kelvo::TextEmojiMgr>();
    // The board's pick-up, put-down and merge sounds.
    app->AddComponent<Kelvo::SoundMgr>();

    // The pools get names only; what a name builds is decided by the templates registered for it.
    auto* pools = SceneObject::Create("MonoPoolMgr")->AddComponent<Kelvo::MonoPoolMgr>();
    for (const char* name : GameScenePooledTemplates())
        pools->templateList.emplace_back(name);

    SceneObject::Create("ResDesign")->AddComponent<Tidewold::ResDesign>();
    // The component is filled in the same statement that makes it, so the merge resources are in
    // place before the managers below are added.
    Moject::FillResEMerge(*SceneObject::Create("ResEMerge")->AddComponent<Tidewold::ResEMerge>());

    // The managers of the game's rules share this one object, so each can be found from any other
    // as a sibling component.
    auto* game = SceneObject::Create("Game");
    game->AddComponent<Tidewold::GWoldGameSortOrder>();
    game->AddComponent<Tidewold::GWoldGame>();
    game->AddComponent<Tidewold::GWoldGuide>();
    game->AddComponent<Tidewold::GWoldGameMatch>();
    game->AddComponent<Tidewold::GWoldGameFlow>();
    game->AddComponent<Tidewold::InteractMgr>();
    game->AddComponent<Tidewold::EMgrConvert>();
    game->AddComponent<Tidewold::GWoldQuest>();
    // The function tips are placed as soon as their manager exists, through the reference passed
    // here.
    Game::PlaceFuncTips(*game->AddComponent<Tidewold::GWoldFuncTip>());
    game->AddComponent<Tidewold::GWoldNpcMade>();
    game->AddComponent<Tidewold::GTouchZoom>();

    // The tip parents are made before the board, so they exist by the time items need somewhere to
    // hang their tips.
    Tips(mapCamera, hudCamera);

    auto* active = SceneObject::Create("Active");
    active->AddComponent<Tidewold::AtvBalloonMgr>();
    active->AddComponent<Tidewold::AtvBuffMgr>();
    active->AddComponent<Tidewold::AtvPkgMgr>();
    active->AddComponent<Tidewold::AtvTargetMgr>();

    Board();
    // The drag layer is made of root objects and takes nothing from the board here; it is only
    // built after it.
    BuildDragTargeting();
    // Thrown items' trails hang under it.
    SceneObject::Create("TrailMgr")->AddComponent<Tidewold::TrailMgr>();

    SceneObject::Create("MonoArchive")->AddComponent<Tidewold::MonoArchive>();
    SceneObject::Create("SceneMajor")->AddComponent<Tidewold::SceneMajor>();

    auto* act = SceneObject::Create("GWoldAct");
    auto* music = act->AddComponent<Engine::AudioSource>();
    // The source loops, so music given to it goes on until it is stopped or changed.
    music->SetLoop(true);
    auto* activity = act->AddComponent<Tidewold::GWoldAct>();
    activity->auMain = music;
    // The activity needs its camera and its music source set before it is passed on to the HUD.
    activity->CamUI = hudCamera;
    // The magnet manager is the HUD's magnet widget.
    BuildGameHud(hudCamera, activity);
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference and the name pointers in it.
const std::vector<const char*>& GameScenePooledTemplates() {
    using Tidewold::MonoR;
    // A tip or tile that is to come from the pools must be named here and also have a registered
    // builder. The order of the names does not follow any grouping, so a new one can go at the
    // end.
    static const std::vector<const char*> names = {
        MonoR::MapTile,      MonoR::TileFix,          MonoR::MapFog,      MonoR::TileHome,
        MonoR::GTipHomeTips, MonoR::Airship,          MonoR::Lantern,     MonoR::LanternAward,
        MonoR::Lanborn,      MonoR::BalloonMojA,      MonoR::BalloonMojB, MonoR::VFxMerge31,
        MonoR::VFxMerge52,   MonoR::VFxBuildComplete, MonoR::Magnet,      MonoR::GoodsMaxMagicVFx,
        MonoR::GoodsMaxCrystalVFx, MonoR::MapLocked, MonoR::MapLockedEP, MonoR::GTipArrow,
        MonoR::MapLockedIslet,
        MonoR::MojTrail,     MonoR::GTipTimerWorker, MonoR::GTipGACountMap, MonoR::GTipHoverRwd,
        MonoR::GTipGnomeProgress, MonoR::GTipGnomeTime,
        MonoR::GTipRwdUI,    MonoR::GTipHomeGA,       MonoR::GTipRwdGame,
    };
    return names;
}

// Only hands Build over as the scene's builder; no object is made until the scene manager calls
// it. The index is the caller's choice and should be one no other scene uses.
void RegisterGameScene(int index) {
    Engine::SceneManager::Register(index, kGameSceneName, Build);
}

} // namespace Content::Scenes
