#pragma once
#include "Engine/Core/Object.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Kelvo {

// An action the bridge keeps until the host answers: a plain function, or one bound to an owner (a
// component) that is skipped once the owner is gone, so a late answer never reaches a destroyed
// object.
template <typename... Args> class BridgeAction {
public:
    using Fn = std::function<void(Args...)>;

    BridgeAction() = default;
    BridgeAction(std::nullptr_t) {}
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                      !std::is_same_v<std::decay_t<F>, BridgeAction>>>
    BridgeAction(F fn) : m_Fn(std::move(fn)) {}
    BridgeAction(const Engine::Object* owner, Fn fn) : m_Fn(std::move(fn)), m_Bound(owner != nullptr) {
        if (owner) m_Owner = owner->Anchor();
    }

    explicit operator bool() const { return static_cast<bool>(m_Fn); }
    // Bound to an owner that has been destroyed since.
    bool OwnerGone() const { return m_Bound && (!m_Owner || !m_Owner->Target); }
    // Runs the action when it is set and its owner (if any) still lives; false when it did not run.
    bool Run(Args... args) const {
        if (!m_Fn || OwnerGone()) return false;
        m_Fn(args...);
        return true;
    }

private:
    Fn m_Fn;
    std::shared_ptr<Engine::ObjectAnchor> m_Owner;
    bool m_Bound = false;
};

} // namespace Kelvo
