/*
 * Hands out raw, non-owning pointers to a scene's root objects, while the scene itself keeps the
 * ownership.
 */
#include "Engine/Core/Scene.h"

#include "Engine/Core/SceneObject.h"

namespace Engine {

// Defined here because the header only forward-declares SceneObject, and destroying the list of
// unique_ptr needs the complete type.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(m_Roots.size());
    for (auto& r : m_Roots) out.push_back(r.get());
    return out;
}

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : m_Roots)
        if (r->Name() == name) return r.get();
    return nullptr;
}

} // namespace Engine
