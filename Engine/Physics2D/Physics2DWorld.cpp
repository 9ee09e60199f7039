#include "Engine/Physics2D/Physics2DWorld.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// The transform hook is one for the process; every live world hears it and picks out its own colliders.
// Never destroyed: a world owned by a static engine may outlive the statics of this file at exit.
std::vector<Physics2DWorld*>& Worlds() {
    static auto* worlds = new std::vector<Physics2DWorld*>;
    return *worlds;
}
} // namespace

Physics2DWorld::Physics2DWorld() {
    m_Hook = Loop::Get().AddHook(FramePhase::FixedStep, [this] { StepContacts(); });
    Worlds().push_back(this);
    Transform::SetWorldChangedHook(Transform::Watcher::Physics, &Physics2DWorld::OnWorldChanged);
}

Physics2DWorld::~Physics2DWorld() {
    Loop::Get().RemoveHook(m_Hook);
    std::erase(Worlds(), this);
    if (Worlds().empty()) Transform::SetWorldChangedHook(Transform::Watcher::Physics, nullptr);
}

void Physics2DWorld::OnWorldChanged(Transform* t) {
    for (Physics2DWorld* w : Worlds())
        for (auto& comp : t->GetObject()->Components())
            if (auto* c = dynamic_cast<BoxCollider2D*>(comp.get()))
                if (Entry* e = w->Find(c); e && !e->Moved) {
                    e->Moved = true;
                    w->m_Moved.push_back(c);
                }
}

int64_t Physics2DWorld::Add(BoxCollider2D* c) {
    if (!Find(c)) {
        m_Colliders.push_back(c);
        c->m_Slot = m_Entries.size();
        Entry& e = m_Entries.emplace_back();
        e.Collider = c;
        e.Order = m_NextOrder++;
        // Reading the bounds leaves the transform clean, so its next change is reported.
        c->GetTransform()->AddWorldWatcher(Transform::Watcher::Physics);
        e.Bounds = c->WorldBounds();
        Bin(c, e);
        if (c->IsTrigger()) ListTrigger(c, e.Order);
        ++m_Changes;
    }
    return m_NextSequence++;
}

void Physics2DWorld::Remove(BoxCollider2D* c) {
    if (auto at = std::find(m_Colliders.begin(), m_Colliders.end(), c); at != m_Colliders.end())
        m_Colliders.erase(at);
    if (Entry* e = Find(c)) {
        ++m_Changes;
        if (m_InStep && e->Order <= m_StepLastOrder) m_LeftThisStep.emplace_back(Ref<BoxCollider2D>(c), e->Order);
        std::erase(m_TriggerList, c);
        c->GetTransform()->RemoveWorldWatcher(Transform::Watcher::Physics);
        if (e->Moved) std::erase(m_Moved, c);
        Unbin(c, *e);
        *e = m_Entries.back();
        e->Collider->m_Slot = c->m_Slot;
        m_Entries.pop_back();
    }
    // A collider going away ends its contacts at once, so the other side never holds a dead contact.
    std::vector<Contact> ended;
    for (auto it = m_Contacts.begin(); it != m_Contacts.end();) {
        if (it->A.Get() == c || it->B.Get() == c) {
            ended.push_back(*it);
            it = m_Contacts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& k : ended) {
        if (k.A && k.B) Notify(k.A.Get(), k.B.Get(), false);
        if (k.B && k.A) Notify(k.B.Get(), k.A.Get(), false);
    }
}

void Physics2DWorld::Notify(BoxCollider2D* self, BoxCollider2D* other, bool begin) {
    SceneObject* o = self->GetObject();
    std::vector<Ref<Component>> comps;
    for (auto& c : o->Components())
        comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        Guard(begin ? "OnTriggerEnter2D" : "OnTriggerExit2D", [&] {
            if (begin)
                c->OnTriggerEnter2D(other);
            else
                c->OnTriggerExit2D(other);
        });
    }
}

