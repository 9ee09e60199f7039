/*
 * Runs the bubble that starts a castle's generator for energy. Show binds a castle, prints its
 * price and places the bubble; Refresh repeats the price and the sorting without moving it.
 * OnBtnGA checks the energy, lets the castle try to run and charges last. Hide drops the castle
 * and gives the object back to the pool, so nothing of the old castle carries over to the next
 * Show.
 */
#include "Scripts/Game/Tooltip/GTipHomeGA.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Moject/GsHomeCastle.h"

#include <fmt/format.h>

namespace Tidewold {

void GTipHomeGA::Show(Goods* item, Engine::SpritePtr reward, int count, Engine::SpritePtr badge) {
    (void)reward;
    (void)count;
    (void)badge;
    // An item of another type, or null, leaves the handle empty: the bubble still opens, with
    // price 0, and its button does nothing.
    auto* castle = dynamic_cast<GsHomeCastle*>(item);
    if (!castle) Engine::Log::Error("GTipHomeGA.Show: {} is no castle", item ? item->Data().id : "none");
    m_Castle = castle;
    GetObject()->SetActive(true);
    ShowPrice();
    if (castle) GetTransform()->SetPosition(castle->Position() + Engine::Vector3{0, Lift, 0});
    Sort();
}

void GTipHomeGA::Refresh(Engine::SpritePtr badge) {
    (void)badge;
    ShowPrice();
    Sort();
}

bool GTipHomeGA::IsActive() {
    return GetObject()->ActiveSelf();
}

void GTipHomeGA::SetBadgeAnim(bool isEnable) {
    (void)isEnable;
}

void GTipHomeGA::Hide() {
    // Cleared before the object goes back, so a late press finds no castle and returns.
    m_Castle = nullptr;
    GetObject()->SetActive(false);
    if (auto* pool = Kelvo::MonoPoolMgr::Ins.Get()) {
        pool->DeSpawn(GetObject(), 0);
    } else {
        Engine::Destroy(GetObject());
    }
}

void GTipHomeGA::OnBtnGA() {
    GsHomeCastle* castle = m_Castle.Get();
    if (!castle || castle->IsRemoved()) return;
    const int price = castle->DHomeGA.Energy;
    OwnMapMajor& major = OwnMapMajor::Ins();
    // Under infinite energy the cost is 0, so the check below cannot fail on a stock of 0 or more
    // and nothing is charged. The label still shows the listed price.
    const int cost = major.Active.Infinite > 0 ? 0 : price;
    // With price 10 and 7 energy the lack is reported with the full 10, not the missing 3, and the
    // castle is not touched.
    if (major.Profile.Energy < cost) {
        EvProfile::Ins().OnLackOf.Raise(DReward::Type::Energy, price);
        return;
    }
    // The castle goes first and the charge follows, so a run it refuses costs nothing.
    if (!castle->OnBtnGA() || cost <= 0) return;
    if (GUIProfile* profile = GUIProfile::Ins.Get())
        profile->OnProfileConsume(DReward::Type::Energy, cost);
    else
        Engine::Log::Error("GTipHomeGA.OnBtnGA {}: nothing takes the energy", castle->Data().id);
}

void GTipHomeGA::Sort() {
    GsHomeCastle* castle = m_Castle.Get();
    Engine::Canvas* canvas = m_Canvas.Get();
    if (castle && canvas) GWoldGameSortOrder::GsSortOrderTipFunc(castle, canvas);
}

void GTipHomeGA::ShowPrice() {
    Engine::Text* label = lblEnergy.Get();
    if (!label) {
        Engine::Log::Error("GTipHomeGA: no energy label");
        return;
    }
    const GsHomeCastle* castle = m_Castle.Get();
    label->SetText(fmt::format("[3]{}", castle ? castle->DHomeGA.Energy : 0));
}

} // namespace Tidewold
