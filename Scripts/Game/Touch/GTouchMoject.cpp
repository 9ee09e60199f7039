/*
 * Carries one board item through a press: OnTapDown stores it in focus with its offset from the
 * finger, OnTapMove and OnCameraMove place it from the two, and OnTapUp reports the release,
 * settles the click and empties focus. A hold, polled through OnTapHangValid, can end the press
 * early by pulling equal items to nearby cells and letting go of the held one. With focus empty,
 * moves, camera steps and the hold check return at once.
 */
#include "Scripts/Game/Touch/GTouchMoject.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Render/Camera.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Active/AtvMagnetMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/Market/MktMagnetDlg.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Handler/GTapHandler.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Touch/GTouchZoom.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Quest/GWoldGuide.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

namespace Tidewold {

GTouchMoject GTouchMoject::Ins;

// The z from the camera is overwritten with the caller's depth, so a drag keeps the item at its
// own depth. Without a main camera the raw screen coordinates pass through.
Engine::Vector3 GTouchMoject::WorldAt(Engine::Vector2 screen, float z) {
    Engine::Vector3 w{screen.x, screen.y, 0};
    if (Engine::Camera* cam = Engine::Camera::Main()) w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    w.z = z;
    return w;
}

void GTouchMoject::OnTapDown(Engine::SceneObject* obj, Engine::PointerEventData& e) {
    Goods* item = obj ? obj->GetComponent<Goods>() : nullptr;
    Goods* held = focus.Get();
    if (held && (!item || item != held)) {
        // A second finger: the held press keeps its record, and with it its click.
        return;
    }
    GWoldGuide* guide = GWoldGuide::Ins.Get();
    // An item in its merge exit is disabled: lifting it would take the result's cell off the board.
    if (!item || !item->IsActiveAndEnabled() || item->IsRemoved() ||
        (guide && !guide->LockGridFromCheck(item->Coord()))) {
        // Dropping the record makes the release of this refused press return before the click
        // test.
        data.reset();
        return;
    }
    isFirstTapMove = false;
    isTapHangTip = false;
    GTouchBase::OnTapDown(obj, e);
    focus = item;
    const Engine::Vector3 at = item->Position();
    focusTapPos = WorldAt(e.Position, at.z);
    // With the item at (3, 2) and the finger at (2.8, 1.9) the offset is (0.2, 0.1); a finger
    // moved to (4, 4) then puts the item at (4.2, 4.1).
    focusOffset = at - focusTapPos;
    GTapHandler::OnMojTapDown(item);
}

void GTouchMoject::OnTapMove(Engine::SceneObject* obj, Engine::PointerEventData& e) {
    Goods* item = focus.Get();
    if (!item) return;
    // An item that cannot move pans the map; the press keeps its down position, so a short pan over
    // it is still a click.
    if (!item->CanMove()) {
        MoveCamera(e);
        return;
    }
    if (GTouchZoom* zoom = GTouchZoom::Ins.Get(); zoom && zoom->isMulTap()) return;
    if (obj != item->GetObject()) return;
    focusTapPos = WorldAt(e.Position, item->Position().z);
    // The recorded screen position serves the click test and is also where OnCameraMove finds the
    // finger when only the camera moves.
    GTouchBase::OnTapMove(obj, e);
    item->SetPosition(focusTapPos + focusOffset);
    if (!isFirstTapMove) {
        isFirstTapMove = true;
        GTapHandler::OnTapMoveBegin(item);
    }
    // The begin handlers may have ended the item.
    if (Goods* still = focus.Get()) {
        GTapHandler::OnTapMoving(still);
        if (GWoldCamera* camera = GWoldCamera::Ins.Get()) camera->CheckBounds(e);
    }
}

void GTouchMoject::OnCameraMove() {
    Goods* item = focus.Get();
    if (!item || !data) return;
    focusTapPos = WorldAt(data->position, item->Position().z);
    item->SetPosition(focusTapPos + focusOffset);
}

void GTouchMoject::OnTapUp(Engine::SceneObject* obj, Engine::PointerEventData& e) {
    if (GWoldCamera* camera = GWoldCamera::Ins.Get()) camera->SetBoundsMove(false, Engine::Vector3::Zero());
    GTapHandler::OnTapUp(focus.Get());
    // The click reads focus, so focus may be emptied only after this call.
    GTouchBase::OnTapUp(obj, e);
    focus.Reset();
    GTapHandler::PlaySound(&AssetAudio::auPutDown);
}

void GTouchMoject::OnTapClick(Engine::SceneObject*, Engine::PointerEventData&) {
    if (Goods* item = focus.Get()) item->OnTapClick();
}

// ---- hold to magnet ----

void GTouchMoject::OnTapHangValid() {
    Goods* item = focus.Get();
    if (!item || !data || isTapHangTip || isFirstTapMove) return;
    if (OwnMapMajor::Ins().Profile.Level < HangLevel) return;
    if (Engine::Input::TouchCount() > 1) return;
    if (GWoldGuide* guide = GWoldGuide::Ins.Get(); guide && guide->isInGuide) return;
    if (!item->CanMove() || item->IsFour()) return;
    if (Kelvo::DateSys::CurrentTimeMillis() - data->time < HangMillis) return;
    if (Engine::Vector2::Distance(data->original, data->position) >= ClickPixels) return;

    // Set before either outcome, so one press fires the gesture once however long it lasts.
    isTapHangTip = true;
    AtvMagnetMgr* magnet = AtvMagnetMgr::Ins.Get();
    if (magnet) magnet->isFuncActive = true;
    if (!magnet || !magnet->IsEffective()) {
        if (!magnet) {
            Engine::Log::Error("GTouchMoject hold: the scene has no magnet manager");
            return;
        }
        // From a count of 0, holds 1 and 2 open the shop and 3 to 6 don't; the seventh wraps the
        // count to 1 without opening it, and the eighth opens it again at 2.
        magnet->tipTime += 1;
        if (magnet->tipTime <= ShopTips) Kelvo::UIDlgMgr::ShowDlg<MktMagnetDlg>();
        if (magnet->tipTime > TipWrap) magnet->tipTime = 1;
        return;
    }
    MagnetPull(item);
}

void GTouchMoject::MagnetPull(Goods* held) {
    GMapMap* map = GMapMap::Ins.Get();
    if (!map) {
        Engine::Log::Error("GTouchMoject hold: no board to pull on");
        return;
    }
    const Engine::Vector3 at = held->Position();
    const std::string& id = held->Data().id;
    // Both lists stand as the board stood at the hold: nothing has moved yet.
    std::vector<Goods*> goods;
    std::vector<GMapTile*> tiles;
    for (const auto& [key, ref] : map->items) {
        Goods* g = ref.Get();
        // An equal item that cannot move just now (waiting for a conversion, say) stays where it is.
        if (!g || g == held || g->IsRemoved() || g->Data().id != id || !g->CanMove()) continue;
        GMapTile* tile = g->Tile();
        if (!tile) {
            Engine::Log::Error("GTouchMoject hold: {} at {} stands on no tile; it stays", id, key);
            continue;
        }
        goods.push_back(g);
        tiles.push_back(tile);
    }
    for (const auto& [key, unused] : map->empties) {
        (void)unused;
        const Engine::Ref<GMapTile>* tile = map->grids.Find(key);
        if (tile && *tile)
            tiles.push_back(tile->Get());
        else
            Engine::Log::Error("GTouchMoject hold: the free cell {} has no tile", key);
    }
    // The sort is stable and the items' own cells were listed before the free ones, so on a tie an
    // occupied cell wins and its item need not move.
    std::stable_sort(tiles.begin(), tiles.end(),
                     [this](const GMapTile* a, const GMapTile* b) { return CompareByTiles(a, b) < 0; });
    // Each gathered item added its own tile, so this can only shorten the list: 3 items and 5 free
    // cells keep the nearest 3 of 8.
    tiles.resize(goods.size());
    // An item already on a kept cell stays there, and the cell is taken.
    for (size_t i = goods.size(); i-- > 0;) {
        auto kept = std::find(tiles.begin(), tiles.end(), goods[i]->Tile());
        if (kept == tiles.end()) continue;
        tiles.erase(kept);
        goods.erase(goods.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = 0; i < goods.size(); ++i) {
        try {
            GWoldGameAR::ItemInMapChangeByTapHang(goods[i], GMapGrid::GetKey(tiles[i]->Coord()));
        } catch (const std::exception& e) {
            Engine::Log::Error("GTouchMoject hold: {} not pulled: {}", goods[i]->Data().id, e.what());
        }
    }
    // Letting go has to wait until after the sort, which measures distance from the item in focus.
    focus.Reset();
    try {
        MonoPool::SpawnMagnetVFX(at);
    } catch (const std::exception& e) {
        Engine::Log::Error("GTouchMoject hold: no magnet effect: {}", e.what());
    }
}

int GTouchMoject::CompareByTiles(const GMapTile* lh, const GMapTile* rh) const {
    Goods* held = focus.Get();
    const Engine::Vector2Int center = held ? held->Grid() : Engine::Vector2Int{0, 0};
    const Engine::Vector2Int l = lh->Coord(), r = rh->Coord();
    const int a = std::abs(l.x - center.x), b = std::abs(l.y - center.y);
    const int c = std::abs(r.x - center.x), d = std::abs(r.y - center.y);
    const int near = (a + b) - (c + d);
    if (near != 0) return near;
    // From centre (0, 0), the cells (1, 1) and (2, 0) are both 2 steps away; their differences of
    // 0 and 2 put (1, 1) first.
    return std::abs(a - b) - std::abs(c - d);
}

} // namespace Tidewold
