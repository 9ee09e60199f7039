#pragma once
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Game/Interact/Interact.h"
#include "Scripts/Game/Interact/UIActionDialog.h"

#include <deque>
#include <string>

namespace Tidewold {

// The game scene's pop-up queue: features push entries, and one starts at a time, in push order,
// the next only once the current one is complete. Pending names are saved with the board for
// players up to level 6 and the "AA" ones are re-created at the next start.
class InteractMgr : public Kelvo::MonoSingleton<InteractMgr> {
public:
    // Above this player level no names are saved.
    static constexpr int SaveLevelMax = 6;
    // Seconds before a gift that found no NPC or no free cell tries again.
    static constexpr float GiftRetrySeconds = 10.f;

    std::deque<InteractPtr> actions;
    InteractPtr m_Current;

    void Push(InteractPtr entry);

    // The scene's cached dialog of class T, handed to the entry; none (logged) when the scene has no
    // template for it, and the entry is then over, so the queue goes on.
    template <typename T> T* GetDlg(const InteractPtr& entry) {
        T* dlg = Kelvo::UIDlgMgr::GetDlg<T>();
        if (!dlg) {
            if (entry) {
                Engine::Log::Error("InteractMgr {}: no dialog to show; the entry is over", entry->name);
                entry->isComplete = true;
            }
            return nullptr;
        }
        dlg->emAction = entry;
        if (entry && entry == m_Current) {
            m_CurrentDlg = dlg;
            m_CurrentHasDlg = true;
        }
        return dlg;
    }

    // Re-creates the saved entries; once, by the game scene's start-up.
    void Restore();
    // Writes the saved names into the save tree; the board's save hook calls it before every save.
    void ToData();
    // Re-creates one saved entry.
    void ParseOne(const std::string& name);

    // The level-2 gift entry "AAGoodsLv2_EP_A1" (auto-complete), pushed by the level-up flow and
    // re-created from a save.
    static InteractPtr GoodsLv2Entry();
    // Throws the gift from the first order maker to a free cell beside it, then saves with upload.
    // Without an order maker or a free cell nothing is built and the gift is queued again for later.
    static void GoodsLv2Gift(const InteractPtr& entry);

protected:
    void Update() override;

private:
    // The dialog handed out for the current entry: once it no longer shows (closing, or gone), its
    // reward may already be saved, so the entry is not.
    Engine::Ref<UIActionDialog> m_CurrentDlg;
    bool m_CurrentHasDlg = false;
};

} // namespace Tidewold
