/*
 * Turns a fragment into its conversion row after an NPC is first owned. The ownership event
 * reaches OnMergeRole, which locks the fragment against dragging and schedules Convert after half
 * a second. If the fragment is off its cell by then, OnMoveEnd schedules it again.
 */
#include "Scripts/Moject/GsNpcUnit.h"

#include "Engine/Core/Log.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/EMgrConvert.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Map/GMapMap.h"

namespace Tidewold {

void GsNpcUnit::OnInit(const Json& json) {
    Goods::OnInit(json);
    // A pooled object may come back as another fragment.
    isNpcBuild = false;
    isBeConverted = false;
    m_ConvertOnMoveEnd = false;
    if (!json.is_object()) Engine::Log::Error("GsNpcUnit.OnInit {}: the saved state is not an object", Data().id);
}

void GsNpcUnit::OnMergeRole(const DGoodsItem* goods) {
    (void)goods;
    // The event can come for several NPCs, so isBeConverted keeps a second one from scheduling
    // another conversion.
    if (IsRemoved() || isBeConverted) return;
    EMgrConvert* convert = EMgrConvert::Ins.Get();
    if (!convert || !convert->NpcNeed(Data())) return;
    // Blocks new drags through CanMove during the wait. A drag already under way goes on, which is
    // why Convert has to check again.
    isNpcBuild = true;
    isBeConverted = true;
    ScheduleConvert();
}

void GsNpcUnit::ScheduleConvert() {
    Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get();
    if (!app) {
        Engine::Log::Error("GsNpcUnit.ScheduleConvert {}: no app to wait on; it converts at once", Data().id);
        Convert();
        return;
    }
    app->PostDelayed(ConvertDelay, [self = Engine::Ref<GsNpcUnit>(this)] {
        if (GsNpcUnit* unit = self.Get()) unit->Convert();
    });
}

void GsNpcUnit::Convert() {
    if (IsRemoved()) return;
    GMapMap* map = GMapMap::Ins.Get();
    // The map must hold this very object on the cell, not just some item.
    const Engine::Ref<Goods>* standing = map ? map->items.Find(Coord()) : nullptr;
    // Held by the finger it is off its cell, where the conversion would refuse it: it waits for the drop.
    if (isMoving() || !standing || standing->Get() != this) {
        Engine::Log::Info("GsNpcUnit.Convert {}: not on its cell now; it converts after its move", Data().id);
        m_ConvertOnMoveEnd = true;
        return;
    }
    if (GWoldGame* game = GWoldGame::Ins.Get()) game->ConvertTo(this);
    else Engine::Log::Error("GsNpcUnit.Convert {}: the scene has no game rules; the fragment stays", Data().id);
}

void GsNpcUnit::OnMoveEnd() {
    Goods::OnMoveEnd();
    if (IsRemoved() || !m_ConvertOnMoveEnd) return;
    // Cleared before scheduling, because Convert sets it again if the fragment has been picked up
    // once more.
    m_ConvertOnMoveEnd = false;
    ScheduleConvert();
}

void GsNpcUnit::OnEnable() {
    Goods::OnEnable();
    EvMoject::Ins().OnNpcRoleMerged.Add(this, &GsNpcUnit::OnMergeRole);
}

void GsNpcUnit::OnDisable() {
    EvMoject::Ins().OnNpcRoleMerged.Remove(this, &GsNpcUnit::OnMergeRole);
    Goods::OnDisable();
}

} // namespace Tidewold
