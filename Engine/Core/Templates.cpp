/*
 * Turns builder functions into scene objects. Registered builders live in a map held by Loop.
 * Making an object creates it bare, stores the builder on it for later copies, then runs the
 * builder under Guard inside a BuildScope. A Ref watches the object meanwhile, because a builder
 * may destroy what it is filling, and the result is then nullptr.
 */
#include "Engine/Core/Templates.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"

namespace Engine {

void Templates::Register(const std::string& name, ObjectBuilder builder) {
    // Registering a name again replaces the builder for later instantiations; objects already made
    // share ownership of the one they were built with.
    Loop::Get().TemplateMap()[name] = std::make_shared<const ObjectBuilder>(std::move(builder));
}

bool Templates::Has(const std::string& name) {
    return Loop::Get().TemplateMap().count(name) > 0;
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Loop::Get().TemplateMap()) out.push_back(k);
    return out;
}

void Templates::Clear() {
    Loop::Get().TemplateMap().clear();
}

// The result points into the map, so it is only good until that entry is removed, and registering
// the name again changes what it points to.
const std::shared_ptr<const ObjectBuilder>* Templates::Find(const std::string& name) {
    auto& map = Loop::Get().TemplateMap();
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

SceneObject* BuildObject(std::string name, SceneObject* parent, ObjectBuilder builder) {
    auto shared = std::make_shared<const ObjectBuilder>(std::move(builder));
    SceneObject* o = nullptr;
    {
        BuildScope scope;
        o = SceneObject::Create(std::move(name), parent);
        o->m_Builder = shared;
        Ref<SceneObject> ref(o);
        Guard("builder of " + o->Name(), [&] { (*shared)(*o); });
        if (!ref) return nullptr;
    }
    return o;
}

SceneObject* Instantiate(const std::string& templateName, SceneObject* parent) {
    auto* found = Templates::Find(templateName);
    if (!found) {
        Log::Error("Instantiate: no template named \"{}\"", templateName);
        return nullptr;
    }
    // Copying the shared_ptr keeps the builder alive while it runs, even if it registers or clears
    // templates itself.
    auto builder = *found;
    Ref<SceneObject> ref;
    {
        BuildScope scope;
        SceneObject* o = SceneObject::Create(templateName, parent);
        o->m_TemplateName = templateName;
        o->m_Builder = builder;
        ref = Ref<SceneObject>(o);
        Guard("template " + templateName, [&] { (*builder)(*o); });
    }
    // Read after the scope has closed, so an object destroyed by a wake that ran at closing also
    // gives nullptr.
    return ref.Get();
}

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent) {
    if (!original) return nullptr;
    // Objects made from a template carry both its name and a builder. The name is tried first, so
    // a copy uses whatever is registered under it now.
    if (!original->TemplateName().empty()) {
        SceneObject* copy = Instantiate(original->TemplateName(), parent);
        // The copy bears the template's name while its builder runs and takes the original's name
        // only afterwards.
        if (copy) copy->SetName(original->Name());
        return copy;
    }
    if (!original->Builder()) {
        Log::Error("Instantiate: {} was not made from a template and cannot be copied", original->Name());
        return nullptr;
    }
    auto builder = original->Builder();
    return BuildObject(original->Name(), parent, *builder);
}

BuildScope::BuildScope() {
    Loop::Get().BeginBuild();
}

// Closing in the destructor covers every way out, including the early return in BuildObject, so
// begins and ends stay paired.
BuildScope::~BuildScope() {
    Loop::Get().EndBuild();
}

} // namespace Engine
