#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class BoxCollider2D;
}

namespace Tidewold {

class GMapTile;
class Goods;
struct DGoodsItem;

// The drag targeting: a trigger that rides with the dragged item, picks the tile under it from the
// tile colliders it touches, judges whether the item may be dropped there, previews a merge with the
// equal items around the hovered one, and on release hands the drop to its outcome handler.
class GFocusTrigger : public Kelvo::MonoSingleton<GFocusTrigger> {
public:
    // Tile colliders in contact, in the order the contacts began.
    std::vector<Engine::Ref<Engine::BoxCollider2D>> mInside;
    // The tile under the dragged item; empty when none.
    Engine::Ref<GMapTile> Hover;
    // The last tile hovered; a drag starts it on the item's own tile.
    Engine::Ref<GMapTile> lastHover;
    // A drop on Hover is allowed.
    bool Valid = false;
    // The dragged item; empty outside a drag.
    Engine::Ref<Goods> mFollow;
    // The item on the hovered cell; empty when the cell is free.
    Engine::Ref<Goods> mOther;
    // The cells of the merge preview, the hovered item's first; empty when none is shown.
    std::vector<std::string> mTipMatch;
    // Scratch list of the group search.
    std::vector<std::string> mTmpList;

    void OnTapDown(Goods* item);
    void OnTapMoveBegin(Goods* item);
    void OnTapUp(Goods* item);
    void OnTriggerChg();
    bool ItemInMapValid();
    void OnTriggerMatchTip(bool isMatch);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Engine::BoxCollider2D* other) override;
    void OnTriggerExit2D(Engine::BoxCollider2D* other) override;

private:
    void Show(bool on);
    void Follow();
    Engine::Vector3 FollowPosition(Goods& item) const;
    // The first tile in contact whose cell holds the trigger's position.
    GMapTile* TileUnder() const;

    // The merge a drop dispatched, for its log line.
    void OnMergeRst(const DGoodsItem* from, const DGoodsItem* to, int fromNum, int toNum, GMapTile* tile);
    struct MergeCounts {
        int fromNum = 0, toNum = 0;
        std::string to;
    };
    bool m_Dispatching = false;
    std::optional<MergeCounts> m_Merged;

    // A fixed step has reported the contacts at the trigger's present position.
    bool m_ContactsFresh = false;
};

} // namespace Tidewold
