/*
 * Holds the process-wide table of listener lists and does the checks for the typed templates. Each
 * template passes a matches function and its type's text, so the checks here need no knowledge of
 * the argument types. Removal runs in three steps: OnListenerRemoving throws or returns the list,
 * the template erases the callback, and OnListenerRemoved drops an entry left empty.
 */
#include "Runtime/EventSys/EventMgrBase.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Kelvo {

namespace {
constexpr const char* kAddMismatch =
    "尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}";
constexpr const char* kRemoveNoKey = "移除监听错误：没有事件码{0}";
constexpr const char* kRemoveEmpty = "移除监听错误：事件{0}没有对应的委托";
constexpr const char* kRemoveMismatch =
    "移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}";
constexpr const char* kBroadcast = "广播事件错误：事件{0}对应委托具有不同的类型";

[[noreturn]] void Fail(const char* message, const std::string& key, const std::string& stored = "",
                       const std::string& given = "") {
    // fmt ignores arguments that a message has no placeholder for, so messages with one and with
    // three placeholders share this call.
    throw std::runtime_error(fmt::format(fmt::runtime(message), key, stored, given));
}
} // namespace

EventMgrBase::Table_t& EventMgrBase::Table() {
    static Table_t table;
    return table;
}

void EventMgrBase::Clear() {
    Table().clear();
}

bool EventMgrBase::Contains(const EventKey& key) {
    return Table().count(key) > 0;
}

EventMgrBase::Slot& EventMgrBase::OnListenerAdding(const EventKey& key, const std::string& given,
                                                   Matches matches) {
    auto it = Table().find(key);
    // The new slot is still null; AddListener fills it with a list of its own type.
    if (it == Table().end()) return Table()[key];
    if (it->second && !matches(it->second.get()))
        Fail(kAddMismatch, key.Text(), it->second->TypeText(), given);
    return it->second;
}

EventMgrBase::ListBase* EventMgrBase::OnListenerRemoving(const EventKey& key, const std::string& given,
                                                         Matches matches) {
    auto it = Table().find(key);
    if (it == Table().end()) Fail(kRemoveNoKey, key.Text());
    if (!it->second) Fail(kRemoveEmpty, key.Text());
    if (!matches(it->second.get())) Fail(kRemoveMismatch, key.Text(), it->second->TypeText(), given);
    return it->second.get();
}

void EventMgrBase::OnListenerRemoved(const EventKey& key) {
    auto it = Table().find(key);
    // Also reached when the callback was not found, so the entry goes only if its list is really
    // empty.
    if (it != Table().end() && (!it->second || it->second->Empty())) Table().erase(it);
}

void EventMgrBase::ThrowBroadcast(const EventKey& key) {
    Fail(kBroadcast, key.Text());
}

} // namespace Kelvo
