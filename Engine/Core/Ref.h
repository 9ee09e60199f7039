#pragma once
#include "Engine/Core/Object.h"

#include <memory>
#include <type_traits>

namespace Engine {

// The weak handle every non-owner keeps. It reads empty once its target has been destroyed, so
// "has been destroyed" is a test on the handle and nothing dangles.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_Ptr(p) {
        if (!p) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            m_Anchor = static_cast<const Object*>(p)->Anchor();
        } else {
            // An interface implemented by a component: its liveness is the component's.
            if (auto* o = dynamic_cast<const Object*>(p)) m_Anchor = o->Anchor();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_Anchor(o.RawAnchor()), m_Ptr(o.RawPtr()) {}

    T* Get() const { return (m_Anchor && m_Anchor->Target) ? m_Ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        m_Anchor.reset();
        m_Ptr = nullptr;
    }

    // Identity comparison: two handles to one target are equal, and so are two empty handles.
    template <typename U> bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // Casts the target; empty when it is not of that type.
    template <typename U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    const std::shared_ptr<ObjectAnchor>& RawAnchor() const { return m_Anchor; }
    T* RawPtr() const { return m_Ptr; }

private:
    std::shared_ptr<ObjectAnchor> m_Anchor;
    T* m_Ptr = nullptr;
};

} // namespace Engine
