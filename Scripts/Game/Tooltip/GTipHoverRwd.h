#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Game/Tooltip/GTipHoverBase.h"
#include "Scripts/Game/Tooltip/IHoverAward.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class Image;
class SceneObject;
} // namespace Engine

namespace Kelvo {
class ToggleImage;
} // namespace Kelvo

namespace Tidewold {

// The reward bubble over an item: the reward's picture, an optional badge, closed while the board
// lacks the free cells the reward needs. Tapping it is tapping the item.
class GTipHoverRwd : public GTipHoverBase, public IHoverAward {
public:
    static constexpr float Rise = 0.1f;
    // A mine's bubble sits this much lower.
    static constexpr float MineDrop = -0.2f;
    static constexpr float FadeTime = 0.3f;

    Engine::Ref<Goods> mItem;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> badge;
    Engine::Ref<Engine::Canvas> m_Canvas;
    int count = -1;
    // Open and closed looks of the bubble.
    Engine::Ref<Kelvo::ToggleImage> toggle;
    Engine::Ref<Engine::CanvasGroup> group;
    // Shown over the bubble while it is closed.
    Engine::Ref<Engine::SceneObject> closedMark;

    void Show(Goods* item, Engine::SpritePtr reward, int count, Engine::SpritePtr badge) override;
    void Refresh(Engine::SpritePtr badge) override;
    bool IsActive() override;
    void SetBadgeAnim(bool isEnable) override;
    void Hide() override;

    void OnClick();
    // Open when the board has the free cells the reward needs.
    void OnTileEmptyChange();
    bool IsOpen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Sort();

    Engine::Tween m_Fade;
};

} // namespace Tidewold
