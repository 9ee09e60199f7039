#include "Scripts/Game/Touch/GTouchMoject.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Render/Camera.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Handler/GTapHandler.h"
#include "Scripts/Game/Touch/GTouchZoom.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Quest/GWoldGuide.h"

namespace Tidewold {

GTouchMoject GTouchMoject::Ins;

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
        data.reset();
        return;
    }
    isFirstTapMove = false;
    isTapHangTip = false;
    GTouchBase::OnTapDown(obj, e);
    focus = item;
    const Engine::Vector3 at = item->Position();
    focusTapPos = WorldAt(e.Position, at.z);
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
    GTouchBase::OnTapUp(obj, e);
    focus.Reset();
    GTapHandler::PlaySound(&AssetAudio::auPutDown);
}

void GTouchMoject::OnTapClick(Engine::SceneObject*, Engine::PointerEventData&) {
    if (Goods* item = focus.Get()) item->OnTapClick();
}

} // namespace Tidewold
