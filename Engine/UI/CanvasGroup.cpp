/*
 * Holds the alpha and interaction switch of a UI subtree and notifies UISystem when the switch
 * flips. AllowsInteraction climbs the parents anew on each call.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/UISystem.h"

#include <algorithm>

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = std::clamp(alpha, 0.f, 1.f);
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable == m_Interactable) return;
    m_Interactable = interactable;
    if (auto* ui = Loop::Get().FindService<UISystem>()) ui->InteractionChanged();
}

void CanvasGroup::OnEnable() {
    if (!m_Interactable)
        if (auto* ui = Loop::Get().FindService<UISystem>()) ui->InteractionChanged();
}

void CanvasGroup::OnDisable() {
    if (!m_Interactable)
        if (auto* ui = Loop::Get().FindService<UISystem>()) ui->InteractionChanged();
}

// The nearest group speaks first. One that forbids interaction ends the climb even if it ignores
// its parents; one that allows it and ignores them hides any refusal higher up. With no group,
// interaction is allowed.
bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->IsActiveAndEnabled()) {
                if (!g->m_Interactable) return false;
                if (g->IgnoreParentGroups) return true;
            }
    return true;
}

} // namespace Engine
