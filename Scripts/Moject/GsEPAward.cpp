#include "Scripts/Moject/GsEPAward.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Moject/Component/GsEleMaxVFX.h"
#include "Scripts/Game/Handler/GTapHandler.h"
#include "Scripts/Pools/MonoPool.h"

#include <exception>

namespace Tidewold {

namespace {

// The top-level glow, for an item that carries nothing under it yet.
void GlowCheck(Goods* goods) {
    if (goods->Data().HasNext()) return;
    // A pooled object may carry its glow already.
    if (goods->GetObject()->GetComponentInChildren<GsEleMaxVFX>(true)) return;
    try {
        MonoPool::SpawnGoodsMaxVFX(goods);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsEPAward {}: no glow: {}", goods->Data().id, e.what());
    }
}

} // namespace

void GsEPAward::OnBuild(const DGoodsItem& data, GenBy genBy) {
    Goods::OnBuild(data, genBy);
    // The reward of the row it is built as: the design's, or the row handed in when the design does
    // not list it.
    const DGoodsItem* row = ResFunc::Ins().GoodsById(data.id);
    award = row ? row->award : data.award;
}

void GsEPAward::OnInit(const Json& json) {
    Goods::OnInit(json);
    GlowCheck(this);
}

void GsEPAward::OnTapMoveBegin() {
    Goods::OnTapMoveBegin();
    HoverArrowHide();
}

void GsEPAward::OnTapClick() {
    HoverArrowHide();
    if (IsRemoved() || award.num <= 0) return;
    GTapHandler::OnTapClickAwardEP(this, award);
    DeSpawn();
}

void GsEPAward::OnMoveStart() {
    Goods::OnMoveStart();
    HoverArrowHide();
}

void GsEPAward::OnMoveEnd() {
    Goods::OnMoveEnd();
    if (!IsRemoved()) HoverArrowShow();
}

bool GsEPAward::GTipArrowVerify() {
    return OwnProfile::Ins().Level <= ArrowLevel && award.type == DReward::Type::Magic && award.num > 0;
}

void GsEPAward::OnAnimGenOver() {
    // The base offers the arrow after its own handling.
    Goods::OnAnimGenOver();
}

} // namespace Tidewold
