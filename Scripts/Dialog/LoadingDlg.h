#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

#include <string>

namespace Engine {
class Text;
class Transform;
} // namespace Engine

namespace Tidewold {

// The busy dialog: a dimmed screen with a turning spinner that takes every tap while something
// runs in the background. Made fresh for each use (UIDlgMgr::InstDlg), it dismisses itself after
// the seconds it was given and is destroyed once closed.
class LoadingDlg : public Kelvo::UIDialog {
public:
    // Degrees per second of the spinner.
    static constexpr float SpinSpeed = 360.f;

    Engine::Ref<Engine::Text> lblTip;
    Engine::Ref<Engine::Transform> spinner;

    // The tip under the spinner ("" for none) and the whole seconds until it dismisses itself,
    // counted from when it shows; 0 or less closes it at its first frame.
    LoadingDlg* SetData(const std::string& tipTxt, int timeoutSec);

    void OnCreate(Kelvo::Activity* context) override;
    void OnAnimExit(int complete) override;

    // Seconds left before it dismisses itself.
    float Remaining() const { return m_Remain; }

protected:
    void Update() override;

private:
    float m_Remain = 0;
    float m_Angle = 0;
    bool m_TimedOut = false;
};

} // namespace Tidewold
