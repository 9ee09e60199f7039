#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/MessageArg.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;
class SceneObject;

// Fills a freshly made object: a template's or a scene's builder. Kept on the copy so it can be cloned.
using ObjectBuilder = std::function<void(SceneObject&)>;

// An object of a scene: a name, an active flag, ordered children, components, a layer and a Transform.
// It owns its components and its children; a Scene owns its root objects.
class SceneObject : public Object {
public:
    // Makes an object under the parent (or a root of the active scene). The Transform kind can be a
    // subclass (RectTransform for UI objects).
    template <typename TTransform = Transform>
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

    ~SceneObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    void SetLayerRecursively(int layer);

    Transform* GetTransform() const { return m_Transform; }
    template <typename T> T* GetTransformAs() const { return dynamic_cast<T*>(m_Transform); }

    // Hierarchy.
    SceneObject* Parent() const { return m_Parent; }
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    SceneObject* Child(int index) const;
    std::vector<SceneObject*> Children() const;
    SceneObject* FindChild(std::string_view name) const;       // direct child by name
    SceneObject* FindPath(std::string_view path) const;        // "a/b/c" below this object
    bool IsChildOf(const SceneObject* ancestor) const;         // true for itself as well
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves the object under a new parent (nullptr: a root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    Scene* GetScene() const { return m_Scene; }

    // Components.
    template <typename T, typename... A> T* AddComponent(A&&... args);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetOrAddComponent();
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Calls the by-name message hook on every component; returns true when one handled it.
    bool SendMessage(std::string_view method, const MessageArg& arg = {});

    bool IsDestroyRequested() const { return m_DestroyRequested; }
    bool KeepAcrossLoads() const { return m_KeepAcrossLoads; }

    // The scene renderer's record of this object's place in the drawn tree, derived again whenever
    // Loop::DrawTreeVersion changes; nothing else reads or writes it.
    struct DrawPlace {
        uint64_t Version = 0;
        uint32_t Ordinal = 0;          // depth-first place in the drawn scenes
        bool Hidden = false;           // under a canvas, which draws its subtree itself
        int FirstCanvas = -1;          // component index of the first enabled canvas here
        Component* OwnGroup = nullptr; // first enabled sorting group on this object
        Component* Group = nullptr;    // where its renderers and canvas draw: its own group or one above
        Component* GroupAbove = nullptr;
    };
    DrawPlace& RenderPlace() const { return m_DrawPlace; }

    // The template or builder this object was made from (empty for plain objects).
    const std::string& TemplateName() const { return m_TemplateName; }
    const std::shared_ptr<const ObjectBuilder>& Builder() const { return m_Builder; }

private:
    friend class Loop;
    friend class Scene;
    friend class Templates;
    friend void DontDestroyOnLoad(SceneObject* obj);
    friend SceneObject* BuildObject(std::string name, SceneObject* parent, ObjectBuilder builder);
    friend SceneObject* Instantiate(const std::string& templateName, SceneObject* parent);

    SceneObject(std::string name);
    void AttachNew(SceneObject* parent);
    void InitTransform(std::unique_ptr<Transform> t);
    Component* AddComponentPtr(std::unique_ptr<Component> c);
    std::unique_ptr<SceneObject> DetachOwned();
    std::vector<std::unique_ptr<SceneObject>>& SiblingList() const;
    void SetSceneRecursive(Scene* scene);

    std::string m_Name;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_DestroyRequested = false;
    bool m_Destroying = false;
    bool m_KeepAcrossLoads = false;
    int m_Layer = 0;
    SceneObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr;
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::string m_TemplateName;
    std::shared_ptr<const ObjectBuilder> m_Builder;
    mutable DrawPlace m_DrawPlace;
};

void DontDestroyOnLoad(SceneObject* obj);
SceneObject* BuildObject(std::string name, SceneObject* parent, ObjectBuilder builder);
SceneObject* Instantiate(const std::string& templateName, SceneObject* parent);

// Destroys at the end of the frame (or after `delay` seconds of game time); children go with their
// parent; destroying twice is harmless.
void Destroy(SceneObject* obj, float delay = 0);
void Destroy(Component* component);
void DestroyImmediate(SceneObject* obj);
void DestroyImmediate(Component* component);
// DontDestroyOnLoad marks a root object (an object is made a root first) to survive scene loads.

// ---- templates ----

template <typename TTransform> SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    auto* o = new SceneObject(std::move(name));
    o->AttachNew(parent); // ownership goes to the parent or the scene
    o->InitTransform(std::unique_ptr<Transform>(new TTransform()));
    return o;
}

template <typename T, typename... A> T* SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::unique_ptr<T>(new T(std::forward<A>(args)...));
    T* raw = c.get();
    AddComponentPtr(std::move(c));
    return raw;
}

template <typename T> T* SceneObject::GetComponent() const {
    for (auto& c : m_Components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_Components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T> T* SceneObject::GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
}

template <typename T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : m_Children)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::function<void(const SceneObject*)> walk = [&](const SceneObject* o) {
        if (!includeInactive && !o->m_ActiveInHierarchy) return;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
        for (auto& ch : o->m_Children) walk(ch.get());
    };
    walk(this);
    return out;
}

template <typename T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->m_Parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <typename T> T* Component::GetComponent() const {
    return m_Object ? m_Object->GetComponent<T>() : nullptr;
}

} // namespace Engine
