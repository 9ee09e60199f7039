/*
 * Asks before an item is shoveled away and removes it on yes. SetData stores the item and shows
 * the scene's dialog, and OnShown copies the item's picture. On yes the item's own shovel step
 * runs first, then its tile is removed, then it despawns; no only closes the dialog.
 */
#include "Scripts/Dialog/Moject/ShovelSureDlg.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Moject/Goods.h"

#include <exception>

namespace Tidewold {

ShovelSureDlg* ShovelSureDlg::SetData(Goods* item) {
    ShovelSureDlg* dlg = Kelvo::UIDlgMgr::GetDlg<ShovelSureDlg>();
    if (!dlg) {
        Engine::Log::Error("ShovelSureDlg: the scene has no shovel dialog");
        return nullptr;
    }
    dlg->m_Goods = item;
    dlg->Show();
    return dlg;
}

void ShovelSureDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    if (Kelvo::UIButton* yes = btnYes.Get()) yes->OnClick.Add(this, &ShovelSureDlg::OnBtnYes);
    if (Kelvo::UIButton* no = btnNo.Get()) no->OnClick.Add(this, &ShovelSureDlg::OnBtnNo);
}

void ShovelSureDlg::OnShown() {
    Engine::Image* icon = m_Icon.Get();
    Goods* item = m_Goods.Get();
    // Without an item picture the image keeps the sprite it had.
    if (!icon || !item || !item->Icon()) return;
    icon->SetSprite(item->Icon()->GetSprite());
}

void ShovelSureDlg::OnBtnYes() {
    // Buttons stay live through the exit animation: a second press must not remove twice.
    if (!IsShowing()) return;
    Goods* item = m_Goods.Get();
    // Let go before the item's own code runs, so the dialog keeps no hold on an item that is
    // leaving.
    m_Goods = nullptr;
    if (item && !item->IsRemoved()) {
        // A failing shovel step is logged and swallowed, so the removal below still happens and
        // the item does not stay behind half shoveled.
        try {
            item->OnBeShoveled();
        } catch (const std::exception& e) {
            Engine::Log::Error("ShovelSureDlg: {} failed its shovel step: {}", item->Data().id, e.what());
        } catch (...) {
            Engine::Log::Error("ShovelSureDlg: {} failed its shovel step", item->Data().id);
        }
        GWoldGameAR::MojTileRemove(item);
        // Through the kind's own leaving step, so a bound worker and its timers are let go.
        item->DeSpawn();
    }
    Dismiss();
}

void ShovelSureDlg::OnBtnNo() {
    Dismiss();
}

} // namespace Tidewold
