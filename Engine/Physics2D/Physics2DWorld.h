#pragma once
#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"
#include "Engine/Core/Vector2.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class BoxCollider2D;
class Transform;

// The enabled colliders, and the trigger contacts found at every fixed step: ends are reported first,
// in the order the contacts began, then new contacts in collider order. Both sides are told.
// A uniform grid of the colliders' last known bounds narrows the pairs and the point picks; each
// collider is re-binned only when its bounds leave the cells it covers. Bounds are re-read only for
// colliders whose transform reported a world change or whose size or offset was set, so a step or a
// pick costs what moved and what is near, not what exists.
class Physics2DWorld : public Service {
public:
    // World units per grid cell: a few board tiles wide.
    static constexpr float kCellSize = 2.f;

    Physics2DWorld();
    ~Physics2DWorld() override;

    int64_t Add(BoxCollider2D* c);
    void Remove(BoxCollider2D* c);
    const std::vector<BoxCollider2D*>& Colliders() const { return m_Colliders; }
    void StepContacts();

    // The registered colliders whose bounds may hold the point, in collider order (a superset: the
    // caller tests the point itself).
    void CollidersNear(Vector2 world, std::vector<BoxCollider2D*>& out);

    // Colliders in contact with this one, in the order the contacts began.
    std::vector<BoxCollider2D*> ContactsOf(const BoxCollider2D* c) const;

    // From the collider's setters.
    void ShapeChanged(BoxCollider2D* c);
    void TriggerChanged(BoxCollider2D* c);

private:
    struct Contact {
        Ref<BoxCollider2D> A, B;
        int64_t Order;
    };
    struct Pair {
        int64_t OrderA, OrderB;
        Ref<BoxCollider2D> A, B;
    };
    struct CellRange {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool operator==(const CellRange&) const = default;
    };
    // Bookkeeping per registered collider, kept here so the component stays plain.
    struct Entry {
        BoxCollider2D* Collider = nullptr;
        int64_t Order = 0; // place in m_Colliders: later registrations sort after
        Rect Bounds;
        CellRange Cells;
        bool Wide = false;  // too large (or not finite) for the grid: a candidate everywhere
        bool Moved = false; // listed in m_Moved
    };
    static void Notify(BoxCollider2D* self, BoxCollider2D* other, bool begin);
    static CellRange CellsOf(const Rect& r, bool& wide);
    static uint64_t Key(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
    Entry* Find(const BoxCollider2D* c);
    void Bin(BoxCollider2D* c, Entry& e);
    void Unbin(BoxCollider2D* c, Entry& e);
    void Reread(BoxCollider2D* c, Entry& e);
    static void OnWorldChanged(Transform* t);
    // Brings the bounds of what moved up to date, re-binning the ones that changed cells; lists the
    // live triggers in collider order when asked.
    void Refresh(std::vector<BoxCollider2D*>* triggers = nullptr);
    void Near(BoxCollider2D* self, const Entry& e, std::vector<BoxCollider2D*>& out) const;
    // Appends the candidate pairs after (afterA, afterB) in collider order, among colliders up to
    // lastOrder, around the live triggers.
    void Gather(std::vector<Pair>& pairs, int64_t lastOrder, int64_t afterA, int64_t afterB);
    void ListTrigger(BoxCollider2D* c, int64_t order);

    uint64_t m_Hook = 0;
    int64_t m_NextSequence = 1;
    int64_t m_NextContact = 1;
    int64_t m_NextOrder = 1;
    std::vector<BoxCollider2D*> m_Colliders;
    // The registered triggers, in collider order.
    std::vector<BoxCollider2D*> m_TriggerList;
    // Bumped when a collider is added or removed or becomes or stops being a trigger.
    uint64_t m_Changes = 0;
    // During a step's begins: colliders that went away, with the place they had.
    bool m_InStep = false;
    int64_t m_StepLastOrder = 0;
    std::vector<std::pair<Ref<BoxCollider2D>, int64_t>> m_LeftThisStep;
    std::vector<Contact> m_Contacts;
    // Dense, so the per-step bounds check runs down memory; each collider knows its slot.
    std::vector<Entry> m_Entries;
    std::unordered_map<uint64_t, std::vector<BoxCollider2D*>> m_Cells;
    std::vector<BoxCollider2D*> m_Wide;
    // Registered colliders whose transform changed since their bounds were last read.
    std::vector<BoxCollider2D*> m_Moved;
    std::vector<BoxCollider2D*> m_Triggers; // scratch for one step
};

} // namespace Engine
