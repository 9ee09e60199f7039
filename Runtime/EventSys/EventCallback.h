#pragma once
#include "Engine/Core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace Kelvo {

namespace detail {
inline uint64_t NextCallbackId() {
    static uint64_t next = 1;
    return next++;
}
} // namespace detail

// A callback with an identity, so that it can be removed again: a free function is itself, an
// (owner, member function) pair is that pair, any other callable gets a fresh identity that its copies
// share. A member callback of an engine object is skipped once that object is gone: the table lives
// for the whole process, so a listener destroyed without removing itself must not be called.
template <typename... Args> class EventCallback {
public:
    EventCallback(void (*fn)(Args...)) : m_Fn(fn) {
        m_Kind = 1;
        std::memcpy(m_Key.data(), &fn, sizeof(fn));
    }

    template <typename T> EventCallback(T* owner, void (T::*method)(Args...)) {
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            std::shared_ptr<Engine::ObjectAnchor> anchor;
            if (owner) anchor = static_cast<const Engine::Object*>(owner)->Anchor();
            m_Fn = [owner, method, anchor](Args... a) {
                if (anchor && anchor->Target) (owner->*method)(a...);
            };
        } else {
            m_Fn = [owner, method](Args... a) { (owner->*method)(a...); };
        }
        m_Kind = 2;
        static_assert(sizeof(method) + sizeof(owner) <= sizeof(Key));
        std::memcpy(m_Key.data(), &owner, sizeof(owner));
        std::memcpy(m_Key.data() + sizeof(owner), &method, sizeof(method));
    }

    template <typename F, typename = std::enable_if_t<std::is_invocable_r_v<void, F&, Args...> &&
                                                      !std::is_same_v<std::decay_t<F>, EventCallback>>>
    EventCallback(F fn) : m_Fn(std::move(fn)) {
        m_Kind = 3;
        uint64_t id = detail::NextCallbackId();
        std::memcpy(m_Key.data(), &id, sizeof(id));
    }

    void operator()(Args... args) const { m_Fn(args...); }
    bool operator==(const EventCallback& o) const { return m_Kind == o.m_Kind && m_Key == o.m_Key; }

private:
    using Key = std::array<unsigned char, 4 * sizeof(void*)>;
    std::function<void(Args...)> m_Fn;
    int m_Kind = 0;
    Key m_Key{};
};

} // namespace Kelvo
