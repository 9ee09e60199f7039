/*
 * Stamps each press with its target, time and screen position, keeps the position current while
 * the finger moves, and decides at release whether it was a click. Receivers that override the
 * move must call down to the one here, since a move they keep to themselves leaves the record at
 * its earlier point.
 */
#include "Scripts/Game/Touch/GTouchBase.h"

#include "Engine/Core/Screen.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Render/Camera.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Touch/GTouchZoom.h"

namespace Tidewold {

void GTouchBase::OnTapDown(Engine::SceneObject* obj, Engine::PointerEventData& e) {
    GWoldTouch::TouchData d;
    d.target = obj;
    d.time = Kelvo::DateSys::CurrentTimeMillis();
    d.original = e.Position;
    d.position = e.Position;
    data = d;
}

void GTouchBase::OnTapMove(Engine::SceneObject*, Engine::PointerEventData& e) {
    if (data) data->position = e.Position;
}

void GTouchBase::OnTapUp(Engine::SceneObject* obj, Engine::PointerEventData& e) {
    if (!data) return;
    const int64_t held = Kelvo::DateSys::CurrentTimeMillis() - data->time;
    if (held < ClickMillis && Engine::Vector2::Distance(data->original, data->position) < ClickPixels)
        OnTapClick(obj, e);
}

void GTouchBase::OnTapClick(Engine::SceneObject*, Engine::PointerEventData&) {}

void GTouchBase::MoveCamera(const Engine::PointerEventData& e) {
    if (GTouchZoom* zoom = GTouchZoom::Ins.Get(); zoom && zoom->isMulTap()) return;
    GWoldCamera* rig = GWoldCamera::Ins.Get();
    Engine::Camera* cam = rig ? rig->Camera() : nullptr;
    if (!cam) return;
    // A minimised window has no height to measure the finger against.
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    if (width <= 0 || height <= 0) return;
    // The orthographic size is half the view's height: at size 5 and 1000 pixels, one pixel is
    // 0.01 units, so a 30 pixel drag to the right moves the target 0.3 to the left.
    const float unitsPerPixel = 2.f * cam->OrthographicSize / static_cast<float>(height);
    rig->moveTarget.x -= e.Delta.x * unitsPerPixel;
    rig->moveTarget.y -= e.Delta.y * unitsPerPixel;
}

} // namespace Tidewold
