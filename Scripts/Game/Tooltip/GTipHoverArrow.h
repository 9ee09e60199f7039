#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/Game/Tooltip/GTipHoverBase.h"

namespace Engine {
class Animator;
class Component;
class SpriteRenderer;
} // namespace Engine

namespace Tidewold {

// The bobbing arrow that points at what the player should tap: an item, or an island's lock panel.
class GTipHoverArrow : public GTipHoverBase {
public:
    static constexpr float ArrowDuration = 0.8f;
    static constexpr float PanelDrop = 0.3f;
    static constexpr float HideTime = 0.3f;
    static constexpr const char* StateShow = "TipArrowA";
    static constexpr const char* StateHide = "TipArrowI";
    // Over an item the arrow is drawn at this scale, its picture on the point it bobs about.
    static constexpr float ItemScale = 0.6f;

    // An item (Goods) or a lock panel (GIslandLock).
    Engine::Ref<Engine::Component> mGoods;
    Engine::Ref<Engine::Animator> mAnimator;
    Engine::Ref<Engine::SpriteRenderer> mRender;

    // Over the target, starting at the low point. hasHover: the item's reward bubble is shown, so the
    // arrow tilts and stands beside it.
    void Show(Engine::Component* target, bool hasHover);
    // Plays the exit and goes back to its pool a moment later.
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowOverItem(class Goods& item, bool hasHover);
    void SortOverTarget();

    // The template raises the picture so that over a panel it hangs above the panel's top.
    Engine::Vector3 m_PanelRaise;
};

} // namespace Tidewold
