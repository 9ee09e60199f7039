/*
 * Shows a castle's goods row together with the two rows just below it in the goods order. Show
 * stores only the castle's id, and OnEnable looks the rows up from it and fills the title and
 * pictures.
 */
#include "Scripts/Dialog/Castle/CastleTipDlg.h"

#include "Design/Utility/ResFunc.h"
#include "Design/Utility/ResWord.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"

namespace Tidewold {

namespace {

// The picture of a goods row; a missing row hides the image.
void ShowRow(Engine::Image* image, const DGoodsItem* row) {
    if (!image) return;
    image->GetObject()->SetActive(row != nullptr);
    if (row) image->SetSprite(Engine::SpriteLibrary::Get(row->icon));
}

} // namespace

CastleTipDlg* CastleTipDlg::Show(const DGoodsItem& castle) {
    CastleTipDlg* dlg = Kelvo::UIDlgMgr::GetDlg<CastleTipDlg>();
    if (!dlg) {
        Engine::Log::Error("CastleTipDlg: the scene has no castle info dialog");
        return nullptr;
    }
    dlg->m_Goods = castle.id;
    // An open dialog gets no OnEnable of its own, so it is refilled here for the new castle.
    if (dlg->IsActiveAndEnabled()) dlg->OnEnable();
    dlg->Kelvo::UIDialog::Show();
    return dlg;
}

void CastleTipDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    if (Kelvo::UIButton* b = btnClose.Get()) b->OnClick.Add(this, &CastleTipDlg::OnBtnClose);
}

void CastleTipDlg::OnEnable() {
    const DGoodsItem* castle = ResFunc::Ins().GoodsById(m_Goods);
    if (!castle) {
        // An empty id means no castle was chosen yet, which is no error; only an unknown id is
        // logged.
        if (!m_Goods.empty()) Engine::Log::Error("CastleTipDlg: no goods row {}", m_Goods);
        return;
    }
    if (Engine::Text* t = lblTitle.Get()) t->SetText(ResWord::WordsGoodsName(castle->id));
    // For a castle at index 12, below(2) is row 10 and below(1) row 11. The index check keeps a
    // negative index from the lookup; a missing row is logged and its pictures hidden.
    const auto below = [&](int rows) -> const DGoodsItem* {
        const DGoodsItem* row = castle->index >= rows ? ResFunc::Ins().GoodsByIndex(castle->index - rows) : nullptr;
        if (!row) Engine::Log::Error("CastleTipDlg {}: no goods row {} below it", castle->id, rows);
        return row;
    };
    const DGoodsItem* f2 = below(2);
    const DGoodsItem* f1 = below(1);
    for (const auto& image : iconHomeF2) ShowRow(image.Get(), f2);
    for (const auto& image : iconHomeF1) ShowRow(image.Get(), f1);
    ShowRow(iconCastle.Get(), castle);
}

void CastleTipDlg::OnBtnClose() {
    if (IsShowing()) Dismiss();
}

} // namespace Tidewold
