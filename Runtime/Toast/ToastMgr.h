#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <string>

namespace Kelvo {

class UIToast;

// The toast layer: toasts appear at (0, -280) of it, the newest on top; earlier ones finish on their own.
class ToastMgr : public Engine::Behaviour {
public:
    inline static Engine::Ref<ToastMgr> Ins;
    // The toast shown last (empty once it has gone).
    inline static Engine::Ref<UIToast> current;

    // Shows msg with ResKelvo's toast template.
    static void Show(const std::string& msg);
    // Nothing for an empty message.
    static void Show(const std::string& layout, const std::string& msg);
    // Removes the current toast when it is still there.
    static void Cancel();

protected:
    void Awake() override { Ins = this; }
};

} // namespace Kelvo
