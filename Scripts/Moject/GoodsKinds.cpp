#include "Scripts/Moject/GoodsKinds.h"

#include "Design/DataXls/DGoodsItem.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Moject/GsPlaceholder.h"
#include "Scripts/Moject/GsXMerge.h"

namespace Tidewold {

namespace {

template <typename T> Goods* Kind(Engine::SceneObject& obj) {
    return obj.GetOrAddComponent<T>();
}

// Each row names the class it will get once that kind is written.
Goods* ByTable(Engine::SceneObject& obj, const DGoodsItem& d) {
    switch (d.type) {
    case DGoodsType::NPC:     // GsNpcUnit, or GsNpcRole at the last level
    case DGoodsType::HOME:    // GsHomeUnit or GsHomeCastle when it is built, else GsHomeMat
    case DGoodsType::MARK:    // GsCropUnit, or GsCropReap at the last level
    case DGoodsType::PRODUCT: // GsCropCereal
    case DGoodsType::EQ:      // GsEQCook
    case DGoodsType::GA:      // GsGatherUnit for OnlyMerge, else GsGather
    case DGoodsType::BOX:     // GsBox
    case DGoodsType::RE:      // GsMine
    case DGoodsType::EPHOME:  // GsLandmarkUnit below the first build level, else GsLandmark
    case DGoodsType::FIXGA:   // GsGatherFix
    case DGoodsType::FARMER:  // GsWorker
        return Kind<GsPlaceholder>(obj);
    case DGoodsType::EP:
        // Crystal and gnome lines merge like any item until their top level.
        if ((d.grade == "D" || d.grade == "E") && d.HasNext()) return Kind<GsXMerge>(obj);
        return Kind<GsPlaceholder>(obj); // GsEPCrystal, GsEPGnome, else GsEPAward
    case DGoodsType::EX:
        if (d.grade == "A") return Kind<GsPlaceholder>(obj); // GsExEnergy
        // Other grades bring their own item component on the template.
        if (Goods* own = obj.GetComponent<Goods>()) return own;
        Engine::Log::Error("Item OnBuild {}: the template {} has no item component", d.id, d.Template);
        return Kind<GsPlaceholder>(obj);
    default:
        Engine::Log::Error("Item OnBuild Type {}", d.id);
        return Kind<GsXMerge>(obj);
    }
}

} // namespace

Goods* GoodsKinds::AddKind(Engine::SceneObject* obj, const DGoodsItem& data) {
    if (!obj) {
        Engine::Log::Error("GoodsKinds.AddKind {}: no object", data.id);
        return nullptr;
    }
    return ByTable(*obj, data);
}

} // namespace Tidewold
