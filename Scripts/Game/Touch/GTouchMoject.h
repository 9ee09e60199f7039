#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Scripts/Game/Touch/GTouchBase.h"

#include <cstdint>

namespace Tidewold {

class Goods;
class GMapTile;

// The touch receiver of every board item: press picks the item up, the first move lifts it off the
// board, each move carries it under the finger, release hands it to the drag targeting, a short
// still press is the item's click. One item is held at a time.
class GTouchMoject : public GTouchBase {
public:
    static GTouchMoject Ins;

    // The hold gesture: held this many milliseconds, from this level on, moved less than ClickPixels.
    static constexpr int64_t HangMillis = 889;
    static constexpr int32_t HangLevel = 5;
    // Holds without magnet time: the shop opens while the count is at most ShopTips, and the count
    // goes back to 1 once it passes TipWrap.
    static constexpr int ShopTips = 2;
    static constexpr int TipWrap = 6;

    // The held item has been moved in this press.
    bool isFirstTapMove = false;
    // The hold gesture has fired in this press.
    bool isTapHangTip = false;
    // The item held by the finger; empty when none.
    Engine::Ref<Goods> focus;
    // The world point under the finger, at the item's depth.
    Engine::Vector3 focusTapPos;
    // Item position minus focusTapPos at the press, so the item keeps its place under the finger.
    Engine::Vector3 focusOffset;

    void OnTapDown(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapMove(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapUp(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapClick(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    // Each frame after the pinch step: a still hold of a movable item from level 5 pulls the equal
    // items to the free cells nearest it, or offers the magnet shop when no magnet time is left.
    void OnTapHangValid();
    // Orders the cells for the pull: nearer to the held item's cell first (4-neighbour steps), among
    // equally near ones the more diagonal first. Negative when lh comes first.
    int CompareByTiles(const GMapTile* lh, const GMapTile* rh) const;
    // While the camera edge-scrolls: the held item goes back under the unmoved finger.
    void OnCameraMove();

private:
    // The world point under a screen point through the map camera, at depth z.
    static Engine::Vector3 WorldAt(Engine::Vector2 screen, float z);
    // The pull of the hold gesture with magnet time.
    void MagnetPull(Goods* held);
};

} // namespace Tidewold
