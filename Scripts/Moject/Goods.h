#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Events/EvTypes.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
class BoxCollider2D;
class SceneObject;
class SpriteRenderer;
} // namespace Engine

namespace Tidewold {

class GMapTile;
class GsEleTimer;
class GTipGACountMap;
class GTipHoverArrow;
class IHoverAward;

// The component every item standing on a board cell carries: its design row, its cell and its
// origin, and the operations through which the board, the touch layer, the merge rule and the save
// talk to it. Every item kind derives from it.
class Goods : public Engine::Behaviour {
public:
    using Json = nlohmann::ordered_json;

    // How the item came onto the board; stored as a 32-bit integer.
    using GenBy = GoodsGenBy;

    // Keys of the per-item save object.
    static constexpr const char* KeyDataId = "Id";
    static constexpr const char* KeyDataStatus = "Status";
    static constexpr const char* KeyDataUnit = "Unit";
    static constexpr const char* KeyDataTotal = "Total";
    static constexpr const char* KeyDataRemain = "Remain";
    static constexpr const char* KeyDataTimer = "Timer";
    static constexpr const char* KeyDataCoolDown = "CoolD";
    static constexpr const char* KeyDataOrder = "Order";
    static constexpr const char* KeyDataProduce = "Produce";

    // Closer than this to its cell, an item is put there instead of moved.
    static constexpr float SnapDistance = 0.05f;
    static constexpr float LineMoveTime = 0.3f;
    static constexpr float ThrowTime = 0.5f;
    static constexpr int ThrowResolution = 10;
    // Where the activity badge sits from the item's position.
    static constexpr Engine::Vector3 AtvBadgeOffset{-0.42f, -0.1f, 0};

    // The eighteen operations, in slot order.
    virtual void OnBuild(const DGoodsItem& data, GenBy genBy);
    virtual void OnInit(const Json& json);
    virtual void StatusCheck();
    virtual bool CanMove();
    virtual bool CanMerge();
    virtual bool IsFour();
    virtual void DeSpawn();
    virtual void OnTapDown();
    virtual void OnTapMoveBegin();
    virtual void OnTapClick();
    virtual void OnMoveStart();
    virtual void OnMoveEnd();
    virtual bool GTipArrowVerify();
    virtual bool CanBeShoveled();
    virtual void OnBeShoveled();
    virtual Json ToData();
    virtual void OnAnimGenBegin();
    virtual void OnAnimGenOver();

    Engine::SpriteRenderer* Icon() const { return m_Icon.Get(); }
    // The job timer of timed kinds; none until those kinds exist.
    GsEleTimer* Timer() const { return m_Timer.Get(); }
    bool isMoving() const { return m_IsMoving; }
    Engine::Vector2Int Grid() const { return m_Grid; }
    Engine::Vector3 GridPos() const { return m_GridPos; }
    GMapTile* Tile() const { return m_Tile.Get(); }
    const std::string& Coord() const { return m_Coord; }
    // Binds the cell: the key, its tile, the tile's grid coordinate and position.
    void Coord(const std::string& key);
    const DGoodsItem& Data() const { return m_Data; }
    GenBy Origin() const { return m_GenBy; }
    // DeSpawn has run: the item is leaving the board and answers no callback any more.
    bool IsRemoved() const { return m_Removed; }

    Engine::Vector3 Position() const;
    void SetPosition(const Engine::Vector3& position);
    // The tile's four-cell centre for a four-cell item, else the tile's position.
    void SetPosition(const GMapTile& tile);

    // A slide to the item's cell (dropped back, pushed off its cell).
    void MoveToTargetLine();
    // An arc to the item's cell (thrown out by a producer, a box, the airship or a lantern).
    void MoveToTargetThrow();
    void HideOnMoved();

