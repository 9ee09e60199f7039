#pragma once
#include "Runtime/EventSys/EventCallback.h"
#include "Runtime/EventSys/EventKey.h"
#include "Runtime/Helper/TypeName.h"

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Kelvo {

// The framework's publish-and-subscribe table: each key holds the callbacks of one exact callback type
// (0 to 5 arguments). Adding, removing or broadcasting with another type is an error with a fixed
// message, and a failing call leaves the table as it was.
//
// The argument types are given explicitly: AddListener<int>(key, fn), Broadcast<int>(key, 5).
class EventMgrBase {
public:
    template <typename... Args>
    static void AddListener(const EventKey& key, std::type_identity_t<EventCallback<Args...>> callback) {
        static_assert(sizeof...(Args) <= 5);
        auto& slot =
            OnListenerAdding(key, TypeText<Args...>(), [](const ListBase* l) { return IsList<Args...>(l); });
        if (!slot) slot = std::make_unique<List<Args...>>();
        static_cast<List<Args...>*>(slot.get())->Items.push_back(std::move(callback));
    }

    template <typename... Args>
    static void RemoveListener(const EventKey& key, std::type_identity_t<EventCallback<Args...>> callback) {
        auto& items =
            static_cast<List<Args...>*>(OnListenerRemoving(key, TypeText<Args...>(), [](const ListBase* l) {
                return IsList<Args...>(l);
            }))->Items;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (*it == callback) {
                items.erase(std::next(it).base());
                break;
            }
        }
        OnListenerRemoved(key);
    }

    // Nothing for a key without an entry; the handlers run in the order added.
    template <typename... Args>
    static void Broadcast(const EventKey& key, std::type_identity_t<Args>... args) {
        auto it = Table().find(key);
        if (it == Table().end()) return;
        if (!IsList<Args...>(it->second.get())) ThrowBroadcast(key);
        auto snapshot = static_cast<List<Args...>*>(it->second.get())->Items;
        for (auto& cb : snapshot)
            cb(args...);
    }

    static void Clear();
    static bool Contains(const EventKey& key);

private:
    struct ListBase {
        virtual ~ListBase() = default;
        virtual std::string TypeText() const = 0;
        virtual bool Empty() const = 0;
    };
    template <typename... Args> struct List : ListBase {
        std::vector<EventCallback<Args...>> Items;
        std::string TypeText() const override { return EventMgrBase::TypeText<Args...>(); }
        bool Empty() const override { return Items.empty(); }
    };
    using Slot = std::unique_ptr<ListBase>;
    using Table_t = std::unordered_map<EventKey, Slot, EventKey::Hash>;
    using Matches = bool (*)(const ListBase*);

    template <typename... Args> static bool IsList(const ListBase* l) {
        return l && typeid(*l) == typeid(List<Args...>);
    }
    template <typename... Args> static std::string TypeText() { return TypeName<EventCallback<Args...>>(); }

    static Table_t& Table();
    static Slot& OnListenerAdding(const EventKey& key, const std::string& given, Matches matches);
    static ListBase* OnListenerRemoving(const EventKey& key, const std::string& given, Matches matches);
    static void OnListenerRemoved(const EventKey& key);
    [[noreturn]] static void ThrowBroadcast(const EventKey& key);
};

} // namespace Kelvo
