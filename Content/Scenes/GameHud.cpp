/*
 * Builds everything the game scene draws through the HUD camera, on three screen canvases: the
 * HUD, the dialogs above it and the toasts on top. The HUD's widgets are split between a safe area
 * and the full canvas, and some are linked to each other as they are made, such as the worker icon
 * that goes to the top bar. At the end the dialog registry is added to the activity's object and
 * filled with an inactive copy of each dialog template. The whole build runs in one BuildScope, so
 * components wake after their fields are filled.
 */
#include "Content/Scenes/GameHud.h"

#include "Content/Active/ActiveTemplates.h"
#include "Content/Framework/FrameworkTemplates.h"
#include "Content/GUI/ExitTemplates.h"
#include "Content/GUI/LoadingTemplates.h"
#include "Content/GUI/NpcMadeTemplates.h"
#include "Content/GUI/ProfileTemplates.h"
#include "Content/GUI/ShovelToolTemplates.h"
#include "Content/GUI/TaskTemplates.h"
#include "Content/Market/MarketTemplates.h"
#include "Content/Moject/BoxTemplates.h"
#include "Content/Moject/CastleTemplates.h"
#include "Content/Moject/ReapTemplates.h"
#include "Content/Moject/ShovelTemplates.h"
#include "Content/Moject/TimerDlgTemplates.h"
#include "Content/Moject/WorkerTemplates.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/Toast/ToastMgr.h"
#include "Runtime/UI/UISafeArea.h"
#include "Runtime/View/Activity.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/GUI/GUIGame.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/GUI/GWoldArrow.h"
#include "Scripts/GUI/GWoldLackTip.h"
#include "Scripts/Moject/GWoldWorker.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;

// The UI layer matters here, because the HUD camera draws nothing else and the map camera leaves
// it out. The order alone decides which canvas lies on top: 0 for the HUD, 100 for dialogs and 101
// for toasts.
SceneObject* ScreenCanvas(const char* name, Engine::Camera* hudCamera, int order) {
    auto* o = SceneObject::Create<Engine::RectTransform>(name);
    o->SetLayer(Engine::Layers::UI);
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->RenderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->WorldCamera = hudCamera;
    canvas->SetSortingLayerID(Engine::SortingLayer::UI);
    canvas->SetSortingOrder(order);
    o->AddComponent<Engine::CanvasScaler>()->UiScaleMode =
        Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    o->AddComponent<Engine::GraphicRaycaster>();
    return o;
}

// The anchors go to the parent's opposite corners and the size delta is zero, so the object keeps
// the parent's size even when that changes. It needs an object created with a RectTransform.
void Stretch(SceneObject* o) {
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
}

} // namespace

void BuildGameHud(Engine::Camera* hudCamera, Kelvo::Activity* act) {
    // The registry reads its templates when it wakes.
    Engine::BuildScope scope;
    auto* words = SceneObject::Create("MonoLocalize")->AddComponent<Kelvo::MonoLocalize>();
    // Every table name has to be in the list before the component wakes, which the scope above
    // makes sure of.
    for (const char* table : Kelvo::LocalR::Table::All)
        words->_localizedStringTable.emplace_back(table);

    SceneObject* hud = ScreenCanvas("GUIGame", hudCamera, kHudOrder);
    // The top bar stays clear of notches and system bars.
    auto* safe = SceneObject::Create<Engine::RectTransform>("SafeArea", hud);
    Stretch(safe);
    safe->AddComponent<Kelvo::UISafeArea>();
    // The bar is kept because its worker icon is made only later, by BuildWorkers.
    Tidewold::GUIProfile* bar = GUI::BuildTopBar(safe);
    Active::BuildMagnetWidget(hud);
    // Collected products fly to it.
    GUI::BuildNpcMadeButton(safe);
    hud->AddComponent<Tidewold::GWoldArrow>();
    // The counter under the top bar; the avatars wait under the pool.
    bar->icoWorker = Moject::BuildWorkers(safe, *hud->AddComponent<Tidewold::GWoldWorker>());
    // Flying copies (a recycled worker's icon) go over the whole HUD.
    auto* other = SceneObject::Create<Engine::RectTransform>("TransOther", hud);
    // Later siblings draw over earlier ones, so this layer has to follow the safe area. The shovel
    // tool is made after it but goes under the safe area, and so stays below the flying copies.
    Stretch(other);
    hud->AddComponent<Tidewold::GUIGame>()->TransOther = other->GetTransformAs<Engine::RectTransform>();
    // Beside the worker counter, from level 8.
    GUI::BuildShovelTool(safe);
    hud->AddComponent<Tidewold::GWoldLackTip>();

    SceneObject* dialogs = ScreenCanvas("DlgCanvas", hudCamera, kDialogOrder);
    auto* layer = SceneObject::Create<Engine::RectTransform>("DlgMgr", dialogs);
    Stretch(layer);
    // The activity must know the layer, since dialogs are shown under it and not under the
    // inactive templates.
    act->DlgMgr = layer;

    // Toasts show above the dialogs.
    SceneObject* toasts = ScreenCanvas("ToastCanvas", hudCamera, kDialogOrder + 1);
    auto* toastLayer = SceneObject::Create<Engine::RectTransform>("ToastLayer", toasts);
    Stretch(toastLayer);
    toastLayer->AddComponent<Kelvo::ToastMgr>();
    // Only the toast template's name is stored here; the toasts themselves go to the layer above.
    SceneObject::Create("ResKelvo")->AddComponent<Kelvo::ResKelvo>()->layToast = Framework::kToast;

    // The registry sits beside the activity; its templates wait inactive.
    auto* registry = act->GetObject()->AddComponent<Kelvo::UIDlgMgr>();
    // The templates hang under a plain object outside any canvas, so they take no part in the
    // HUD's layout or drawing.
    SceneObject* templates = SceneObject::Create("DlgTemplates");
    for (const char* name : {Market::kMktMagnetDlg, Market::kMktWorkerDlg, GUI::kExitTipDlg,
                             GUI::kLvlUpgradeDlg, GUI::kTaskCompleteDlg, GUI::kLoadingDlg, Moject::kReapTipDlg,
                             Moject::kGBuildTimerDlg, Moject::kShovelSureDlg, Moject::kShovelHowDlg,
                             Moject::kBoxOpenDlg, GUI::kNpcMadeDlg, Moject::kCastleGADlg, Moject::kCastleTipDlg,
                             Moject::kCastleSpeedDlg}) {
        SceneObject* t = Engine::Instantiate(name, templates);
        // A name that gives no object is passed over, and the registry simply lacks that dialog. A
        // new dialog therefore needs its builder registered before this runs, as well as its name
        // in the list.
        if (!t) continue;
        // The copy is switched off before the build scope ends, so a template's scripts do not
        // start as if the dialog were showing.
        t->SetActive(false);
        registry->dialogs.emplace_back(t);
    }
}

} // namespace Content::Scenes
