#include "Runtime/View/UIDialog.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/View/Activity.h"

namespace Kelvo {

UIDialog::UIDialog() {}

void UIDialog::OnCreate(Activity* context) {
    m_Context = context;
    AttachTo(context);
}

void UIDialog::AttachTo(Activity* context) {
    if (!context || !context->DlgMgr) return;
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->LocalPosition();
    t->SetLocalPosition({0, 0, p.z});
    GetObject()->SetParent(context->DlgMgr.Get(), false);
    t->SetLocalScale(Engine::Vector3::One());
}

void UIDialog::Show() {
    bool closing = !m_IsShowing && GetObject()->ActiveSelf();
    m_IsShowing = true;
    GetObject()->SetActive(true);
    GetObject()->SetAsLastSibling();
    if (closing) RestartEnter();
    OnShown();
}

void UIDialog::Dismiss() {
    m_IsShowing = false;
    OnAnimExit(1);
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

void UIDialog::RestartEnter() {}

} // namespace Kelvo
