/*
 * Turns a goods design row into a live item. Build settles which row to use, instantiates its
 * template under the parent and hands the object to AddKind, where ByTable picks the item
 * component from the row's type and, if that is not enough, from its grade, action, level or
 * whether a next item exists. The component has to be attached before OnBuild can run on it. A
 * throw in either step destroys the object, so the caller of Build gets a finished item or an
 * exception.
 */
#include "Scripts/Moject/GoodsKinds.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/DataXls/DGoodsItem.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Game/EMgrConvert.h"
#include "Scripts/Moject/GsBox.h"
#include "Scripts/Moject/GsCropCereal.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsCropUnit.h"
#include "Scripts/Moject/GsEPAward.h"
#include "Scripts/Moject/GsEPCrystal.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Moject/GsEQCook.h"
#include "Scripts/Moject/GsExEnergy.h"
#include "Scripts/Moject/GsGather.h"
#include "Scripts/Moject/GsGatherFix.h"
#include "Scripts/Moject/GsGatherUnit.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeMat.h"
#include "Scripts/Moject/GsHomeUnit.h"
#include "Scripts/Moject/GsLandmark.h"
#include "Scripts/Moject/GsLandmarkUnit.h"
#include "Scripts/Moject/GsMine.h"
#include "Scripts/Moject/GsNpcRole.h"
#include "Scripts/Moject/GsNpcUnit.h"
#include "Scripts/Moject/GsPlaceholder.h"
#include "Scripts/Moject/GsWorker.h"
#include "Scripts/Moject/GsXMerge.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Tidewold {

namespace {

// Returns the base pointer so that both arms of the conditional expressions in ByTable share one
// type; pointers to two sibling item classes would not compile there.
template <typename T> Goods* Kind(Engine::SceneObject& obj) {
    return obj.GetOrAddComponent<T>();
}

// The first level homes are built at; none without build rows, a broken design.
const int* FirstBuildLevel(const DGoodsItem& d) {
    const auto& rows = ResDesign::Design().XlsGoods.HomeBuild;
    if (!rows.empty()) return &rows.front().Level;
    Engine::Log::Error("Item OnBuild {}: the design has no home build rows", d.id);
    return nullptr;
}

// Without build rows a home counts as built, a kind that keeps its saved state.
bool NeedBuild(const DGoodsItem& d) {
    const int* first = FirstBuildLevel(d);
    // The null test comes first, so a design without build rows never reaches IsNeedBuild.
    return !first || ResFunc::Ins().IsNeedBuild(d);
}

Goods* ByTable(Engine::SceneObject& obj, const DGoodsItem& d) {
    const bool next = d.HasNext();
    switch (d.type) {
    case DGoodsType::NPC:
        return next ? Kind<GsNpcUnit>(obj) : Kind<GsNpcRole>(obj);
    case DGoodsType::HOME:
        // Tested before the next level counts: a home with nothing to build is a GsHomeMat at
        // every level.
        if (!NeedBuild(d)) return Kind<GsHomeMat>(obj);
        return next ? Kind<GsHomeUnit>(obj) : Kind<GsHomeCastle>(obj);
    case DGoodsType::MARK:
        return next ? Kind<GsCropUnit>(obj) : Kind<GsCropReap>(obj);
    case DGoodsType::PRODUCT:
        return Kind<GsCropCereal>(obj);
    case DGoodsType::EQ:
        return Kind<GsEQCook>(obj);
    case DGoodsType::GA:
        return d.action == DGoodsAction::OnlyMerge ? Kind<GsGatherUnit>(obj) : Kind<GsGather>(obj);
    case DGoodsType::BOX:
        return Kind<GsBox>(obj);
    case DGoodsType::RE:
        return Kind<GsMine>(obj);
    case DGoodsType::EP:
        // Crystal and gnome lines merge like any item until their top level.
        if (d.grade == GsEPCrystal::GRADE) return next ? Kind<GsXMerge>(obj) : Kind<GsEPCrystal>(obj);
        if (d.grade == "E") return next ? Kind<GsXMerge>(obj) : Kind<GsEPGnome>(obj);
        return Kind<GsEPAward>(obj);
    case DGoodsType::EPHOME:
    {
        const int* first = FirstBuildLevel(d);
        // With a first build level of 3, a level 2 row becomes a GsLandmarkUnit and a level 3 row
        // a GsLandmark. Without build rows the null test short-circuits and the result is
        // GsLandmark.
        return first && d.level < *first ? Kind<GsLandmarkUnit>(obj) : Kind<GsLandmark>(obj);
    }
    case DGoodsType::FIXGA:
        return Kind<GsGatherFix>(obj);
    case DGoodsType::FARMER:
        return Kind<GsWorker>(obj);
    case DGoodsType::EX:
        if (d.grade == "A") return Kind<GsExEnergy>(obj);
        // Other grades bring their own item component on the template.
        if (Goods* own = obj.GetComponent<Goods>()) return own;
        Engine::Log::Error("Item OnBuild Type {}: the template {} has no item component", d.id, d.Template);
        // Keeps the result non-null, which Build relies on when it calls OnBuild without a test.
        return Kind<GsPlaceholder>(obj);
    default:
        Engine::Log::Error("Item OnBuild Type {}", d.id);
        return Kind<GsXMerge>(obj);
    }
}

} // namespace

Goods* GoodsKinds::Build(Engine::Transform* parent, const DGoodsItem& d, GoodsGenBy genBy) {
    // A pointer because the conversion may swap the row: from here on the template, the kind and
    // OnBuild must all come from row, not from d, or they would disagree.
    const DGoodsItem* row = &d;
    if (d.type == DGoodsType::NPC && d.HasNext()) {
        if (EMgrConvert* convert = EMgrConvert::Ins.Get(); convert && convert->NpcNeed(d))
            row = &convert->NpcConvert(d);
    }
    Engine::SceneObject* obj = Engine::Instantiate(row->Template, parent ? parent->GetObject() : nullptr);
    // Thrown ahead of the try block, as there is no object to destroy yet.
    if (!obj) throw std::runtime_error(fmt::format("Item OnBuild {}: no template \"{}\"", row->id, row->Template));
    try {
        Goods* goods = AddKind(obj, *row);
        goods->OnBuild(*row, genBy);
        return goods;
    } catch (...) {
        // Covers a throw from AddKind as well as from OnBuild; the bare throw then passes the same
        // exception on.
        Engine::Destroy(obj);
        throw;
    }
}

Goods* GoodsKinds::AddKind(Engine::SceneObject* obj, const DGoodsItem& data) {
    // Build has already ruled this out; a caller that brings its own object must be ready for null
    // here.
    if (!obj) {
        Engine::Log::Error("GoodsKinds.AddKind {}: no object", data.id);
        return nullptr;
    }
    return ByTable(*obj, data);
}

} // namespace Tidewold
