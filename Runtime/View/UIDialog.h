#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <functional>

namespace Engine {
class Animator;
}

namespace Kelvo {

class Activity;

// The base of every dialog: created once under the scene's dialog layer, shown on top, dismissed
// through its exit animation (whose last event calls OnAnimExit(1)).
//
// States: hidden (inactive), showing (IsShowing, active), closing (not IsShowing, active while the exit
// animation runs). Show() during closing makes the dialog showing again for good: its enter state is
// restarted and the exit animation's late event is ignored.
class UIDialog : public Engine::Behaviour {
public:
    UIDialog();

    // Template roots are plain transforms, so the dimmed background button sits either on the root or
    // on its direct child of this name.
    static constexpr const char* kBackground = "Background";

    Activity* Context() const { return m_Context.Get(); }
    bool IsShowing() const { return m_IsShowing; }

    // A tap on the dimmed background dismisses the dialog.
    bool canceledOnOutside = false;
    // The dialog's animator, taken from its root object in OnCreate.
    Engine::Ref<Engine::Animator> animator;
    // Animator parameter hash of the trigger "AnimExit".
    int AnimExit = 0;
    // Runs when the exit animation completes.
    std::function<void()> OnDismiss;

    // Subclasses that override OnCreate, OnAnimEnter or OnAnimExit call the base version.
    virtual void OnCreate(Activity* context);
    virtual void OnShown() {}
    virtual void Dismiss();
    // Base: dismisses and takes the key.
    virtual bool OnBackPressed();
    virtual void OnAnimEnter(int complete) { (void)complete; }
    virtual void OnAnimExit(int complete);

    void Show();
    void OnBGClick();
    // One listener; an empty one clears it.
    UIDialog* SetOnDismissListener(std::function<void()> listener);

    // Parents the dialog under the activity's dialog layer: local x and y 0 (z kept), local placement,
    // scale 1.
    void AttachTo(Activity* context);

    // Animation events call OnAnimEnter and OnAnimExit by name.
    bool OnMessage(std::string_view method, const Engine::MessageArg& arg) override;

private:
    void RestartEnter();

    Engine::Ref<Activity> m_Context;
    bool m_IsShowing = false;
};

} // namespace Kelvo
