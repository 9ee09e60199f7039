/*
 * Keeps a running list of tile colliders from trigger contacts and picks the nearest one on
 * request. Enter and exit apply the same GMapTile filter, so what one adds the other can take out.
 * m_Hover measures afresh on each call and leaves the list as it is.
 */
#include "Scripts/GUI/ShovelTrigger.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Scripts/Game/Map/GMapTile.h"

#include <algorithm>
#include <cmath>

namespace Tidewold {

GMapTile* ShovelTrigger::m_Hover() const {
    const Engine::Vector3 at = GetTransform()->Position();
    GMapTile* nearest = nullptr;
    // Also the reach: a tile 1000 units away or farther is not picked.
    float best = 1000.f;
    for (const auto& c : mInside) {
        Engine::BoxCollider2D* box = c.Get();
        if (!box || !box->IsActiveAndEnabled()) continue; // a tile gone back to its pool meanwhile
        auto* tile = box->GetComponent<GMapTile>();
        if (!tile) continue;
        const Engine::Vector3 p = box->GetTransform()->Position();
        const float d = std::hypot(p.x - at.x, p.y - at.y);
        if (d < best) {
            best = d;
            nearest = tile;
        }
    }
    return nearest;
}

void ShovelTrigger::RemoveAll() {
    mInside.clear();
}

void ShovelTrigger::OnTriggerEnter2D(Engine::BoxCollider2D* other) {
    if (!other || !other->GetComponent<GMapTile>()) return;
    mInside.emplace_back(other);
}

void ShovelTrigger::OnTriggerExit2D(Engine::BoxCollider2D* other) {
    if (!other || !other->GetComponent<GMapTile>()) return;
    // Takes out all entries of this collider, so a contact recorded twice leaves nothing behind.
    std::erase_if(mInside, [other](const Engine::Ref<Engine::BoxCollider2D>& c) { return c.Get() == other; });
}

} // namespace Tidewold
