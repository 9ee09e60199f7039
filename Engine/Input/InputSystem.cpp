/*
 * Turns queued input into handler calls, touch records and key state, from a hook in the frame's
 * input phase. A pointer lives as a record in m_Pointers from its down to its up, with a matching
 * entry in m_Touches. Each pointer step raycasts at the new position, stores the hit in the record
 * and sends events through ExecuteEvents, which looks for handlers on the hit object and its
 * parents. The static Input functions at the end forward to the service, and the Inject ones only
 * queue, so no handler runs inside them.
 */
#include "Engine/Input/InputSystem.h"

#include "Engine/Core/Loop.h"
#include "Engine/Input/ExecuteEvents.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/PointerHandlers.h"

#include <algorithm>

namespace Engine {

InputSystem::InputSystem() {
    m_Hook = Loop::Get().AddHook(FramePhase::Input, [this] { Process(); });
}

InputSystem::~InputSystem() {
    Loop::Get().RemoveHook(m_Hook);
}

void InputSystem::Process() {
    // These two sets describe a single frame, so they are emptied before the new events are
    // applied; m_Held carries over.
    m_Down.clear();
    m_Up.clear();
    // Fingers without an event this frame must read as resting with no movement; the down and move
    // steps below overwrite this.
    for (auto& t : m_Touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = {};
    }
    // Takes the whole queue first, so an event injected by a handler during the loop lands in the
    // emptied m_Queue and waits for the next frame.
    auto queue = std::move(m_Queue);
    m_Queue.clear();
    for (auto& e : queue) {
        switch (e.Kind) {
        case EventKind::Down: PointerDown(e.PointerId, e.Position); break;
        case EventKind::Move: PointerMove(e.PointerId, e.Position); break;
        case EventKind::Up: PointerUp(e.PointerId, e.Position); break;
        case EventKind::KeyDown:
            // A repeated down of a held key is not a new press. A key pressed and released within
            // one frame reports both KeyDown and KeyUp but is no longer held.
            if (!m_Held.count(e.Key)) m_Down.insert(e.Key);
            m_Held.insert(e.Key);
            break;
        case EventKind::KeyUp:
            // An up without a known down is ignored.
            if (m_Held.count(e.Key)) m_Up.insert(e.Key);
            m_Held.erase(e.Key);
            break;
        }
    }
}

// An index out of range gives a default Touch with finger id 0, so callers should check against
// TouchCount() first.
Touch InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return {};
    return m_Touches[static_cast<size_t>(index)];
}

const PointerEventData* InputSystem::Pointer(int id) const {
    auto it = m_Pointers.find(id);
    return it == m_Pointers.end() ? nullptr : &it->second;
}

void InputSystem::AddRaycaster(IRaycaster* r) {
    if (std::find(m_Raycasters.begin(), m_Raycasters.end(), r) == m_Raycasters.end()) m_Raycasters.push_back(r);
}

void InputSystem::RemoveRaycaster(IRaycaster* r) {
    std::erase(m_Raycasters, r);
}

std::vector<RaycastResult> InputSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> hits;
    // Iterates over a copy, so a raycaster that registers or removes one during the loop does not
    // invalidate the iteration.
    auto casters = m_Raycasters;
    for (IRaycaster* r : casters) r->Raycast(screen, hits);
    // Hits without an object are dropped before sorting, since the front hit becomes the event
    // target.
    std::erase_if(hits, [](const RaycastResult& h) { return !h.Target; });
    // Stable, so hits that compare equal keep the order in which the raycasters reported them.
    std::stable_sort(hits.begin(), hits.end(), RaycastResult::Above);
    return hits;
}

RaycastResult InputSystem::TopHit(Vector2 pos) const {
    auto hits = RaycastAll(pos);
    return hits.empty() ? RaycastResult{} : hits.front();
}

