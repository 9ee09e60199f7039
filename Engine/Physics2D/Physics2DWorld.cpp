#include "Engine/Physics2D/Physics2DWorld.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/BoxCollider2D.h"

#include <algorithm>

namespace Engine {

Physics2DWorld::Physics2DWorld() {
    m_Hook = Loop::Get().AddHook(FramePhase::FixedStep, [this] { StepContacts(); });
}

Physics2DWorld::~Physics2DWorld() {
    Loop::Get().RemoveHook(m_Hook);
}

int64_t Physics2DWorld::Add(BoxCollider2D* c) {
    if (std::find(m_Colliders.begin(), m_Colliders.end(), c) == m_Colliders.end()) m_Colliders.push_back(c);
    return m_NextSequence++;
}

void Physics2DWorld::Remove(BoxCollider2D* c) {
    std::erase(m_Colliders, c);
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
    for (auto& c : o->Components()) comps.emplace_back(c.get());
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
    auto overlapping = [](BoxCollider2D* a, BoxCollider2D* b) { return a->WorldBounds().Overlaps(b->WorldBounds()); };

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

    // Begins: every pair with at least one trigger, in collider order.
    auto colliders = m_Colliders;
    std::vector<Ref<BoxCollider2D>> refs(colliders.begin(), colliders.end());
    auto inContact = [&](BoxCollider2D* a, BoxCollider2D* b) {
        for (auto& c : m_Contacts)
            if ((c.A.Get() == a && c.B.Get() == b) || (c.A.Get() == b && c.B.Get() == a)) return true;
        return false;
    };
    for (size_t i = 0; i < refs.size(); ++i) {
        for (size_t j = i + 1; j < refs.size(); ++j) {
            BoxCollider2D* a = refs[i].Get();
            BoxCollider2D* b = refs[j].Get();
            if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
            if (!a->IsTrigger && !b->IsTrigger) continue;
            if (a->GetObject() == b->GetObject()) continue;
            if (!overlapping(a, b) || inContact(a, b)) continue;
            // The trigger is the first side told.
            BoxCollider2D* first = a->IsTrigger ? a : b;
            BoxCollider2D* second = first == a ? b : a;
            m_Contacts.push_back({Ref<BoxCollider2D>(first), Ref<BoxCollider2D>(second), m_NextContact++});
            Notify(first, second, true);
            if (refs[i] && refs[j]) Notify(second, first, true);
        }
    }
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
