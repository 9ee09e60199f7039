#include "Scripts/Game/Interact/InteractMgr.h"

#include "Runtime/Date/DateSys.h"

#include <utility>

namespace Tidewold {

void InteractMgr::Push(InteractPtr entry) {
    if (entry) actions.push_back(std::move(entry));
}

void InteractMgr::Update() {
    if (m_Current) {
        if (!m_Current->isComplete) return;
        m_Current.reset();
        m_CurrentDlg = nullptr;
    }
    const int64_t now = Kelvo::DateSys::CurrentTimeMillis();
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if ((*it)->invokeTime > now) continue;
        InteractPtr entry = *it;
        actions.erase(it);
        m_Current = entry;
        entry->Invoke(entry);
        return;
    }
}

// Saved names: filled in with the restore.
void InteractMgr::Restore() {}
void InteractMgr::ToData() {}
void InteractMgr::ParseOne(const std::string&) {}

InteractPtr InteractMgr::GoodsLv2Entry() {
    return std::make_shared<Interact>("AAGoodsLv2_EP_A1", &InteractMgr::GoodsLv2Gift, true);
}

void InteractMgr::GoodsLv2Gift(const InteractPtr&) {}

} // namespace Tidewold
