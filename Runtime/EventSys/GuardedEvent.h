/*
 * Wraps each handler in its own guard before handing it to an inner event, so a failure ends that
 * handler and not the raise. Wrapping hides the original callable, so m_Members records owner,
 * method bytes and token for handlers added as member functions. Remove by pair finds the token
 * there, and both removals and Clear must keep the two stores in step.
 */
#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Guard.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace Kelvo {

// An Engine::Event whose handlers are isolated from each other: an exception in one handler is logged
// and the later handlers of that raise still run. Used where one failing subscriber must not silence
// the others (the one-second tick).
template <typename... Args> class GuardedEvent {
public:
    using Fn = std::function<void(Args...)>;

    explicit GuardedEvent(std::string origin) : m_Origin(std::move(origin)) {}

    Engine::EventToken Add(Fn fn) { return m_Inner.Add(Wrap(std::move(fn))); }
    Engine::EventToken Add(const Engine::Object* owner, Fn fn) {
        return m_Inner.Add(owner, Wrap(std::move(fn)));
    }

    template <typename T> Engine::EventToken Add(T* owner, void (T::*method)(Args...)) {
        Fn fn = [owner, method](Args... a) { (owner->*method)(a...); };
        Engine::EventToken token;
        // Only an Engine::Object can be passed on as owner. For other types the handler holds a
        // raw pointer that nothing here tracks, so such an owner must remove itself before it is
        // destroyed.
        if constexpr (std::is_base_of_v<Engine::Object, T>)
            token = m_Inner.Add(static_cast<const Engine::Object*>(owner), Wrap(std::move(fn)));
        else
            token = m_Inner.Add(Wrap(std::move(fn)));
        m_Members.push_back({owner, KeyOf(method), token});
        return token;
    }

    void Remove(Engine::EventToken token) {
        m_Inner.Remove(token);
        // A handler added as a plain callable has no record here, so this erases nothing for it.
        std::erase_if(m_Members, [&](const Member& m) { return m.Token.Id == token.Id; });
    }

    // Removes the last attachment of that (owner, method) pair.
    template <typename T> void Remove(T* owner, void (T::*method)(Args...)) {
        MemberKey key = KeyOf(method);
        // Searches from the back: if a pair was added twice, the first call detaches the second
        // attachment and the next call the first. A pair that was not added changes nothing.
        for (auto it = m_Members.rbegin(); it != m_Members.rend(); ++it) {
            if (it->Owner == static_cast<const void*>(owner) && it->Key == key) {
                m_Inner.Remove(it->Token);
                // std::next(it).base() is the forward iterator to the element that it refers to;
                // it.base() would be one past it.
                m_Members.erase(std::next(it).base());
                return;
            }
        }
    }

    void Raise(Args... args) const { m_Inner.Raise(args...); }
    void operator()(Args... args) const { Raise(args...); }

    explicit operator bool() const { return static_cast<bool>(m_Inner); }
    size_t Count() const { return m_Inner.Count(); }
    void Clear() {
        m_Inner.Clear();
        m_Members.clear();
    }

private:
    using MemberKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Member {
        const void* Owner;
        MemberKey Key;
        Engine::EventToken Token;
    };

    template <typename M> static MemberKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MemberKey));
        // Zeroed first, so that bytes a smaller method pointer leaves unwritten compare equal. Raw
        // bytes let methods of unrelated classes share one key type.
        MemberKey k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    Fn Wrap(Fn fn) const {
        return
            [origin = m_Origin, fn = std::move(fn)](Args... a) { Engine::Guard(origin, [&] { fn(a...); }); };
    }

    std::string m_Origin;
    Engine::Event<Args...> m_Inner;
    std::vector<Member> m_Members;
};

} // namespace Kelvo
