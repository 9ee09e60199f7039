#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Kelvo {

// Keeps its rectangle inside the device's safe area (notches, system bars).
class UISafeArea : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> m_Panel;
    Engine::Rect m_LastSafeArea{-1, -1, -1, -1};

    // Anchors from the safe rectangle in pixels of the current screen; nothing while the screen has no
    // size.
    void ApplySafeArea(const Engine::Rect& area);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Refresh();
};

} // namespace Kelvo
