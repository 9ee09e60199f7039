/*
 * Builds a toast from a template, gives it its text, records it as the current one and then
 * parents it under the scene's toast layer. The one-argument Show takes its template from ResKelvo
 * and hands over to the other; Cancel reaches only the toast recorded last.
 */
#include "Runtime/Toast/ToastMgr.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Runtime/Toast/UIToast.h"

namespace Kelvo {

void ToastMgr::Show(const std::string& msg) {
    ResKelvo* res = ResKelvo::Ins.Get();
    if (!res) {
        Engine::Log::Error("ToastMgr: no ResKelvo in this scene for the toast \"{}\"", msg);
        return;
    }
    Show(res->layToast, msg);
}

void ToastMgr::Show(const std::string& layout, const std::string& msg) {
    if (msg.empty()) return;
    Engine::SceneObject* o = Engine::Instantiate(layout, nullptr);
    if (!o) return;
    UIToast* toast = o->GetComponent<UIToast>();
    if (!toast) {
        Engine::Log::Error("ToastMgr: the template {} has no toast component", layout);
        Engine::Destroy(o);
        return;
    }
    toast->SetLabel(msg);
    // Replaces the reference without destroying the earlier toast, which Cancel can then no longer
    // reach.
    current = toast;
    if (ToastMgr* layer = Ins.Get())
        o->SetParent(layer->GetObject(), true);
    else
        Engine::Log::Error("ToastMgr: no toast layer in this scene");
    // Set after parenting, so both values are relative to the layer.
    o->GetTransform()->SetLocalScale(Engine::Vector3::One());
    o->GetTransform()->SetLocalPosition({0, -280, 0});
}

void ToastMgr::Cancel() {
    Engine::Guard("ToastMgr.Cancel", [] {
        if (UIToast* t = current.Get()) t->Destroy();
    });
}

} // namespace Kelvo
