/*
 * Drives a scene from its root: Update polls the back key and the screen size, and the engine's
 * pause and focus calls are split into separate hooks. The back key goes to the dialogs first and
 * reaches the activity's own OnBackPressed only if none of them takes it.
 */
#include "Runtime/View/Activity.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Input/Input.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Runtime/Toast/ToastMgr.h"
#include "Runtime/View/UIDialog.h"

namespace Kelvo {

void Activity::Start() {
    // Taken before the first comparison in Update, so the starting size does not count as a
    // change.
    resolution = {Engine::Screen::Width(), Engine::Screen::Height()};
    OnCreate();
}

void Activity::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) CatchBackPressed();
    Engine::Vector2Int size{Engine::Screen::Width(), Engine::Screen::Height()};
    if (size != resolution) {
        // Stored before the routine starts, so one change starts it once.
        resolution = size;
        StartRoutine(OnOrientationChange());
    }
}

void Activity::CatchBackPressed() {
    if (Engine::SceneObject* layer = DlgMgr.Get()) {
        // Snapshot: a dialog's back handling may reorder or add dialogs.
        std::vector<Engine::Ref<Engine::SceneObject>> children;
        for (Engine::SceneObject* c : layer->Children())
            children.emplace_back(c);
        // Last child first: with children A, B, C the order is C, B, A, and a dialog that returns
        // false passes the key on downwards.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Engine::SceneObject* child = it->Get();
            // An earlier dialog's handler may have destroyed this one.
            if (!child) continue;
            UIDialog* dlg = child->GetComponent<UIDialog>();
            if (dlg && dlg->IsShowing() && dlg->OnBackPressed()) return;
        }
    }
    OnBackPressed(true);
}

void Activity::OnBackPressed(bool sound) {
    (void)sound; // the base plays its sound whatever the caller asks
    if (ResKelvo* res = ResKelvo::Ins.Get()) SoundMgr::SoundPlay2D(res->sMenu, 1, 1);
    ToastMgr::Cancel();
}

Engine::Routine Activity::OnOrientationChange() {
    co_await Engine::NextFrame{};
}

void Activity::AddDlg(UIDialog* dlg) {
    if (dlg) dlg->AttachTo(this);
}

void Activity::OnApplicationPause(bool paused) {
    if (paused)
        OnAppPause();
    else
        OnAppResume();
}

void Activity::OnApplicationFocus(bool focused) {
    if (focused)
        OnAppFocus();
    else
        OnAppUnFocus();
}

} // namespace Kelvo
