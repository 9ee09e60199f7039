#include "Scripts/Dialog/Moject/BoxOpenDlg.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/GsBox.h"

#include <utility>

namespace Tidewold {

namespace {

constexpr const char* kCellIcon = "Icon";

// Still standing on its cell: not gone, not taken off the board meanwhile.
bool OnBoard(GsBox* box) {
    if (!box || box->IsRemoved()) return false;
    GMapMap* map = GMapMap::Ins.Get();
    const Engine::Ref<Goods>* at = map ? map->items.Find(box->Coord()) : nullptr;
    return at && at->Get() == box;
}

// A copy of a cell: its rectangles and pictures, children included. Cells are plain pictures, and a
// layout places only rectangles, which the template copies of the engine do not make.
Engine::SceneObject* CopyCell(const Engine::SceneObject& cell, Engine::SceneObject* parent) {
    auto* copy = Engine::SceneObject::Create<Engine::RectTransform>(cell.Name(), parent);
    copy->SetLayer(cell.Layer());
    auto* from = cell.GetTransformAs<Engine::RectTransform>();
    auto* to = copy->GetTransformAs<Engine::RectTransform>();
    if (from) {
        to->SetAnchorMin(from->AnchorMin());
        to->SetAnchorMax(from->AnchorMax());
        to->SetPivot(from->Pivot());
        to->SetSizeDelta(from->SizeDelta());
        to->SetAnchoredPosition(from->AnchoredPosition());
    }
    if (const auto* image = cell.GetComponent<Engine::Image>()) {
        auto* picture = copy->AddComponent<Engine::Image>();
        picture->SetSprite(image->GetSprite());
        picture->SetColor(image->GetColor());
        picture->RaycastTarget = image->RaycastTarget;
        picture->PreserveAspect = image->PreserveAspect;
    }
    for (int i = 0; i < cell.ChildCount(); ++i)
        CopyCell(*cell.Child(i), copy);
    return copy;
}

} // namespace

BoxOpenDlg* BoxOpenDlg::SetData(GsBox* box, std::vector<std::string> maybe) {
    BoxOpenDlg* dlg = Kelvo::UIDlgMgr::GetDlg<BoxOpenDlg>();
    if (!dlg) {
        Engine::Log::Error("BoxOpenDlg: the scene has no box dialog");
        return nullptr;
    }
    dlg->m_Box = box;
    dlg->m_Maybe = std::move(maybe);
    dlg->Show();
    return dlg;
}

void BoxOpenDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    if (Kelvo::UIButton* open = btnOpen.Get()) open->OnClick.Add(this, &BoxOpenDlg::OnBtnOpen);
    if (Kelvo::UIButton* close = btnClose.Get()) close->OnClick.Add(this, &BoxOpenDlg::OnBtnClose);
}

void BoxOpenDlg::OnShown() {
    m_IsReward = false;
    GsBox* box = m_Box.Get();
    if (Engine::Image* image = icon.Get()) image->SetSpriteName(box ? box->Data().icon : "");
    Engine::SceneObject* list = listView.Get();
    if (!list) {
        Engine::Log::Error("BoxOpenDlg: no goods list");
        return;
    }
    Engine::Transform* t = list->GetTransform();
    if (t->ChildCount() == 0) {
        Engine::Log::Error("BoxOpenDlg: the goods list has no cell template");
        return;
    }
    // The cells of the last box go at once, so that the list holds only this box's cells.
    for (int i = t->ChildCount() - 1; i > 0; --i)
        Kelvo::GameApp::Destroy(t->GetChild(i)->GetObject());
    Engine::SceneObject* cell = t->GetChild(0)->GetObject();
    cell->SetActive(!m_Maybe.empty());
    for (size_t i = 1; i < m_Maybe.size(); ++i)
        CopyCell(*cell, list);
    for (size_t i = 0; i < m_Maybe.size(); ++i) {
        Engine::Image* picture = CellIcon(static_cast<int>(i));
        if (!picture) break;
        const DGoodsItem* row = ResFunc::Ins().GoodsById(m_Maybe[i]);
        if (!row) Engine::Log::Error("BoxOpenDlg: no goods {} to show", m_Maybe[i]);
        picture->SetSpriteName(row ? row->icon : "");
    }
}

Engine::Image* BoxOpenDlg::CellIcon(int index) const {
    Engine::SceneObject* list = listView.Get();
    if (!list || index < 0 || index >= list->GetTransform()->ChildCount()) return nullptr;
    Engine::SceneObject* cell = list->GetTransform()->GetChild(index)->GetObject();
    // The template of an empty list is hidden: no cell.
    if (!cell->ActiveSelf()) return nullptr;
    Engine::SceneObject* picture = cell->FindChild(kCellIcon);
    return picture ? picture->GetComponent<Engine::Image>() : nullptr;
}

int BoxOpenDlg::CellCount() const {
    Engine::SceneObject* list = listView.Get();
    if (!list) return 0;
    int n = 0;
    Engine::Transform* t = list->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        n += t->GetChild(i)->GetObject()->ActiveSelf() ? 1 : 0;
    return n;
}

void BoxOpenDlg::OnBtnOpen() {
    // Buttons stay live through the exit animation: a second press must not open twice.
    if (!IsShowing()) return;
    m_IsReward = true;
    Dismiss();
}

void BoxOpenDlg::OnBtnClose() {
    if (IsShowing()) Dismiss();
}

void BoxOpenDlg::OnAnimExit(int complete) {
    const bool open = complete == 1 && !IsShowing() && m_IsReward;
    UIDialog::OnAnimExit(complete);
    if (!open) return;
    m_IsReward = false;
    GsBox* box = m_Box.Get();
    m_Box = nullptr;
    // A box gone while the dialog closed: nothing to open.
    if (OnBoard(box)) box->OnBtnAward();
}

} // namespace Tidewold
