/*
 * Polls the safe area every frame and turns it into panel anchors when it differs from the one
 * applied last.
 */
#include "Runtime/UI/UISafeArea.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/RectTransform.h"

namespace Kelvo {

void UISafeArea::Awake() {
    m_Panel = GetObject()->GetTransformAs<Engine::RectTransform>();
}

void UISafeArea::Start() {
    Refresh();
}

void UISafeArea::Update() {
    Refresh();
}

void UISafeArea::Refresh() {
    Engine::Rect area = Engine::Screen::SafeArea();
    if (area != m_LastSafeArea) ApplySafeArea(area);
}

void UISafeArea::ApplySafeArea(const Engine::Rect& area) {
    const float w = static_cast<float>(Engine::Screen::Width()),
                h = static_cast<float>(Engine::Screen::Height());
    Engine::RectTransform* panel = m_Panel.Get();
    if (!panel || w <= 0 || h <= 0) return; // tried again once the screen has a size
    // Stored only past the size check, so an early return leaves the next frame to retry.
    m_LastSafeArea = area;
    // Anchors are fractions of the screen: on 1000 x 2000, an area at (0, 100) sized 1000 x 1800
    // gives (0, 0.05) and (1, 0.95).
    panel->SetAnchorMin({area.x / w, area.y / h});
    panel->SetAnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
}

} // namespace Kelvo