void Physics2DWorld::StepContacts() {
    auto live = [](const Ref<BoxCollider2D>& r) { return r && r->IsActiveAndEnabled(); };
    auto overlapping = [](BoxCollider2D* a, BoxCollider2D* b) { return a->Overlaps(*b); };

    // Ends, in the order the contacts began.
    std::vector<Contact> ended;
    for (auto it = m_Contacts.begin(); it != m_Contacts.end();) {
        bool keep = live(it->A) && live(it->B) && overlapping(it->A.Get(), it->B.Get());
        if (keep) {
            ++it;
        } else {
            ended.push_back(*it);
            it = m_Contacts.erase(it);
        }
    }
    // A side whose collider was disabled still hears the end (its active components do).
    for (auto& c : ended) {
        if (c.A && c.B) Notify(c.A.Get(), c.B.Get(), false);
        if (c.B && c.A) Notify(c.B.Get(), c.A.Get(), false);
    }

    // Begins: every pair with at least one trigger, in collider order. Only pairs whose cells meet can
    // overlap, so the candidates are gathered around the live triggers and sorted into that order; a
    // step with no live trigger has nothing to begin. A handler that moves, resizes, adds or removes a
    // collider or makes one a trigger changes what the rest of the step must look at: the candidates
    // after the pair being told are then gathered again, so every pair is judged as it stands when its
    // turn comes. Colliders added during the step wait for the next one.
    bool anyTrigger = false;
    for (BoxCollider2D* c : m_TriggerList)
        if (c->IsActiveAndEnabled()) {
            anyTrigger = true;
            break;
        }
    if (!anyTrigger) return;
    const int64_t lastOrder = m_NextOrder - 1;
    m_StepLastOrder = lastOrder;
    m_InStep = true;
    m_LeftThisStep.clear();
    std::vector<Pair> pairs;
    Gather(pairs, lastOrder, 0, 0);

    auto inContact = [&](BoxCollider2D* a, BoxCollider2D* b) {
        for (auto& c : m_Contacts)
            if ((c.A.Get() == a && c.B.Get() == b) || (c.A.Get() == b && c.B.Get() == a)) return true;
        return false;
    };
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair p = pairs[i];
        BoxCollider2D* a = p.A.Get();
        BoxCollider2D* b = p.B.Get();
        if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
        if (!a->IsTrigger() && !b->IsTrigger()) continue;
        if (a->GetObject() == b->GetObject()) continue;
        if (!overlapping(a, b) || inContact(a, b)) continue;
        // The trigger is the first side told.
        BoxCollider2D* first = a->IsTrigger() ? a : b;
        BoxCollider2D* second = first == a ? b : a;
        m_Contacts.push_back({Ref<BoxCollider2D>(first), Ref<BoxCollider2D>(second), m_NextContact++});
        uint64_t changes = m_Changes;
        Notify(first, second, true);
        if (p.A && p.B) Notify(second, first, true);
        if (m_Changes != changes || !m_Moved.empty()) {
            pairs.resize(i + 1);
            Gather(pairs, lastOrder, p.OrderA, p.OrderB);
        }
    }
    m_InStep = false;
    m_LeftThisStep.clear();
}

void Physics2DWorld::Gather(std::vector<Pair>& pairs, int64_t lastOrder, int64_t afterA, int64_t afterB) {
    m_Triggers.clear();
    Refresh(&m_Triggers);
    size_t from = pairs.size();
    std::vector<BoxCollider2D*> near;
    auto later = [&](int64_t a, int64_t b) { return a != afterA ? a > afterA : b > afterB; };
    // A collider's place in the step's order: its own, or for one that went away and came back during
    // the step the place it had when the step began; one that is new to the step has none.
    auto placeOf = [&](BoxCollider2D* c, int64_t order) -> int64_t {
        if (order <= lastOrder) return order;
        for (auto& [left, was] : m_LeftThisStep)
            if (left.Get() == c) return was;
        return -1;
    };
    for (BoxCollider2D* t : m_Triggers) {
        const Entry& te = *Find(t);
        int64_t tp = placeOf(t, te.Order);
        if (tp < 0) continue;
        near.clear();
        Near(t, te, near);
        for (BoxCollider2D* o : near) {
            int64_t op = placeOf(o, Find(o)->Order);
            if (op < 0) continue;
            int64_t a = std::min(tp, op), b = std::max(tp, op);
            if (!later(a, b)) continue;
            if (tp < op)
                pairs.push_back({a, b, Ref<BoxCollider2D>(t), Ref<BoxCollider2D>(o)});
            else
                pairs.push_back({a, b, Ref<BoxCollider2D>(o), Ref<BoxCollider2D>(t)});
        }
    }
    auto byOrder = [](const Pair& x, const Pair& y) {
        return x.OrderA != y.OrderA ? x.OrderA < y.OrderA : x.OrderB < y.OrderB;
    };
    std::sort(pairs.begin() + static_cast<long>(from), pairs.end(), byOrder);
    pairs.erase(std::unique(pairs.begin() + static_cast<long>(from), pairs.end(),
                            [](const Pair& x, const Pair& y) { return x.OrderA == y.OrderA && x.OrderB == y.OrderB; }),
                pairs.end());
}

void Physics2DWorld::ShapeChanged(BoxCollider2D* c) {
    if (Entry* e = Find(c); e && !e->Moved) {
        e->Moved = true;
        m_Moved.push_back(c);
    }
}

void Physics2DWorld::TriggerChanged(BoxCollider2D* c) {
    Entry* e = Find(c);
    if (!e) return;
    ++m_Changes;
    std::erase(m_TriggerList, c);
    if (c->IsTrigger()) ListTrigger(c, e->Order);
}

void Physics2DWorld::ListTrigger(BoxCollider2D* c, int64_t order) {
    auto at = std::lower_bound(m_TriggerList.begin(), m_TriggerList.end(), order,
                               [this](BoxCollider2D* x, int64_t o) { return Find(x)->Order < o; });
    m_TriggerList.insert(at, c);
}

