#include "Scripts/Active/Airship.h"

#include "Design/DataXls/DGoodsItem.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Runtime/UI/UIAtlas.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Active/MojIMG.h"
#include "Scripts/Data/Extend/ExtVector.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/Game/Map/GMapMap.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace Tidewold {

namespace {
constexpr int kSortOrderOnMap = 32765; // over every resting item
constexpr float kScaleOnMap = 0.5f;
constexpr float kScaleTime = 1.f;
// A saved position this far out is off the map: the airship comes back near the centre instead.
constexpr float kFarX = 20.f;
constexpr float kFarY = 25.f;
constexpr float kNearCentre = 5.f;

float OnMap(float saved, float far) {
    // Written so that a value that is no number counts as far out too.
    return std::fabs(saved) < far ? saved : Engine::Random::Range(-kNearCentre, kNearCentre);
}
} // namespace

MMIsland::DAirship& Airship::Data() {
    auto& list = OwnMapMajor::Ins().Island.Airships;
    if (m_Index >= list.size() || list[m_Index].Handle != m_Data.Handle) {
        size_t i = 0;
        while (i < list.size() && list[i].Handle != m_Data.Handle)
            ++i;
        m_Index = i;
    }
    if (m_Index < list.size()) {
        m_Bound = true;
        return list[m_Index];
    }
    if (m_Bound) {
        m_Bound = false;
        Engine::Log::Error(
            "Airship {}: its record left the save list; it goes on with a copy that is not saved", Name());
    }
    return m_Data;
}

void Airship::Restore(const MMIsland::DAirship& data) {
    m_Data = data; // carries the record's handle, so Data() finds the record itself
    m_Index = 0;
    m_Bound = false;
    // The ids first: making cells runs wakes, and nothing may hold on to a list entry meanwhile.
    const std::vector<std::string> ids = Data().Goods.Keys();

    Engine::SceneObject* hold = moject ? moject->GetObject() : nullptr;
    Engine::SceneObject* cell = hold && hold->ChildCount() > 0 ? hold->Child(0) : nullptr;
    if (!cell) Engine::Log::Error("Airship.Restore on {}: no template cell; the cargo is not shown", Name());

    for (const std::string& id : ids) {
        if (!cell) break;
        try {
            const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
            if (!row) {
                // Kept in the record as it is: a later design may know the id again.
                Engine::Log::Error("Airship.Restore: no goods row for cargo {}; it gets no cell", id);
                continue;
            }
            const bool isFirst = !cell->ActiveSelf();
            Engine::SceneObject* item = isFirst ? cell : Engine::Instantiate(cell, hold);
            auto* atlas = item ? item->GetComponent<Kelvo::UIAtlas>() : nullptr;
            if (!atlas) {
                Engine::Log::Error("Airship.Restore: the cell for cargo {} has no icon and label", id);
                if (item && !isFirst) Engine::Destroy(item);
                continue;
            }
            item->SetActive(true);
            ItemInit(atlas, *row, isFirst);
        } catch (const std::exception& e) {
            Engine::Log::Error("Airship.Restore: cargo {}: {}", id, e.what());
        }
    }

    GoToMap(true);

    const Engine::Vector2 saved = ExtVector::RestoreN3(Data().Position);
    GetTransform()->SetPosition({OnMap(saved.x, kFarX), OnMap(saved.y, kFarY), 0.f});
}

void Airship::GoToMap(bool isRestore) {
    // A collecting airship also glides from the dialog to the view centre; that comes with collecting.
    (void)isRestore;
    Engine::SceneObject* world = GWoldTran::Ins ? GWoldTran::Ins->TipCanvasWorld.Get() : nullptr;
    if (world)
        GetObject()->SetParent(world, true);
    else
        Engine::Log::Error("Airship.GoToMap: no world tip canvas; {} stays where it is", Name());
    SetLayer(GMapMap::LayerMaskTapMoject);
    if (Engine::Canvas* c = canvas.Get()) {
        c->WorldCamera = Engine::Camera::Main();
        c->OverrideSorting = true;
        c->SetSortingLayerID(GMapMap::SortLayerGoods);
        c->SetSortingOrder(kSortOrderOnMap);
    } else {
        Engine::Log::Error("Airship.GoToMap: {} has no canvas", Name());
    }
    Engine::Tweens::Kill(GetTransform());
    Engine::Tweens::Scale(GetTransform(), kScaleOnMap, kScaleTime);
    if (Kelvo::UIButton* b = btnOpen.Get()) b->SetInteractable(true);
}

void Airship::ItemInit(Kelvo::UIAtlas* item, const DGoodsItem& dMoject, bool isFirst) {
    if (!item) {
        Engine::Log::Error("Airship.ItemInit: no cell for {}", dMoject.id);
        return;
    }
    Engine::SceneObject* o = item->GetObject();
    o->SetName(dMoject.id);
    Engine::Transform* t = o->GetTransform();
    t->SetLocalScale(Engine::Vector3::One());
    MojIMG* img = item->icon ? item->icon->GetComponent<MojIMG>() : nullptr;
    if (img)
        img->SetIcon(Engine::SpriteLibrary::Get(dMoject.icon));
    else
        Engine::Log::Error("Airship.ItemInit: the cell for {} has no icon", dMoject.id);
    const int32_t* count = Data().Goods.Find(dMoject.id);
    item->SetText("x" + std::to_string(count ? *count : 0));
    if (!isFirst) {
        // Copies scatter in the hold so that several goods show at once.
        const int x = Engine::Random::Range(-50, 50);
        const int y = Engine::Random::Range(-40, 50);
        t->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.f});
    }
}

void Airship::SetLayer(int layer) {
    Engine::SceneObject* o = GetObject();
    o->SetLayer(layer);
    for (Engine::SceneObject* child : o->Children())
        child->SetLayer(layer);
}

} // namespace Tidewold
