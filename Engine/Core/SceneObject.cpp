/*
 * Keeps the tree of scene objects: ownership, sibling order, scene membership and active flags.
 * One unique_ptr owns an object, either in its parent's child list or, for a root, in its scene's
 * root list. A move takes that pointer out with DetachOwned, updates the parent and scene
 * pointers, and pushes it into the new list. Loop is told of moves and reorders through
 * TreeChanged, and it also carries out activation and destruction.
 */
#include "Engine/Core/SceneObject.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Scene.h"

#include <algorithm>

namespace Engine {

SceneObject::SceneObject(std::string name) : m_Name(std::move(name)) {}

// Popping from the back destroys components in reverse order of adding, an order vector::clear
// does not promise. The transform was added first, so the other components can still reach it
// while they are being destroyed.
SceneObject::~SceneObject() {
    // Children first, then this object's components (the transform last).
    m_Children.clear();
    while (!m_Components.empty()) m_Components.pop_back();
}

// Wraps the raw pointer in a unique_ptr inside the parent's or the scene's list, so the creator
// must not delete the object afterwards.
void SceneObject::AttachNew(SceneObject* parent) {
    if (parent) {
        m_Parent = parent;
        m_Scene = parent->m_Scene;
        // The parent's state is enough here because a new object's own flag starts as true.
        m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
        parent->m_Children.emplace_back(this);
    } else {
        Loop& loop = Loop::Get();
        m_Scene = loop.ActiveScene();
        m_Scene->m_Roots.emplace_back(this);
    }
    Loop::Get().TreeChanged();
}

// The transform does not go through AddComponentPtr, so Loop gets no OnComponentAdded for it and
// the awoken and started flags are set by hand. It must be the first component added, because the
// destructor counts on it being last to go.
void SceneObject::InitTransform(std::unique_ptr<Transform> t) {
    t->m_Object = this;
    t->m_Awoken = true;
    t->m_Started = true;
    t->m_Skip = 7;
    m_Transform = t.get();
    m_Components.push_back(std::move(t));
}

Component* SceneObject::AddComponentPtr(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_Object = this;
    m_Components.push_back(std::move(c));
    // The owner pointer and the list entry are in place before Loop hears of the component, so
    // anything reached from these two calls can already find it with GetComponent.
    Loop::Get().RefreshDrawable(raw);
    Loop::Get().OnComponentAdded(raw);
    return raw;
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    // A root counts as having an active parent. Under an inactive parent only the own flag
    // changes, because the object stays inactive in the hierarchy whichever value it has.
    bool parentActive = !m_Parent || m_Parent->m_ActiveInHierarchy;
    if (!parentActive || m_Destroying) return;
    if (active)
        Loop::Get().Activate(this);
    else
        Loop::Get().Deactivate(this);
}

void SceneObject::SetLayerRecursively(int layer) {
    m_Layer = layer;
    for (auto& c : m_Children) c->SetLayerRecursively(layer);
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_Children[static_cast<size_t>(index)].get();
}

// Returns a snapshot, so a caller can reparent or reorder children while looping over it.
std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    out.reserve(m_Children.size());
    for (auto& c : m_Children) out.push_back(c.get());
    return out;
}

// With duplicate names the first one in sibling order wins.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& c : m_Children)
        if (c->m_Name == name) return c.get();
    return nullptr;
}

// Walks down one name at a time. For "a/b" the first pass looks up "a" and leaves "b"; the second
// finds no slash, looks up "b" and stops. A missing part makes cur null and ends the walk. An
// empty path never leaves this object and gives nullptr, not the object itself.
SceneObject* SceneObject::FindPath(std::string_view path) const {
    const SceneObject* cur = this;
    while (cur && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = cur->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->m_Parent)
        if (o == ancestor) return true;
    return false;
}

// Returns the live owning list, chosen by m_Parent and m_Scene. Both must still describe the place
// where the object is stored, so code that moves an object detaches it before changing either.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() const {
    return m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
}

int SceneObject::GetSiblingIndex() const {
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // The index is the final position after the move, with values out of range clamped. Moving A
    // to 2 in A, B, C, D first erases it, leaving B, C, D, and then inserts it at 2, giving B, C,
    // A, D.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == cur) return;
    auto owned = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(owned));
    Loop::Get().TreeChanged();
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Passes ownership to the caller: dropping the result destroys the object and its subtree.
// m_Parent and m_Scene keep their old values, so the caller has to update them. Gives nullptr if
// the object is not in its sibling list.
std::unique_ptr<SceneObject> SceneObject::DetachOwned() {
    auto& list = SiblingList();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            auto owned = std::move(*it);
            list.erase(it);
            if (Loop::Exists()) Loop::Get().TreeChanged();
            return owned;
        }
    }
    return nullptr;
}

