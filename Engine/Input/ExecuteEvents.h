#pragma once
#include "Engine/Core/Guard.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/PointerEventData.h"

#include <vector>

namespace Engine {

// Delivery of pointer events to handler components.
class ExecuteEvents {
public:
    // The first object from `start` up through its parents with an active, enabled handler H.
    template <typename H> static SceneObject* GetEventHandler(SceneObject* start) {
        for (SceneObject* o = start; o; o = o->Parent())
            if (HasHandler<H>(o)) return o;
        return nullptr;
    }

    template <typename H> static bool HasHandler(SceneObject* o) {
        if (!o || !o->ActiveInHierarchy()) return false;
        for (auto& c : o->Components())
            if (c->IsEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }

    // Calls the handler on every active, enabled component of the target that implements it.
    template <typename H> static bool Execute(SceneObject* target, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
        if (!target || !target->ActiveInHierarchy()) return false;
        std::vector<Ref<Component>> comps;
        for (auto& c : target->Components())
            if (dynamic_cast<H*>(c.get())) comps.emplace_back(c.get());
        bool any = false;
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            H* h = dynamic_cast<H*>(c);
            any = true;
            Guard("pointer event", [&] { (h->*fn)(e); });
        }
        return any;
    }

    // Finds the handler up the hierarchy and executes it there; returns the object that took it.
    template <typename H>
    static SceneObject* ExecuteHierarchy(SceneObject* start, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
        SceneObject* target = GetEventHandler<H>(start);
        if (target) Execute<H>(target, e, fn);
        return target;
    }
};

} // namespace Engine
