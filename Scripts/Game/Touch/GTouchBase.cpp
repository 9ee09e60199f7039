#include "Scripts/Game/Touch/GTouchBase.h"

#include "Engine/Input/PointerEventData.h"
#include "Runtime/Date/DateSys.h"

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

} // namespace Tidewold
