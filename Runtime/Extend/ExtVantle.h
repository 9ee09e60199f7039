#pragma once
#include "Runtime/Extend/ObjArg.h"

namespace Engine {
class Graphic;
}

namespace Kelvo {

// Scene-object helpers: activation, parenting, sibling (draw) order and clean-up.
class ExtVantle {
public:
    static void SetActive(ObjArg ui, bool visible);
    // The object's own active flag, not the hierarchy's.
    static bool IsActive(ObjArg ui);

    // Sets the interactable flag of the object's button, when it has one.
    static void SetEnabled(ObjArg go, bool enable);
    // A graphic greyed (ResKelvo's grey material) and deaf to pointers, or back to normal.
    static void SetDisabled(Engine::Graphic* ui, bool disable);

    // Puts child under parent. Without worldPositionStays the child's local x and y become 0 (z kept)
    // and its local placement is kept; its local scale becomes 1 either way.
    static void AddActor(ObjArg parent, ObjArg child, bool worldPositionStays);
    static void AddActorAt(ObjArg parent, int index, ObjArg child, bool worldPositionStays);
    // Nothing without a parent; an index below the sibling count is used (negative: 0), any other makes
    // the object the last sibling.
    static void SetZIndex(ObjArg x, int index);
    static int GetZIndex(ObjArg x);
    // Detaches every child, the last first; with cleanUp each is destroyed as well.
    static void ClearChildren(ObjArg x, bool cleanUp);
    // Kills the tweens whose target or id is x (not completing them), then ClearChildren.
    static void Clear(Engine::Object* x, bool cleanUp);
    static void Destroy(ObjArg ui);

    // The object's component T, added when it has none.
    template <typename T> static T* GetOrAddComponent(ObjArg obj) {
        if (!obj) return nullptr;
        if (T* t = obj.Obj->GetComponent<T>()) return t;
        return obj.Obj->AddComponent<T>();
    }
};

} // namespace Kelvo
