/*
 * Decides what a dragged item would do on the cell beneath it and carries that out on release. The
 * start of a drag stores the item and shows the trigger; physics contacts then collect the touched
 * cells, and OnTriggerChg picks the one under the centre, judges it through ItemInMapValid and
 * previews a possible merge. Update moves the trigger after the item and judges again when the
 * centre crosses into another cell. OnTapUp repeats the validity check, hands the item to exactly
 * one GTapHandler call and clears the drag state. The merge group in mTipMatch links preview and
 * drop: its first key is the hovered item.
 */
#include "Scripts/Game/Touch/GFocusTrigger.h"

#include "Scripts/Game/Touch/GTouchMoject.h"

#include "Design/DataAsset/AssetMap.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Handler/GTapHandler.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapIslet.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Component/GsEleMerge.h"
#include "Scripts/Moject/GsEPCrystal.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeUnit.h"
#include "Scripts/Quest/GWoldGuide.h"

#include <algorithm>

namespace Tidewold {

namespace {

Goods* ItemAt(GMapMap& map, const std::string& key) {
    const Engine::Ref<Goods>* found = map.items.Find(key);
    // Null stands for a missing key as well as for an entry whose item has gone; ItemInMapValid
    // tells them apart with Contains.
    return found ? found->Get() : nullptr;
}

GMapTile* TileAt(GMapMap& map, const std::string& key) {
    const Engine::Ref<GMapTile>* found = map.grids.Find(key);
    return found ? found->Get() : nullptr;
}

// Open land for a four-cell item: an unlocked island, or an opened cell of the islet.
bool IsOpenLand(GMapMap& map, const GMapTile& tile) {
    const std::string& owner = tile.Data.island;
    // An owner found among the islands is decided here alone; the islets are asked only when no
    // island has that name.
    if (const Engine::Ref<GMapIsland>* island = map.islands.Find(owner)) return (*island) && (*island)->IsUnlock();
    if (const Engine::Ref<GMapIslet>* islet = map.islets.Find(owner))
        return (*islet) && (*islet)->IsTileUnlock(tile.Data);
    return false;
}

} // namespace

void GFocusTrigger::Awake() {
    if (!ClaimInstance()) return;
    auto& hub = EvMoject::Ins();
    hub.OnTapDown.Add(this, &GFocusTrigger::OnTapDown);
    hub.OnTapMoveBegin.Add(this, &GFocusTrigger::OnTapMoveBegin);
    hub.OnTapUp.Add(this, &GFocusTrigger::OnTapUp);
    hub.OnTapOverMergeRst.Add(this, &GFocusTrigger::OnMergeRst);
    Show(false);
}

void GFocusTrigger::OnDestroy() {
    auto& hub = EvMoject::Ins();
    hub.OnTapDown.Remove(this, &GFocusTrigger::OnTapDown);
    hub.OnTapMoveBegin.Remove(this, &GFocusTrigger::OnTapMoveBegin);
    hub.OnTapUp.Remove(this, &GFocusTrigger::OnTapUp);
    hub.OnTapOverMergeRst.Remove(this, &GFocusTrigger::OnMergeRst);
}

void GFocusTrigger::OnMergeRst(const DGoodsItem*, const DGoodsItem* to, int fromNum, int toNum, GMapTile*) {
    // Merge results from elsewhere are ignored, since only the one raised during the drop's own
    // dispatch belongs to the log line. The id is copied, so nothing refers to the item data
    // afterwards.
    if (m_Dispatching) m_Merged = MergeCounts{fromNum, toNum, to ? to->id : std::string()};
}

void GFocusTrigger::Show(bool on) {
    // Hidden, the trigger hears no contact end: what it touched is forgotten here.
    if (!on) mInside.clear();
    if (GetObject()->ActiveSelf() != on) GetObject()->SetActive(on);
}

Engine::Vector3 GFocusTrigger::FollowPosition(Goods& item) const {
    Engine::Vector3 p = item.Position();
    // A four-cell item's position is shifted from its base cell; taking the offset off puts the
    // trigger on the cell from which GridFourGet works out the covered ones.
    if (item.IsFour()) p = p - AssetMap::GridFourOffset;
    return p;
}

void GFocusTrigger::Follow() {
    if (Goods* item = mFollow.Get()) GetTransform()->SetPosition(FollowPosition(*item));
}

void GFocusTrigger::OnTapDown(Goods*) {}

void GFocusTrigger::OnTapMoveBegin(Goods* item) {
    if (!item) return;
    mFollow = item;
    mOther.Reset();
    Hover.Reset();
    Valid = false;
    // Marks left from an earlier drag are taken down before the new one can build its own group.
    if (!mTipMatch.empty()) OnTriggerMatchTip(false);
    // A release before the first contact puts the item back where it came from.
    lastHover = item->Tile();
    // Moved before it is switched on, so the first contacts arise at the item and not where the
    // last drag ended.
    Follow();
    m_ContactsFresh = false;
    Show(true);
}

void GFocusTrigger::FixedUpdate() {
    // Update clears this again, so a frame without a fixed step before it does not judge on
    // outdated contacts.
    m_ContactsFresh = true;
}

void GFocusTrigger::Update() {
    if (!mFollow || !GTouchMoject::Ins.focus) {
        // The dragged item went away or the touch layer let go of it without a drop.
        mFollow.Reset();
        OnTriggerMatchTip(false);
        Show(false);
        return;
    }
    // The trigger has a size, so near a shared edge it touches both cells and its centre crosses
    // from one to the other without any contact changing: judge again when the cell under the
    // trigger is no longer the hovered one. Only right after a fixed step do the contacts match its
    // position.
    if (m_ContactsFresh && TileUnder() != Hover.Get()) OnTriggerChg();
    m_ContactsFresh = false;
    // Last in the frame, because moving the trigger makes its contacts outdated until the next
    // fixed step.
    Follow();
}

void GFocusTrigger::OnTriggerEnter2D(Engine::BoxCollider2D* other) {
    // Only colliders of map cells are recorded; other contacts do not start a new judgement.
    if (!other || !other->GetComponent<GMapTile>()) return;
    mInside.emplace_back(other);
    OnTriggerChg();
}

void GFocusTrigger::OnTriggerExit2D(Engine::BoxCollider2D* other) {
    if (!other || !other->GetComponent<GMapTile>()) return;
    std::erase_if(mInside, [other](const Engine::Ref<Engine::BoxCollider2D>& c) { return c.Get() == other; });
    OnTriggerChg();
}

GMapTile* GFocusTrigger::TileUnder() const {
    const Engine::Vector2 at = GetTransform()->Position().XY();
    // Several touched cells may contain the centre on a shared edge; the one touched first wins. A
    // centre outside all of them gives null, even while the trigger's rim still touches a cell.
    for (const auto& c : mInside)
        if (Engine::BoxCollider2D* box = c.Get(); box && box->OverlapPoint(at))
            if (auto* tile = box->GetComponent<GMapTile>()) return tile;
    return nullptr;
}

void GFocusTrigger::OnTriggerChg() {
    if (!GetObject()->ActiveInHierarchy()) return;
    Goods* follow = mFollow.Get();
    if (!follow) return;
    // A collider destroyed while touched may leave an empty handle behind.
    std::erase_if(mInside, [](const Engine::Ref<Engine::BoxCollider2D>& c) { return !c; });
    Hover = TileUnder();
    // Keeps the last real cell when the trigger leaves the map, so that an invalid drop can still
    // name one.
    if (Hover) lastHover = Hover;
    // This also sets mOther, so it has to run before the merge preview reads it.
    Valid = ItemInMapValid();

    Goods* other = mOther.Get();
    auto* joker = dynamic_cast<GsEPCrystal*>(follow);
    // Both items must be mergeable and share an id, except that a crystal goes with any mergeable
    // item.
    const bool preview = Valid && other && other->CanMerge() &&
                         ((follow->CanMerge() && follow->Data().id == other->Data().id) || joker);
    if (preview) {
        const std::string key = other->Coord();
        // OnTapUp takes the front key as the drop cell, so the order matters: hovering C in the
        // group A, B, C gives C, A, B. Marking the group again then points its items at the new
        // cell.
        if (std::find(mTipMatch.begin(), mTipMatch.end(), key) != mTipMatch.end()) {
            // Within the same group: the hovered item goes first, the others keep their order.
            std::stable_partition(mTipMatch.begin(), mTipMatch.end(), [&key](const std::string& k) { return k == key; });
            OnTriggerMatchTip(true);
        } else {
            // The old group goes back to its places first; otherwise its keys would stay in the
            // list beside the new ones.
            if (!mTipMatch.empty()) OnTriggerMatchTip(false);
            mTmpList.clear();
            GWoldGameMatch::GetMatchTile(other->Grid(), mTmpList);
            // A smaller group leaves mTipMatch empty, and the drop is then handled as one on an
            // occupied cell.
            if (mTmpList.size() >= 2) {
                mTipMatch.insert(mTipMatch.end(), mTmpList.begin(), mTmpList.end());
                OnTriggerMatchTip(true);
            }
        }
        if (joker) joker->substitute = ResFunc::Ins().GoodsById(other->Data().id);
    } else {
        OnTriggerMatchTip(false);
    }
    // Called after Valid and the group are settled, so listeners see the new verdict.
    GTapHandler::OnTapMoveTile(follow);
}

// Returns the verdict and leaves the occupant of the hovered cell in mOther. The occupant may be
// set although the answer is false, as with a fixed item, so mOther means something for a drop
// only together with Valid.
bool GFocusTrigger::ItemInMapValid() {
    mOther.Reset();
    GMapTile* hover = Hover.Get();
    Goods* follow = mFollow.Get();
    GMapMap* map = GMapMap::Ins.Get();
    if (!hover || !follow || !map) return false;
    GWoldGuide* guide = GWoldGuide::Ins.Get();
    // A running guide can restrict both ends of a move: the cell the item comes from here, and the
    // target cell below.
    if (guide && !guide->LockGridFromCheck(follow->Coord())) return false;
    const std::string& key = hover->GetObject()->Name();
    const bool isItem = map->items.Contains(key);
    // A cell listed neither as occupied nor as empty does not take part in the game and is
    // refused.
    if ((!isItem && !map->empties.Contains(key)) || (guide && !guide->LockGridToCheck(key))) return false;

    Goods* other = isItem ? ItemAt(*map, key) : nullptr;
    if (isItem && !other) return false; // an entry whose item is gone is no place to drop on
    if (other) {
        mOther = other;
        // A four-cell occupant is never pushed aside: only a castle accepts something, either food
        // it can eat or a gnome. These answers are final, so the checks below are not reached.
        if (other->IsFour()) {
            Engine::Log::Info("Item Tap False 挪动到 - 四格物品");
            auto* castle = dynamic_cast<GsHomeCastle*>(other);
            if (castle && castle->CanEat(follow)) return true;
            return castle && castle->CanGnome() && dynamic_cast<GsEPGnome*>(follow);
        }
    }

    if (follow->IsFour()) {
        // Each cell the item would cover must lie on the map, have a tile, be open land and hold
        // nothing or a movable one-cell item; a single failure refuses the drop.
        for (const Engine::Vector2Int cell : GMapGrid::GridFourGet(hover->Coord())) {
            if (!GMapGrid::GridIsInMap(cell)) {
                Engine::Log::Info("Item Tap False 挪动到 - 不在地图");
                return false;
            }
            const std::string& k = GMapGrid::GetKey(cell);
            GMapTile* tile = k.empty() ? nullptr : TileAt(*map, k);
            if (!tile) {
                Engine::Log::Info("Item Tap False 挪动到 - 非法格子");
                return false;
            }
            if (Goods* there = ItemAt(*map, k)) {
                if (!there->CanMove()) {
                    Engine::Log::Info("Item Tap False 挪动到 - 固定物品");
                    return false;
                }
                if (there->IsFour()) return false;
            }
            if (!IsOpenLand(*map, *tile)) {
                Engine::Log::Info("Item Tap False 挪动到 - 未解锁岛");
                return false;
            }
        }
        return true;
    }

    const bool isFree = !other;
    const bool canMove = other && other->CanMove();
    // A one-cell item may go to a free cell or onto an occupant that can give way.
    if (isFree || canMove) return true;
    Engine::Log::Info("Item Tap False 挪动到 - {} _ {}", isFree, canMove);
    return false;
}

// Marks or unmarks the current group on its tiles and items. With true the items turn towards the
// hovered cell; with false they return to their own places and the group is forgotten. On an empty
// group false changes nothing, so callers need not check first.
void GFocusTrigger::OnTriggerMatchTip(bool isMatch) {
    GMapMap* map = GMapMap::Ins.Get();
    GMapTile* hover = Hover.Get();
    if (map) {
        for (const std::string& key : mTipMatch) {
            if (GMapTile* tile = TileAt(*map, key)) tile->OnTriggerMatchTip(isMatch);
            Goods* item = ItemAt(*map, key);
            auto* merge = item ? item->GetComponent<GsEleMerge>() : nullptr;
            // An item already leaving through its merge exit keeps it.
            if (!merge || !item->IsActiveAndEnabled() || merge->Status() == GsEleMerge::MergeStatus::Merged) continue;
            if (isMatch && hover)
                merge->SetStatus(GsEleMerge::MergeStatus::MergeTipY, hover->Position());
            else
                merge->SetStatus(GsEleMerge::MergeStatus::MergeTipN, item->GridPos());
        }
    }
    // Runs without a map too, so stale keys do not survive.
    if (!isMatch) mTipMatch.clear();
}

void GFocusTrigger::OnTapUp(Goods*) {
    Goods* follow = mFollow.Get();
    if (!follow) {
        // An empty handle that still has its raw pointer had an item once. A release without a
        // drag has neither and leaves everything as it is.
        if (mFollow.RawPtr()) {
            // The dragged item went away during the drag.
            mFollow.Reset();
            OnTriggerMatchTip(false);
            Show(false);
        }
        return;
    }
    // The board may have changed since the last contact.
    Valid = ItemInMapValid();
    Goods* other = mOther.Get();
    GMapTile* hover = Hover.Get();
    // Copied because the dispatch below may use the item up, and the log line comes after it. The
    // cell names are copied for the same reason.
    const std::string id = follow->Data().id;
    // A previewed merge takes precedence; then come an occupied cell, an empty one and, when
    // nothing is valid, the way back.
    if (Valid && !mTipMatch.empty()) {
        const std::string cell = mTipMatch.front();
        // Emptied first, so that a result from an earlier drop cannot be logged for this one;
        // still empty after the call, it means the merge was refused.
        m_Merged.reset();
        m_Dispatching = true;
        GTapHandler::OnTapOverMerge(follow, mTipMatch);
        m_Dispatching = false;
        if (m_Merged)
            Engine::Log::Info("Drop merge {} on {}: {} -> {} {}", id, cell, m_Merged->fromNum, m_Merged->toNum,
                              m_Merged->to);
        else
            Engine::Log::Info("Drop merge {} on {}: refused", id, cell);
    } else if (Valid && other) {
        const std::string cell = other->Coord();
        auto* castle = dynamic_cast<GsHomeCastle*>(other);
        auto* gnome = dynamic_cast<GsEPGnome*>(follow);
        auto* unit = dynamic_cast<GsHomeUnit*>(other);
        const char* outcome = "cover";
        // Eating is tried before building, so a gnome that the castle can eat is eaten.
        if (castle && castle->CanEat(follow)) {
            outcome = "eat";
            // An unfinished unit takes a gnome as a builder; a finished one is treated like any
            // other occupant and covered.
            GTapHandler::OnTapOverBeEat(castle, follow);
        } else if (gnome && unit && !unit->IsComplete()) {
            outcome = "build";
            GTapHandler::OnTapOverBuild(gnome, unit);
        } else if (gnome && castle && castle->CanGnome()) {
            outcome = "build castle";
            GTapHandler::OnTapOverBuild(gnome, castle);
        } else {
            GTapHandler::OnTapOverCover(follow, other);
        }
        Engine::Log::Info("Drop {} {} on {}", outcome, id, cell);
    } else if (Valid && hover) {
        const std::string cell = hover->GetObject()->Name();
        GTapHandler::OnTapOverEmpty(follow, cell);
        Engine::Log::Info("Drop empty {} on {}", id, cell);
    } else {
        GMapTile* last = lastHover.Get();
        // The last hovered cell names the place; if its tile has gone, the item's own coordinate
        // does.
        const std::string cell = last ? last->GetObject()->Name() : follow->Coord();
        GTapHandler::OnTapOverInvalid(follow, cell);
        Engine::Log::Info("Drop invalid {} on {}", id, cell);
    }
    Show(false);
    mFollow.Reset();
    // Taken down only after the dispatch, which needs the group. Items already in their merge exit
    // are skipped there, and those left over after a refusal return to their places.
    OnTriggerMatchTip(false);
}

} // namespace Tidewold