// Moves the pointer from one object to another by sending exits from the old object upwards, then
// enters from the new one upwards. Both stop below the nearest shared ancestor: going from Panel/A
// to Panel/B exits A and enters B, while Panel gets neither. A null target finds no shared
// ancestor, so the whole old branch is exited.
void InputSystem::UpdateEnter(PointerEventData& e, SceneObject* now) {
    SceneObject* old = e.PointerEnter.Get();
    if (old == now) return;
    // Exit the old branch up to the common ancestor, enter the new one.
    SceneObject* common = nullptr;
    for (SceneObject* a = old; a && !common; a = a->Parent())
        if (now && now->IsChildOf(a)) common = a;
    for (SceneObject* a = old; a && a != common; a = a->Parent())
        ExecuteEvents::Execute<IPointerExitHandler>(a, e, &IPointerExitHandler::OnPointerExit);
    // Switched between the two loops: exit handlers still see the old object in PointerEnter,
    // enter handlers see the new one.
    e.PointerEnter = Ref<SceneObject>(now);
    for (SceneObject* a = now; a && a != common; a = a->Parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(a, e, &IPointerEnterHandler::OnPointerEnter);
}

void InputSystem::PointerDown(int id, Vector2 pos) {
    if (m_Pointers.count(id)) PointerUp(id, m_Pointers[id].Position); // a lost up: finish the old press
    PointerEventData& e = m_Pointers[id];
    // Clears whatever an earlier press with this id left behind.
    e = PointerEventData{};
    e.PointerId = id;
    e.Position = pos;
    e.PressPosition = pos;
    e.ClickTime = Loop::Get().UnscaledTime();
    // Added before any handler runs, so a handler that asks for the touches already finds this
    // one.
    m_Touches.push_back({id, pos, {}, TouchPhase::Began});

    RaycastResult hit = TopHit(pos);
    e.PointerCurrentRaycast = hit;
    e.PointerPressRaycast = hit;
    SceneObject* target = hit.Target.Get();
    UpdateEnter(e, target);

    // The press belongs to the object that takes the down event. If none does, the nearest click
    // handler gets it, so a component that only implements the click can still be clicked.
    SceneObject* press =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(target, e, &IPointerDownHandler::OnPointerDown);
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    e.PointerPress = Ref<SceneObject>(press);
    e.RawPointerPress = Ref<SceneObject>(target);
    e.EligibleForClick = true;
    // The drag receiver is fixed at the down and may be another object than the pressed one, such
    // as a scrolling parent of a button.
    e.PointerDrag = Ref<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(target));
    if (SceneObject* d = e.PointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(d, e,
                                                                &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void InputSystem::PointerMove(int id, Vector2 pos) {
    auto it = m_Pointers.find(id);
    // Without a down there is no record, so moves of a pointer that is not pressed have no effect.
    if (it == m_Pointers.end()) return;
    PointerEventData& e = it->second;
    e.Delta = pos - e.Position;
    e.Position = pos;
    for (auto& t : m_Touches)
        if (t.FingerId == id) {
            // Adds up over several moves in a frame: from x = 10 to 12 and then 15 gives a touch
            // delta of 5, while e.Delta holds only the last step, 3.
            t.DeltaPosition = t.DeltaPosition + e.Delta;
            t.Position = pos;
            t.Phase = TouchPhase::Moved;
        }
    RaycastResult hit = TopHit(pos);
    e.PointerCurrentRaycast = hit;
    UpdateEnter(e, hit.Target.Get());

    SceneObject* drag = e.PointerDrag.Get();
    if (!drag) return;
    // Measured from the press, not from the last position, so slow movement adds up. A press at
    // (100, 100) moved to (103, 104) is exactly 5 away and starts the drag.
    if (!e.Dragging && Vector2::Distance(e.PressPosition, pos) >= Input::DragThreshold) {
        // The begin handler runs while Dragging is still false; the same move then also sends the
        // first OnDrag below.
        ExecuteEvents::Execute<IBeginDragHandler>(drag, e, &IBeginDragHandler::OnBeginDrag);
        e.Dragging = true;
        if (e.PointerPress.Get() != e.PointerDrag.Get()) {
            // The drag receiver takes over: the pressed object is released and will not click.
            if (SceneObject* p = e.PointerPress.Get())
                ExecuteEvents::Execute<IPointerUpHandler>(p, e, &IPointerUpHandler::OnPointerUp);
            e.EligibleForClick = false;
            // Forgetting the pressed object also keeps PointerUp from sending it a second up
            // event.
            e.PointerPress.Reset();
            e.RawPointerPress.Reset();
        }
    }
    // Reads the receiver again, because the handlers called above may have changed it.
    if (e.Dragging)
        if (SceneObject* d = e.PointerDrag.Get()) ExecuteEvents::Execute<IDragHandler>(d, e, &IDragHandler::OnDrag);
}

// Ends a press in a fixed order: up, click, end of drag, exit. The record and the touch are
// removed last, so IsPointerDown() is still true inside these handlers.
void InputSystem::PointerUp(int id, Vector2 pos) {
    auto it = m_Pointers.find(id);
    if (it == m_Pointers.end()) return;
    PointerEventData e = it->second; // the record goes away with the pointer
    e.Delta = pos - e.Position;
    e.Position = pos;
    RaycastResult hit = TopHit(pos);
    e.PointerCurrentRaycast = hit;

    if (SceneObject* p = e.PointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(p, e, &IPointerUpHandler::OnPointerUp);
    // A click needs the finger to lift over the object that took the press: the nearest click
    // handler under the finger now must be that same object. Sliding off a button and lifting
    // elsewhere sends it the up but no click.
    SceneObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Target.Get());
    if (e.EligibleForClick && e.PointerPress && e.PointerPress.Get() == clickTarget) {
        e.ClickCount = 1;
        ExecuteEvents::Execute<IPointerClickHandler>(clickTarget, e, &IPointerClickHandler::OnPointerClick);
    }
    if (e.Dragging)
        if (SceneObject* d = e.PointerDrag.Get()) ExecuteEvents::Execute<IEndDragHandler>(d, e, &IEndDragHandler::OnEndDrag);
    UpdateEnter(e, nullptr); // a lifted finger is over nothing
    m_Pointers.erase(id);
    std::erase_if(m_Touches, [id](const Touch& t) { return t.FingerId == id; });
}

// ---------------------------------------------------------------- facade

void Input::InjectPointerDown(int pointerId, Vector2 screen) {
    GetService<InputSystem>().Enqueue({InputSystem::EventKind::Down, pointerId, screen});
}

void Input::InjectPointerMove(int pointerId, Vector2 screen) {
    GetService<InputSystem>().Enqueue({InputSystem::EventKind::Move, pointerId, screen});
}

void Input::InjectPointerUp(int pointerId, Vector2 screen) {
    GetService<InputSystem>().Enqueue({InputSystem::EventKind::Up, pointerId, screen});
}

void Input::InjectKeyDown(KeyCode key) {
    // Key events leave the pointer id and position at neutral values, as Process() reads only the
    // key for them.
    GetService<InputSystem>().Enqueue({InputSystem::EventKind::KeyDown, 0, {}, key});
}

void Input::InjectKeyUp(KeyCode key) {
    GetService<InputSystem>().Enqueue({InputSystem::EventKind::KeyUp, 0, {}, key});
}

bool Input::GetKeyDown(KeyCode key) {
    return GetService<InputSystem>().KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return GetService<InputSystem>().KeyUp(key);
}

bool Input::GetKey(KeyCode key) {
    return GetService<InputSystem>().KeyHeld(key);
}

int Input::TouchCount() {
    return GetService<InputSystem>().TouchCount();
}

Touch Input::GetTouch(int index) {
    return GetService<InputSystem>().GetTouch(index);
}

bool Input::IsPointerDown(int pointerId) {
    return GetService<InputSystem>().IsPointerDown(pointerId);
}

void Input::AddRaycaster(IRaycaster* raycaster) {
    GetService<InputSystem>().AddRaycaster(raycaster);
}

void Input::RemoveRaycaster(IRaycaster* raycaster) {
    // Looks the service up instead of requiring it, so a raycaster can still unregister when there
    // is no input service.
    if (auto* s = Loop::Get().FindService<InputSystem>()) s->RemoveRaycaster(raycaster);
}

std::vector<RaycastResult> Input::RaycastAll(Vector2 screen) {
    return GetService<InputSystem>().RaycastAll(screen);
}

} // namespace Engine
