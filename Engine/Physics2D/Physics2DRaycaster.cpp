/*
 * Turns a screen position into a list of the 2D colliders under it. The camera on the same object
 * gives the world point, the physics world narrows the candidates by grid cell, and each one left
 * is filtered and tested exactly. Being enabled is what registers this raycaster with the input
 * system.
 */
#include "Engine/Physics2D/Physics2DRaycaster.h"

#include "Engine/Core/Loop.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DWorld.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

void Physics2DRaycaster::Raycast(Vector2 screenPosition, std::vector<RaycastResult>& out) {
    auto* cam = GetComponent<Camera>();
    auto* world = Loop::Get().FindService<Physics2DWorld>();
    if (!cam || !cam->IsActiveAndEnabled() || !world) return;
    Vector3 p = cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
    float camZ = cam->GetTransform()->Position().z;
    // Only the colliders binned near the point can hold it; they come in collider order as before.
    std::vector<BoxCollider2D*> near;
    world->CollidersNear(p.XY(), near);
    for (BoxCollider2D* c : near) {
        // Disabled objects can still be listed, so activity is checked here.
        if (!c->RaycastTarget || !c->IsActiveAndEnabled()) continue;
        SceneObject* o = c->GetObject();
        if (!(EventMask & Layers::Mask(o->Layer()))) continue;
        // Sharing a grid cell only means being close; this test decides.
        if (!c->OverlapPoint(p.XY())) continue;
        RaycastResult r;
        r.Target = Ref<SceneObject>(o);
        if (auto* rend = o->GetComponent<Renderer>()) {
            r.SortingLayer = rend->SortingLayerID();
            r.SortingOrder = rend->SortingOrder();
        }
        Vector3 wp = o->GetTransform()->Position();
        // Signed depth along z: a camera at -10 and an object at 0 give 10.
        r.Distance = wp.z - camZ;
        r.TieBreak = c->Sequence();
        // The pointer's x and y at the object's own depth.
        r.WorldPosition = {p.x, p.y, wp.z};
        out.push_back(r);
    }
}

void Physics2DRaycaster::OnEnable() {
    Input::AddRaycaster(this);
}

void Physics2DRaycaster::OnDisable() {
    Input::RemoveRaycaster(this);
}

} // namespace Engine
