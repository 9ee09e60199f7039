/*
 * Switches, orders, parents and clears scene objects, mostly doing nothing when the object is
 * null. AddActorAt builds on AddActor and then SetZIndex, while Clear stops an object's own tweens
 * before emptying it through ClearChildren.
 */
#include "Runtime/Extend/ExtVantle.h"

#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Runtime/Mono/GameApp.h"

namespace Kelvo {

void ExtVantle::SetActive(ObjArg ui, bool visible) {
    if (ui) ui.Obj->SetActive(visible);
}

bool ExtVantle::IsActive(ObjArg ui) {
    return ui && ui.Obj->ActiveSelf();
}

void ExtVantle::SetEnabled(ObjArg go, bool enable) {
    if (!go) return;
    if (auto* button = go.Obj->GetComponent<Engine::Button>()) button->SetInteractable(enable);
}

void ExtVantle::SetDisabled(Engine::Graphic* ui, bool disable) {
    if (!ui) return;
    ResKelvo* res = ResKelvo::Ins.Get();
    // The engine's own grey stands in while ResKelvo::Ins holds no instance.
    ui->SetMaterial(disable ? (res ? res->spmGray : Engine::Material::Grey) : Engine::Material::Default);
    ui->RaycastTarget = !disable;
}

void ExtVantle::AddActor(ObjArg parent, ObjArg child, bool worldPositionStays) {
    if (!child) return;
    Engine::Transform* t = child.T();
    // Done before SetParent, which is then told to keep the local placement, so the zeroed x and y
    // hold under the new parent.
    if (!worldPositionStays) {
        Engine::Vector3 p = t->LocalPosition();
        t->SetLocalPosition({0, 0, p.z});
    }
    child.Obj->SetParent(parent.Obj, worldPositionStays);
    // Comes after SetParent so that it overrides whatever local scale the change of parent left.
    t->SetLocalScale(Engine::Vector3::One());
}

void ExtVantle::AddActorAt(ObjArg parent, int index, ObjArg child, bool worldPositionStays) {
    AddActor(parent, child, worldPositionStays);
    // Must follow AddActor: the index counts among the new parent's children, child included.
    SetZIndex(child, index);
}

void ExtVantle::SetZIndex(ObjArg x, int index) {
    if (!x || !x.Obj->Parent()) return;
    // With 3 children, index 2 is used as given, 3 or more goes last, and -1 becomes 0.
    if (index < x.Obj->Parent()->ChildCount())
        x.Obj->SetSiblingIndex(index < 0 ? 0 : index);
    else
        x.Obj->SetAsLastSibling();
}

int ExtVantle::GetZIndex(ObjArg x) {
    return x ? x.Obj->GetSiblingIndex() : 0;
}

void ExtVantle::ClearChildren(ObjArg x, bool cleanUp) {
    if (!x) return;
    // Handles, not pointers: a child detached from an inactive parent wakes, and its wake may remove a
    // sibling.
    std::vector<Engine::Ref<Engine::SceneObject>> children;
    // Gathered first because detaching a child changes the list being walked.
    for (Engine::SceneObject* c : x.Obj->Children())
        children.emplace_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Engine::SceneObject* child = it->Get();
        if (!child) continue;
        child->SetParent(nullptr, true);
        if (cleanUp) GameApp::Destroy(child);
    }
}

void ExtVantle::Clear(Engine::Object* x, bool cleanUp) {
    if (!x) return;
    // Two passes, since a tween may have x as its target without having it as its id, or the
    // reverse.
    Engine::Tweens::Kill(x, false);
    Engine::Tweens::KillById(Engine::TweenId(x), false);
    // An object that is neither a scene object nor a component only has its tweens killed.
    if (auto* o = dynamic_cast<Engine::SceneObject*>(x))
        ClearChildren(o, cleanUp);
    else if (auto* c = dynamic_cast<Engine::Component*>(x))
        ClearChildren(c, cleanUp);
}

void ExtVantle::Destroy(ObjArg ui) {
    if (ui) Engine::Destroy(ui.Obj);
}

} // namespace Kelvo
