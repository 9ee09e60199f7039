#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"

namespace Engine {
class SceneObject;
}

namespace Kelvo {

class UIDialog;

// The root component of a scene: runs the scene's start-up hook once, hands the back key to the
// showing dialogs from the top down, restarts layout work when the screen size changes and maps pause
// and focus changes to hooks.
class Activity : public Engine::Behaviour {
public:
    // The dialog layer: every dialog of the scene is a direct child; the last child is drawn on top.
    Engine::Ref<Engine::SceneObject> DlgMgr;
    // Screen size in pixels last seen.
    Engine::Vector2Int resolution;

    virtual void OnCreate() {}
    virtual void CatchBackPressed();
    // Reached when no showing dialog took the back key: the menu sound and the current toast goes.
    virtual void OnBackPressed(bool sound);
    virtual void OnAppPause() {}
    virtual void OnAppResume() {}
    virtual void OnAppFocus() {}
    virtual void OnAppUnFocus() {}
    // Started once per screen-size change, in the first frame that sees the new size.
    virtual Engine::Routine OnOrientationChange();

    // Parents a dialog under the dialog layer as UIDialog::OnCreate does.
    void AddDlg(UIDialog* dlg);

protected:
    Activity() = default;

    // A subclass with its own start step replaces this one and gets no OnCreate call.
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
};

} // namespace Kelvo