Physics2DWorld::CellRange Physics2DWorld::CellsOf(const Rect& r, bool& wide) {
    // The same edges the overlap and point tests use, so a touching neighbour shares a cell.
    float x0 = r.x / kCellSize, y0 = r.y / kCellSize;
    float x1 = (r.x + r.width) / kCellSize, y1 = (r.y + r.height) / kCellSize;
    constexpr float kLimit = 1e6f;
    constexpr int kMaxCells = 256;
    wide =
        !(std::abs(x0) < kLimit && std::abs(y0) < kLimit && std::abs(x1) < kLimit && std::abs(y1) < kLimit);
    if (wide) return {};
    CellRange cr{int(std::floor(x0)), int(std::floor(y0)), int(std::floor(x1)), int(std::floor(y1))};
    if (cr.x1 < cr.x0 || cr.y1 < cr.y0 || int64_t(cr.x1 - cr.x0 + 1) * (cr.y1 - cr.y0 + 1) > kMaxCells)
        wide = true;
    return cr;
}

Physics2DWorld::Entry* Physics2DWorld::Find(const BoxCollider2D* c) {
    if (c->m_Slot < m_Entries.size() && m_Entries[c->m_Slot].Collider == c) return &m_Entries[c->m_Slot];
    return nullptr;
}

void Physics2DWorld::Bin(BoxCollider2D* c, Entry& e) {
    e.Cells = CellsOf(e.Bounds, e.Wide);
    if (e.Wide) {
        m_Wide.push_back(c);
        return;
    }
    for (int x = e.Cells.x0; x <= e.Cells.x1; ++x)
        for (int y = e.Cells.y0; y <= e.Cells.y1; ++y)
            m_Cells[Key(x, y)].push_back(c);
}

void Physics2DWorld::Unbin(BoxCollider2D* c, Entry& e) {
    if (e.Wide) {
        std::erase(m_Wide, c);
        return;
    }
    for (int x = e.Cells.x0; x <= e.Cells.x1; ++x)
        for (int y = e.Cells.y0; y <= e.Cells.y1; ++y) {
            auto it = m_Cells.find(Key(x, y));
            if (it == m_Cells.end()) continue;
            auto& v = it->second;
            if (auto at = std::find(v.begin(), v.end(), c); at != v.end()) {
                *at = v.back();
                v.pop_back();
            }
            if (v.empty()) m_Cells.erase(it);
        }
}

void Physics2DWorld::Refresh(std::vector<BoxCollider2D*>* triggers) {
    for (BoxCollider2D* c : m_Moved) {
        Entry& e = *Find(c);
        e.Moved = false;
        Reread(c, e);
    }
    m_Moved.clear();
    if (triggers)
        for (BoxCollider2D* c : m_TriggerList)
            if (c->IsActiveAndEnabled()) triggers->push_back(c);
}

void Physics2DWorld::Reread(BoxCollider2D* c, Entry& e) {
    Rect b = c->WorldBounds();
    if (b.x == e.Bounds.x && b.y == e.Bounds.y && b.width == e.Bounds.width && b.height == e.Bounds.height)
        return;
    bool wide = false;
    CellRange cells = CellsOf(b, wide);
    e.Bounds = b;
    if (wide == e.Wide && cells == e.Cells) return;
    Unbin(c, e);
    Bin(c, e);
}

void Physics2DWorld::Near(BoxCollider2D* self, const Entry& e, std::vector<BoxCollider2D*>& out) const {
    if (e.Wide) {
        for (BoxCollider2D* c : m_Colliders)
            if (c != self) out.push_back(c);
        return;
    }
    for (int x = e.Cells.x0; x <= e.Cells.x1; ++x)
        for (int y = e.Cells.y0; y <= e.Cells.y1; ++y) {
            auto it = m_Cells.find(Key(x, y));
            if (it == m_Cells.end()) continue;
            for (BoxCollider2D* c : it->second)
                if (c != self) out.push_back(c);
        }
    for (BoxCollider2D* c : m_Wide)
        if (c != self) out.push_back(c);
}

void Physics2DWorld::CollidersNear(Vector2 world, std::vector<BoxCollider2D*>& out) {
    Refresh();
    size_t from = out.size();
    Entry probe;
    probe.Bounds = Rect(world.x, world.y, 0, 0);
    probe.Cells = CellsOf(probe.Bounds, probe.Wide);
    Near(nullptr, probe, out);
    std::sort(out.begin() + from, out.end(),
              [this](BoxCollider2D* a, BoxCollider2D* b) { return Find(a)->Order < Find(b)->Order; });
    out.erase(std::unique(out.begin() + from, out.end()), out.end());
}

std::vector<BoxCollider2D*> Physics2DWorld::ContactsOf(const BoxCollider2D* c) const {
    std::vector<BoxCollider2D*> out;
    for (auto& k : m_Contacts) {
        if (k.A.Get() == c && k.B) out.push_back(k.B.Get());
        if (k.B.Get() == c && k.A) out.push_back(k.A.Get());
    }
    return out;
}

} // namespace Engine
