#pragma once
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
    std::deque<InteractPtr> actions;
    InteractPtr m_Current;

    void Push(InteractPtr entry);

    // The scene's cached dialog of class T, handed to the entry; none (logged) when the scene has no
    // template for it.
    template <typename T> T* GetDlg(const InteractPtr& entry) {
        T* dlg = Kelvo::UIDlgMgr::GetDlg<T>();
        if (!dlg) return nullptr;
        dlg->emAction = entry;
        if (entry == m_Current) m_CurrentDlg = dlg;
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
    static void GoodsLv2Gift(const InteractPtr& entry);

protected:
    void Update() override;

private:
    // The dialog handed out for the current entry: once it no longer shows, the entry is not saved.
    Engine::Ref<UIActionDialog> m_CurrentDlg;
};

} // namespace Tidewold
