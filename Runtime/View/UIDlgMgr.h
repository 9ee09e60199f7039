#pragma once
#include "Engine/Core/Log.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Ref.h"
#include "Runtime/Helper/TypeName.h"
#include "Runtime/Mono/MonoSingleton.h"
#include "Runtime/View/Activity.h"
#include "Runtime/View/UIDialog.h"

#include <typeindex>
#include <vector>

namespace Kelvo {

// The scene's dialog registry: dialog templates set up in the scene, turned into instances fetched by
// class. Templates are keyed by the dialog component's full type, so classes of one simple name in
// different namespaces do not collide. Lives on the scene object of the Activity; never kept across
// scene loads.
class UIDlgMgr : public MonoSingleton<UIDlgMgr> {
public:
    Engine::Ref<Activity> ctx;
    // The scene's dialog templates (inactive scene objects); empty entries are skipped.
    std::vector<Engine::Ref<Engine::SceneObject>> dialogs;
    Engine::OrderedMap<std::type_index, Engine::Ref<Engine::SceneObject>> dicByType;
    Engine::OrderedMap<std::type_index, Engine::Ref<UIDialog>> cacheByType;

    // The scene's shared instance of T, made on first use and again after it was destroyed. A class
    // without a template is logged and gives none.
    template <typename T> static T* GetDlg() {
        UIDlgMgr* mgr = Lookup(typeid(T));
        if (!mgr) return nullptr;
        const std::type_index key(typeid(T));
        if (const Engine::Ref<UIDialog>* cached = mgr->cacheByType.Find(key); cached && *cached)
            return dynamic_cast<T*>(cached->Get());
        // No reference into the cache is held across Create: a dialog's OnCreate may fetch others.
        UIDialog* dlg = mgr->Create(typeid(T));
        mgr->cacheByType.Put(key, dlg);
        return dynamic_cast<T*>(dlg);
    }

    // A new instance of T's template each call, not cached; the caller destroys it when done.
    template <typename T> static T* InstDlg() {
        UIDlgMgr* mgr = Lookup(typeid(T));
        return mgr ? dynamic_cast<T*>(mgr->Create(typeid(T))) : nullptr;
    }

    template <typename T> static T* ShowDlg() {
        T* dlg = GetDlg<T>();
        if (dlg) dlg->Show();
        return dlg;
    }

    template <typename T> static bool Contains() {
        UIDlgMgr* mgr = Ins.Get();
        if (!mgr) return false;
        const Engine::Ref<Engine::SceneObject>* t = mgr->dicByType.Find(std::type_index(typeid(T)));
        return t && *t;
    }

protected:
    void Awake() override;

private:
    // The registry holding a template of that type, or none with an error line.
    static UIDlgMgr* Lookup(const std::type_info& type);
    UIDialog* Create(const std::type_info& type);
};

} // namespace Kelvo
