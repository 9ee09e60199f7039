#include "Scripts/Dialog/LoadingDlg.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Text.h"

#include <cmath>

namespace Tidewold {

void LoadingDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    // The dimmed background is the tap mask: a tap on it closes nothing.
    canceledOnOutside = false;
}

LoadingDlg* LoadingDlg::SetData(const std::string& tipTxt, int timeoutSec) {
    if (Engine::Text* tip = lblTip.Get()) {
        tip->SetText(tipTxt);
        tip->GetObject()->SetActive(!tipTxt.empty());
    }
    m_Remain = static_cast<float>(timeoutSec);
    m_TimedOut = false;
    return this;
}

void LoadingDlg::Update() {
    // Unscaled: the wait is for the store or the network, which do not stop with the game.
    const float dt = Engine::Time::UnscaledDeltaTime();
    if (Engine::Transform* s = spinner.Get()) {
        m_Angle = std::fmod(m_Angle - SpinSpeed * dt, 360.f);
        s->SetLocalRotationZ(m_Angle);
    }
    if (m_TimedOut || !IsShowing()) return;
    m_Remain -= dt;
    if (m_Remain > 0) return;
    m_TimedOut = true;
    Dismiss();
}

void LoadingDlg::OnAnimExit(int complete) {
    UIDialog::OnAnimExit(complete);
    // Each use has its own copy: once closed it is not needed again.
    if (complete == 1 && !IsShowing()) Engine::Destroy(GetObject());
}

} // namespace Tidewold
