#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Render/IColored.h"

namespace Engine {

class SceneObject;

// Alpha, interaction and pointer hits for a whole subtree of UI.
class CanvasGroup : public Behaviour, public IAlphaGroup {
public:
    float GetAlpha() const override { return m_Alpha; }
    void SetAlpha(float alpha) override;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Off: the graphics below take no pointer hits.
    bool BlocksRaycasts = true;
    // On: groups above this one are not applied.
    bool IgnoreParentGroups = false;

    // False when an enabled group on the object or above it turns interaction off.
    static bool AllowsInteraction(const SceneObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_Alpha = 1.f;
    bool m_Interactable = true;
};

} // namespace Engine
