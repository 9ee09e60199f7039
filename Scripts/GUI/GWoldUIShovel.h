#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector3.h"

#include <cstdint>

namespace Engine {
class Image;
class SceneObject;
struct PointerEventData;
} // namespace Engine

namespace Tidewold {

struct DLevelItem;
class Goods;
class ShovelTrigger;

// The HUD's shovel, from level 8. A short press opens its help; a press held or moved becomes a drag:
// the button follows the finger, its trigger the map point under it, and letting go over an item the
// shovel may take asks whether it should go. The button always comes back to its slot.
//
// The button object must start active in its scene: it subscribes when it wakes, and the map load then
// hides or shows it by level.
class GWoldUIShovel : public Engine::Behaviour {
public:
    static constexpr int32_t OpenLevel = 8;
    // A press held this long, or moved this far (pixels), is a drag.
    static constexpr float HangTime = 0.3f;
    static constexpr float MoveSlop = 10.f;
    // The rest position is read again once the HUD layout has settled.
    static constexpr float SettleDelay = 0.1f;

    Engine::Vector3 m_LocPos;
    Engine::Vector3 m_WorldPos;
    Engine::Ref<ShovelTrigger> m_Trigger;
    Engine::Ref<Engine::SceneObject> m_Text;
    // The button's own image, see-through while dragged (the shovel's picture is a child and stays).
    Engine::Ref<Engine::Image> m_Image;
    float timeTap = 0;
    bool isTapDown = false;
    bool isTapHang = false;

    void OnTapDown(Engine::PointerEventData& e);
    void OnTapHang(Engine::PointerEventData& e);
    void OnTapMove(Engine::PointerEventData& e);
    void OnTapUp(Engine::PointerEventData& e);
    void OnTapClick();
    // The level gate; also the answer to a level reward.
    void OpenCheck(const DLevelItem* row);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnMapLoaded();
    void ReadRestPos();
    void Release();
    void SetLayoutOn(bool on);
    // The item on the trigger's hovered tile when the shovel may take it, else none.
    Goods* ShovelableUnderTrigger() const;

    bool m_LvlListening = false;
};

} // namespace Tidewold
