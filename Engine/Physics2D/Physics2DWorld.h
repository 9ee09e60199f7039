#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"

#include <cstdint>
#include <vector>

namespace Engine {

class BoxCollider2D;

// The enabled colliders, and the trigger contacts found at every fixed step: ends are reported first,
// in the order the contacts began, then new contacts in collider order. Both sides are told.
class Physics2DWorld : public Service {
public:
    Physics2DWorld();
    ~Physics2DWorld() override;

    int64_t Add(BoxCollider2D* c);
    void Remove(BoxCollider2D* c);
    const std::vector<BoxCollider2D*>& Colliders() const { return m_Colliders; }
    void StepContacts();

    // Colliders in contact with this one, in the order the contacts began.
    std::vector<BoxCollider2D*> ContactsOf(const BoxCollider2D* c) const;

private:
    struct Contact {
        Ref<BoxCollider2D> A, B;
        int64_t Order;
    };
    static void Notify(BoxCollider2D* self, BoxCollider2D* other, bool begin);

    uint64_t m_Hook = 0;
    int64_t m_NextSequence = 1;
    int64_t m_NextContact = 1;
    std::vector<BoxCollider2D*> m_Colliders;
    std::vector<Contact> m_Contacts;
};

} // namespace Engine