    // The reward bubble, the guide arrow and the count bar over the item, each spawned on first need
    // and remembered until hidden. A second show of the bubble changes only its badge.
    IHoverAward* HoverAwardShow(Engine::SpritePtr icon, int count, Engine::SpritePtr badge);
    void HoverAwardHide();
    IHoverAward* HoverAward() const;
    // Only where GTipArrowVerify allows it.
    void HoverArrowShow();
    void HoverArrowHide();
    GTipHoverArrow* HoverArrow() const { return m_HoverArrow.Get(); }
    void GACountShow(int total, int remain);
    void GACountHide();
    GTipGACountMap* GACount() const { return m_GACount.Get(); }

    // Appear and feedback animations, from the controllers of ResEMerge.
    void AnimShowGenGen();
    void AnimShowGenGA();
    void AnimShowDsyMerge();
    void AnimShowZoom();
    void AnimShowProductZoom();
    void AnimShowGATap(const std::string& state);
    void AnimHide();

    // The squash feedback on the item's icon; the callback runs between its two halves.
    static void PlayMojAnimTap(Goods* goods, std::function<void()> callback);
    static void PlayMojAnimAward(Goods* goods, std::function<void()> callback);

    // The badge of the level-target activity.
    void OnAtvTargetBegin();
    void OnAtvTargetFinish(bool isMerge);
    void OnAtvTargetOver();
    void AtvBadgeShow();
    void AtvBadgeHide();
    void AtvBadgePause();
    void AtvBadgeResume();
    Engine::SceneObject* AtvBadge() const { return m_AtvBadge.Get(); }

    // Animation-event hooks of the item's clips beside the two appear events.
    virtual void OnAnimDsyBegin() {}
    virtual void OnAnimGATapBegin() {}
    virtual void OnAnimGATapFunc() {}

    bool OnMessage(std::string_view method, const Engine::MessageArg& arg) override;

protected:
    // Routes the touches of the item's collider to the item touch layer.
    void Start() override;
    // An integer of the save object; a missing key gives the default, a value of another type too,
    // with an error line naming the kind.
    int64_t SavedInt(const Json& json, const char* key, int64_t def, const char* kind) const;
    // A home hint from the pool kept in slot (spawned once), showing sprite at a point and sorted as
    // the item's tip icons; false when the pool gives none.
    bool HintShow(Engine::Ref<Engine::SceneObject>& slot, const char* sprite, Engine::Vector3 at);
    static void HintHide(Engine::Ref<Engine::SceneObject>& slot);

    Engine::Ref<Engine::BoxCollider2D> m_Collider2D;
    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::SpriteRenderer> m_Icon;
    Engine::Ref<GsEleTimer> m_Timer;
    bool m_IsMoving = false;
    Engine::Vector2Int m_Grid;
    Engine::Vector3 m_GridPos;
    Engine::Ref<GMapTile> m_Tile;
    std::string m_Coord;
    DGoodsItem m_Data;
    GenBy m_GenBy = GenBy::Restore;
    Engine::Ref<Engine::SceneObject> m_AtvBadge;
    // The bubble's component (a GTipHoverRwd, or a castle's own bubble).
    Engine::Ref<Engine::Component> m_HoverAward;
    Engine::Ref<GTipHoverArrow> m_HoverArrow;
    Engine::Ref<GTipGACountMap> m_GACount;

private:
    using Controller = std::shared_ptr<const Engine::AnimatorController>;

    void SetColliderOn(bool on);
    void SortInMap();
    // Where a move ends; false (and an error line) when the item has no tile.
    bool CellTarget(Engine::Vector3& target);
    // Starts a move to the cell: false when it ended at once (no cell, or already within snap
    // distance of it), with OnMoveEnd called.
    bool BeginMove(Engine::Vector3& from, Engine::Vector3& target);
    // Starts the controller on the animator; false (and an error line) when it cannot run.
    bool PlayController(const Controller& controller, const char* name);
    // An appear animation; without its controller the item appears at once.
    void PlayAppear(const Controller& controller, const char* name);
    void StopTweens();
    void SortBadge();

    bool m_Removed = false;
    // The running slide or throw: a new move replaces it.
    Engine::Tween m_Move;
};

} // namespace Tidewold
