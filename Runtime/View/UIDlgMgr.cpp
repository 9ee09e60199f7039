/*
 * Indexes the scene's dialog templates by class in Awake, then makes instances from them on
 * request. Lookup checks that a template exists and Create copies it, so Create must follow a
 * successful Lookup for the same type.
 */
#include "Runtime/View/UIDlgMgr.h"

#include "Engine/Core/Templates.h"

namespace Kelvo {

void UIDlgMgr::Awake() {
    isNotDestroyOnLoad = false; // the registry always belongs to its scene
    ctx = GetObject()->GetComponent<Activity>();
    // An instance that does not get the claim registers no templates.
    if (!ClaimInstance()) return;
    for (auto& entry : Ins->dialogs) {
        Engine::SceneObject* t = entry.Get();
        if (!t) continue;
        UIDialog* dlg = t->GetComponent<UIDialog>();
        if (!dlg) {
            Engine::Log::Error("UIDlgMgr: the template {} has no dialog component", t->Name());
            continue;
        }
        // Keyed by the object's actual class: a template whose component is B, derived from A, is
        // found under B and not under A.
        dicByType.Put(std::type_index(typeid(*dlg)), t);
        t->SetActive(false);
    }
}

UIDlgMgr* UIDlgMgr::Lookup(const std::type_info& type) {
    UIDlgMgr* mgr = Ins.Get();
    if (!mgr) {
        Engine::Log::Error("UIDlgMgr: no dialog manager in this scene for {}", TypeName(type));
        return nullptr;
    }
    const Engine::Ref<Engine::SceneObject>* t = mgr->dicByType.Find(std::type_index(type));
    // The second test catches a template that was registered but has since been destroyed.
    if (!t || !*t) {
        Engine::Log::Error("UIDlgMgr: no dialog template is registered for {}", TypeName(type));
        return nullptr;
    }
    return mgr;
}

UIDialog* UIDlgMgr::Create(const std::type_info& type) {
    Engine::SceneObject* tmpl = dicByType.At(std::type_index(type)).Get();
    Engine::SceneObject* copy = nullptr;
    {
        // Made inactive inside the build scope, the copy wakes only when it is first shown.
        Engine::BuildScope scope;
        copy = Engine::Instantiate(tmpl, nullptr);
        if (copy) copy->SetActive(false);
    }
    if (!copy) return nullptr;
    UIDialog* dlg = nullptr;
    // An exact match, so a component merely derived from the type is passed over.
    for (UIDialog* d : copy->GetComponents<UIDialog>())
        if (typeid(*d) == type) dlg = d;
    if (!dlg) {
        Engine::Log::Error("UIDlgMgr: the copy of {} has no {}", tmpl->Name(), TypeName(type));
        Engine::Destroy(copy);
        return nullptr;
    }
    // Runs while the copy is still inactive, before any Show.
    dlg->OnCreate(ctx.Get());
    return dlg;
}

} // namespace Kelvo
