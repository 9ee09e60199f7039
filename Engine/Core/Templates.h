#pragma once
#include "Engine/Core/SceneObject.h"

#include <string>
#include <vector>

namespace Engine {

// The registry of named builder functions (the scene data of Content registers them). A template is
// never a live object: instantiating runs its builder on a fresh object named like the template.
class Templates {
public:
    static void Register(const std::string& name, ObjectBuilder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    static void Clear();
    static const std::shared_ptr<const ObjectBuilder>* Find(const std::string& name);
};

// Runs the template's builder; the copy is named exactly like the template and sits at the world
// origin with no rotation, or under the parent at the builder's local placement. nullptr (and an
// error line) for an unknown template.
SceneObject* Instantiate(const std::string& templateName, SceneObject* parent = nullptr);
// A copy of a live object made from a template or builder: its builder runs again (the copy gets the
// built state, not the original's later changes). nullptr for a plain object.
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr);
// Makes an object from a builder and keeps the builder on it so that it can be copied later.
SceneObject* BuildObject(std::string name, SceneObject* parent, ObjectBuilder builder);

// While a build scope is open, wakes and enables are held back and run, in creation order, when the
// outermost scope closes: a builder sees its whole hierarchy before any Awake runs.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

} // namespace Engine
