#pragma once
#include "Engine/Core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

struct EventToken {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

namespace detail {
inline uint64_t NextEventHandlerId() {
    static uint64_t next = 1;
    return next++;
}
} // namespace detail

// What a raise does with a handler removed while the raise runs.
enum class EventRemoval {
    SkipRemoved, // the handler does not run any more (the engine's rule)
    RunSnapshot, // the raise runs the list as it was when it started
};

// A list of handlers run in the order added. Handlers are removed by the token Add returned, or by
// (owner, member function): attaching one pair twice runs it twice, detaching removes the last matching
// one. A raise works on a snapshot (handlers added during it wait for the next raise) and skips handlers
// whose owner has been destroyed. An exception in a handler stops the rest and reaches the raiser.
template <typename... Args> class Event {
public:
    using Fn = std::function<void(Args...)>;

    explicit Event(EventRemoval removal = EventRemoval::SkipRemoved) : m_Removal(removal) {}

    EventToken Add(Fn fn) { return AddHandler(std::move(fn), nullptr, nullptr, {}, false); }

    // A handler bound to an owner: skipped once the owner (an engine Object) is gone.
    EventToken Add(const Object* owner, Fn fn) {
        return AddHandler(std::move(fn), owner ? owner->Anchor() : nullptr, owner, {}, false);
    }

    template <typename T> EventToken Add(T* owner, void (T::*method)(Args...)) {
        return AddMember(owner, method, [owner, method](Args... a) { (owner->*method)(a...); });
    }
    template <typename T> EventToken Add(T* owner, void (T::*method)(Args...) const) {
        return AddMember(owner, method, [owner, method](Args... a) { (owner->*method)(a...); });
    }

    // Like Add, but the handler runs before every handler already attached (a layer that must see an
    // event before the handlers built on it).
    template <typename T> EventToken AddFirst(T* owner, void (T::*method)(Args...)) {
        return AddMember(owner, method, [owner, method](Args... a) { (owner->*method)(a...); }, true);
    }

    void Remove(EventToken token) {
        for (auto it = m_Handlers.begin(); it != m_Handlers.end(); ++it) {
            if ((*it)->Id == token.Id) {
                (*it)->Active = false;
                m_Handlers.erase(it);
                return;
            }
        }
    }

    template <typename T> void Remove(T* owner, void (T::*method)(Args...)) { RemoveMember(owner, method); }
    template <typename T> void Remove(T* owner, void (T::*method)(Args...) const) { RemoveMember(owner, method); }

    // Removes every handler bound to that owner.
    void RemoveOwner(const void* owner) {
        for (auto it = m_Handlers.begin(); it != m_Handlers.end();) {
            if ((*it)->OwnerPtr == owner) {
                (*it)->Active = false;
                it = m_Handlers.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Raise(Args... args) const {
        if (m_Handlers.empty()) return;
        // Nothing of the event is read after the first handler runs: a handler may destroy it.
        auto snapshot = m_Handlers;
        const bool skipRemoved = m_Removal == EventRemoval::SkipRemoved;
        for (auto& h : snapshot) {
            if (!h->Active && skipRemoved) continue;
            if (h->HasAnchor && (!h->Anchor || !h->Anchor->Target)) continue;
            h->Call(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    // True when at least one handler is attached.
    explicit operator bool() const { return !m_Handlers.empty(); }
    size_t Count() const { return m_Handlers.size(); }
    void Clear() {
        for (auto& h : m_Handlers) h->Active = false;
        m_Handlers.clear();
    }

private:
    using MemberKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Handler {
        uint64_t Id;
        Fn Call;
        std::shared_ptr<ObjectAnchor> Anchor;
        bool HasAnchor;
        const void* OwnerPtr;
        MemberKey Member;
        bool HasMember;
        bool Active = true;
    };

    template <typename M> static MemberKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MemberKey));
        MemberKey k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    template <typename T, typename M> EventToken AddMember(T* owner, M method, Fn fn, bool first = false) {
        std::shared_ptr<ObjectAnchor> anchor;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (owner) anchor = static_cast<const Object*>(owner)->Anchor();
        }
        return AddHandler(std::move(fn), std::move(anchor), owner, KeyOf(method), true, first);
    }

    template <typename T, typename M> void RemoveMember(T* owner, M method) {
        MemberKey key = KeyOf(method);
        for (auto it = m_Handlers.rbegin(); it != m_Handlers.rend(); ++it) {
            auto& h = **it;
            if (h.HasMember && h.OwnerPtr == static_cast<const void*>(owner) && h.Member == key) {
                h.Active = false;
                m_Handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    EventToken AddHandler(Fn fn, std::shared_ptr<ObjectAnchor> anchor, const void* owner, MemberKey member,
                          bool hasMember, bool first = false) {
        auto h = std::make_shared<Handler>();
        h->Id = detail::NextEventHandlerId();
        h->Call = std::move(fn);
        h->HasAnchor = anchor != nullptr;
        h->Anchor = std::move(anchor);
        h->OwnerPtr = owner;
        h->Member = member;
        h->HasMember = hasMember;
        if (first)
            m_Handlers.insert(m_Handlers.begin(), h);
        else
            m_Handlers.push_back(h);
        return EventToken{h->Id};
    }

    EventRemoval m_Removal;
    std::vector<std::shared_ptr<Handler>> m_Handlers;
};

} // namespace Engine
