/*
 * Moves a dialog between hidden, showing and closing with two facts: the m_IsShowing flag and
 * whether its object is active. Dismiss clears the flag and starts the exit animation; the
 * animation's event comes back by name through OnMessage to OnAnimExit, which hides the object and
 * calls the listener. OnCreate must run before Show or Dismiss for the animator to take part.
 */
#include "Runtime/View/UIDialog.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Runtime/Extend/ExtVantle.h"
#include "Runtime/View/Activity.h"

namespace Kelvo {

UIDialog::UIDialog() : AnimExit(Engine::Animator::StringToHash("AnimExit")) {}

void UIDialog::OnCreate(Activity* context) {
    m_Context = context;
    animator = GetObject()->GetComponent<Engine::Animator>();
    Engine::Button* bg = GetObject()->GetComponent<Engine::Button>();
    // The root's own button wins; the named child is searched only without one.
    if (!bg)
        if (Engine::SceneObject* child = GetObject()->FindChild(kBackground))
            bg = child->GetComponent<Engine::Button>();
    if (bg) bg->OnClick.Add(this, &UIDialog::OnBGClick);
    AttachTo(context);
}

void UIDialog::AttachTo(Activity* context) {
    if (!context || !context->DlgMgr) return;
    ExtVantle::AddActor(context->DlgMgr, this, false);
}

void UIDialog::Show() {
    // Read before the lines below overwrite both facts. Flag off but object active means the exit
    // is still running; a hidden dialog is inactive and gives false.
    bool closing = !m_IsShowing && GetObject()->ActiveSelf();
    m_IsShowing = true;
    GetObject()->SetActive(true);
    GetObject()->SetAsLastSibling();
    if (closing) RestartEnter();
    OnShown();
}

void UIDialog::Dismiss() {
    // Cleared first, since OnAnimExit ignores a dialog whose flag is still set.
    m_IsShowing = false;
    if (Engine::Animator* a = animator.Get())
        a->SetTrigger(AnimExit);
    else
        OnAnimExit(1); // nothing to play: close at once rather than never
}

bool UIDialog::OnBackPressed() {
    Dismiss();
    return true;
}

void UIDialog::OnBGClick() {
    if (canceledOnOutside) Dismiss();
}

void UIDialog::OnAnimExit(int complete) {
    // A dialog shown again during its exit animation stays up.
    if (complete != 1 || m_IsShowing) return;
    GetObject()->SetActive(false);
    // Runs a copy, so the listener may replace or clear OnDismiss while it is running.
    if (auto listener = OnDismiss) Engine::Guard("OnDismiss of " + Name(), listener);
}

UIDialog* UIDialog::SetOnDismissListener(std::function<void()> listener) {
    OnDismiss = std::move(listener);
    return this;
}

bool UIDialog::OnMessage(std::string_view method, const Engine::MessageArg& arg) {
    if (method == "OnAnimExit") {
        OnAnimExit(Engine::MessageInt(arg));
        return true;
    }
    if (method == "OnAnimEnter") {
        OnAnimEnter(Engine::MessageInt(arg));
        return true;
    }
    return false;
}

void UIDialog::RestartEnter() {
    Engine::Animator* a = animator.Get();
    if (!a || !a->Controller()) return;
    // A trigger not yet taken would still start the exit.
    a->ResetTrigger(AnimExit);
    int state = a->Controller()->DefaultState();
    // A negative index means no default state, so nothing is played.
    if (state >= 0) a->Play(a->Controller()->States()[static_cast<size_t>(state)].Hash);
}

} // namespace Kelvo
