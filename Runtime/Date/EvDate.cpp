/*
 * Keeps the current tick hub in one static slot and manages its records by rate. Registering
 * creates a missing record, while removing from or raising an unknown rate does nothing.
 */
#include "Runtime/Date/EvDate.h"

namespace Kelvo {

namespace {
std::shared_ptr<EvDate>& Slot() {
    static std::shared_ptr<EvDate> hub;
    return hub;
}
} // namespace

std::shared_ptr<EvDate> EvDate::Shared() {
    auto& s = Slot();
    if (!s) s = std::make_shared<EvDate>();
    return s;
}

EvDate& EvDate::Ins() {
    return *Shared();
}

void EvDate::Reset() {
    // Swaps the pointer instead of clearing the hub, so a caller holding the result of Shared can
    // finish its raise on the old one.
    Slot() = std::make_shared<EvDate>();
}

MulTimeAction& EvDate::Record(int multi) {
    if (MulTimeAction* r = OnMultiPassed.Find(multi)) return *r;
    OnMultiPassed.Insert(multi, MulTimeAction());
    // Looked up again because the reference must point at the stored record, not at the temporary.
    return *OnMultiPassed.Find(multi);
}

Engine::EventToken EvDate::RegisterMulTime(int multi, std::function<void()> action) {
    return Record(multi).action.Add(std::move(action));
}

void EvDate::RemoveMulTime(int multi, Engine::EventToken token) {
    if (MulTimeAction* r = OnMultiPassed.Find(multi)) r->action.Remove(token);
}

void EvDate::OnMulSecPassed(int multiply) {
    if (MulTimeAction* r = OnMultiPassed.Find(multiply); r && r->action) {
        Engine::Event<> copy = r->action; // the table may change while the handlers run
        copy.Raise();
    }
}

} // namespace Kelvo
