/*
 * Holds the state behind the static Input functions. Enqueue() only stores events; Process()
 * applies them in order and is the one place where key sets, pointer records and touches change,
 * so queries give the same answer for the rest of the frame.
 */
#pragma once
#include "Engine/Core/Service.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Input/Raycaster.h"
#include "Engine/Input/Touch.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Engine {

// Pointer and key events: queued by the backends (or tests) between frames and delivered in the input
// phase of the next frame.
class InputSystem : public Service {
public:
    InputSystem();
    ~InputSystem() override;

    enum class EventKind { Down, Move, Up, KeyDown, KeyUp };
    // One event of any kind; pointer kinds use PointerId and Position, key kinds use Key.
    struct Queued {
        EventKind Kind;
        int PointerId = 0;
        Vector2 Position;
        KeyCode Key = KeyCode::None;
    };

    void Enqueue(const Queued& e) { m_Queue.push_back(e); }
    void Process();

    bool KeyDown(KeyCode k) const { return m_Down.count(k) > 0; }
    bool KeyUp(KeyCode k) const { return m_Up.count(k) > 0; }
    bool KeyHeld(KeyCode k) const { return m_Held.count(k) > 0; }

    int TouchCount() const { return static_cast<int>(m_Touches.size()); }
    Touch GetTouch(int index) const;
    bool IsPointerDown(int id) const { return m_Pointers.count(id) > 0; }
    // Null when the pointer is not down. The record is erased at its up, so don't keep the address
    // across frames.
    const PointerEventData* Pointer(int id) const;

    void AddRaycaster(IRaycaster* r);
    void RemoveRaycaster(IRaycaster* r);
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;

private:
    void PointerDown(int id, Vector2 pos);
    void PointerMove(int id, Vector2 pos);
    void PointerUp(int id, Vector2 pos);
    void UpdateEnter(PointerEventData& e, SceneObject* now);
    RaycastResult TopHit(Vector2 pos) const;

    uint64_t m_Hook = 0;
    std::vector<Queued> m_Queue;
    // m_Down and m_Up hold this frame's changes, m_Held the keys down until their up arrives.
    std::set<KeyCode> m_Down, m_Up, m_Held;
    std::map<int, PointerEventData> m_Pointers;
    std::vector<Touch> m_Touches; // in order of press
    // Not owned: each raycaster has to be removed before it is destroyed. Adding one twice has no
    // effect.
    std::vector<IRaycaster*> m_Raycasters;
};

} // namespace Engine
