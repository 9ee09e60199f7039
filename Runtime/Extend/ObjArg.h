#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"

namespace Kelvo {

// A scene object given directly or through one of its components (a transform included), so that each
// helper needs one form only.
struct ObjArg {
    Engine::SceneObject* Obj = nullptr;

    ObjArg(Engine::SceneObject* o) : Obj(o) {}
    ObjArg(const Engine::Component* c) : Obj(c ? c->GetObject() : nullptr) {}
    template <typename T> ObjArg(const Engine::Ref<T>& r) : ObjArg(r.Get()) {}

    Engine::Transform* T() const { return Obj ? Obj->GetTransform() : nullptr; }
    explicit operator bool() const { return Obj != nullptr; }
};

} // namespace Kelvo