// Each object stores its own scene pointer, so a change has to reach the whole subtree.
void SceneObject::SetSceneRecursive(Scene* scene) {
    m_Scene = scene;
    for (auto& c : m_Children) c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    // IsChildOf is also true for the object itself, so this stops self-parenting too. A cycle
    // would leave the subtree owning itself, cut off from its scene.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: {} cannot be placed under its own descendant {}", m_Name, parent->m_Name);
        return;
    }
    // World values depend on the old parent, so they are read before the object is detached.
    Vector3 worldPos = m_Transform->Position();
    float worldRot = m_Transform->RotationZ();
    Vector3 worldScale = m_Transform->LossyScale();

    std::unique_ptr<SceneObject> owned = DetachOwned();
    if (!owned) return;
    m_Parent = parent;
    // The world values derive from the parent, which has just changed, so they are marked stale
    // before anything below reads them again.
    m_Transform->MarkWorldDirty();
    if (parent) {
        SetSceneRecursive(parent->m_Scene);
        parent->m_Children.push_back(std::move(owned));
    } else {
        // A new root stays in the scene it was in; the active scene is only used when it had none.
        Scene* scene = m_Scene ? m_Scene : Loop::Get().ActiveScene();
        SetSceneRecursive(scene);
        scene->m_Roots.push_back(std::move(owned));
    }
    Loop::Get().TreeChanged();

    if (worldPositionStays) {
        Transform* pt = parent ? parent->m_Transform : nullptr;
        m_Transform->SetPosition(worldPos);
        m_Transform->SetRotationZ(worldRot);
        Vector3 ps = pt ? pt->LossyScale() : Vector3::One();
        // Local scale is world scale divided by the parent's: 6 under a parent scaled by 2 becomes
        // 3. A parent axis of 0 would mean dividing by zero, so the world value is then used
        // unchanged.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        m_Transform->SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }

    // A new parent can change whether the object is active even though its own flag did not
    // change. This comes last so that the switch happens with the final parent, scene and
    // placement.
    bool nowActive = m_ActiveSelf && (!parent || parent->m_ActiveInHierarchy);
    if (nowActive != m_ActiveInHierarchy && !m_Destroying) {
        if (nowActive)
            Loop::Get().Activate(this);
        else
            Loop::Get().Deactivate(this);
    }
}

bool SceneObject::SendMessage(std::string_view method, const MessageArg& arg) {
    bool handled = false;
    // Handlers may add or destroy components, so the loop runs over a separate list of Refs.
    // Components destroyed on the way are skipped, and those added on the way do not get this
    // message.
    std::vector<Ref<Component>> comps;
    for (auto& c : m_Components) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        try {
            // The call stands before the || so that every live component gets the message; the
            // other way round, the first one to handle it would keep it from the rest.
            handled = c->OnMessage(method, arg) || handled;
        } catch (const std::exception& e) {
            // A component that throws a standard exception does not stop the ones after it.
            Log::Error("Exception in message {} of {}: {}", method, m_Name, e.what());
        }
    }
    return handled;
}

// ---------------------------------------------------------------- free functions

void Destroy(SceneObject* obj, float delay) {
    if (!obj) return;
    if (delay > 0) {
        // The object may be gone before the delay has passed, so the timer holds a Ref, and the
        // request is dropped when that is empty.
        Ref<SceneObject> ref(obj);
        Loop::Get().After(nullptr, delay, [ref] {
            if (SceneObject* o = ref.Get()) Loop::Get().RequestDestroy(o);
        });
        return;
    }
    Loop::Get().RequestDestroy(obj);
}

void Destroy(Component* component) {
    if (component) Loop::Get().RequestDestroy(component);
}

void DestroyImmediate(SceneObject* obj) {
    if (obj) Loop::Get().DestroyNow(obj);
}

void DestroyImmediate(Component* component) {
    if (component) Loop::Get().DestroyNow(component);
}

void DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    if (obj->Parent()) obj->SetParent(nullptr, true);
    Scene* keep = Loop::Get().PersistentScene();
    if (obj->m_Scene != keep) {
        // The root moves into the scene that survives loads.
        std::unique_ptr<SceneObject> owned = obj->DetachOwned();
        // The scene pointer changes only after DetachOwned, which uses it to find the old root
        // list.
        obj->SetSceneRecursive(keep);
        keep->m_Roots.push_back(std::move(owned));
        // DetachOwned reported the removal; this reports the arrival in the new list.
        Loop::Get().TreeChanged();
    }
    obj->m_KeepAcrossLoads = true;
}

} // namespace Engine
