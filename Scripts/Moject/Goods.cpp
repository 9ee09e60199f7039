/*
 * Carries a board item from OnBuild, which binds its row and components, to DeSpawn, which clears
 * what hangs on it and returns it to the pool. Both kinds of move start in BeginMove and finish in
 * OnMoveEnd; appear clips report back by name through OnMessage. Each of these turns the collider
 * off for its duration, then on again, sorts the item and runs StatusCheck. Coord must have bound
 * a tile before a move, since the target comes from it. DeSpawn sets the removed flag, and late
 * callbacks test it before acting.
 */
#include "Scripts/Moject/Goods.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Tweens.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Active/AtvTargetMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Tooltip/GTipGACountMap.h"
#include "Scripts/Game/Tooltip/GTipHomeGA.h"
#include "Scripts/Game/Tooltip/GTipHoverArrow.h"
#include "Scripts/Game/Tooltip/GTipHoverRwd.h"
#include "Scripts/Game/Touch/GTouchMoject.h"
#include "Scripts/Moject/Component/GsEleMerge.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Pools/MonoR.h"
#include "Scripts/Pools/ResEMerge.h"

#include <algorithm>
#include <climits>
#include <exception>

namespace Tidewold {

namespace {

// Compared with the running activity's target type: at this value merges pay experience, and
// badges are not begun.
constexpr int kTargetTypeMerge = 2;
constexpr float kBadgeScale = 0.6f;

int AtvTargetType() {
    return OwnMapMajor::Ins().Active.Target.Type();
}

Engine::SpritePtr AtvExpSprite() {
    ResEMerge* res = ResEMerge::Ins.Get();
    return res ? res->spAtvExp : nullptr;
}

// Plays stretch and counter-stretch on the icon, with the callback after the second stage, about
// 0.21 s in (0.01 + 0.1 + 0.1). Without an icon the callback runs at once; with one, it is dropped
// if the item was removed or destroyed meanwhile.
void Squash(Goods* goods, std::function<void()> callback) {
    Engine::SpriteRenderer* icon = goods ? goods->Icon() : nullptr;
    if (!icon) {
        // Whatever waits for the feedback must still go on.
        Engine::Log::Error("Goods squash: {} has no icon", goods ? goods->Data().id : "no item");
        if (callback) callback();
        return;
    }
    Engine::Transform* t = icon->GetTransform();
    // Ends a squash still running on this icon, so quick taps do not stack; the first 0.01 s step
    // below then restores full scale from wherever that one stopped. The same id lets StopTweens
    // find the sequence.
    Engine::Tweens::KillById(t);
    Engine::Ref<Goods> self(goods);
    auto middle = [self, callback = std::move(callback)] {
        if (self && !self->IsRemoved() && callback) callback();
    };
    Engine::Sequence::Create()
        .SetId(t)
        .Append(Engine::Tweens::Scale(t, Engine::Vector3{1, 1, 1}, 0.01f))
        .Append(Engine::Tweens::Scale(t, Engine::Vector3{1.15f, 0.85f, 0}, 0.1f))
        .Append(Engine::Tweens::Scale(t, Engine::Vector3{0.85f, 1.15f, 0}, 0.1f))
        .AppendCallback(std::move(middle))
        .Append(Engine::Tweens::Scale(t, Engine::Vector3{1, 1, 1}, 0.1f));
}

// The picture is the renderer on the object named "Icon" when the template has one, since a glow
// may stand before it in the tree; otherwise the first renderer.
Engine::SpriteRenderer* FindIcon(Engine::SceneObject* obj) {
    for (Engine::SpriteRenderer* r : obj->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        if (r->GetObject()->Name() == "Icon") return r;
    return obj->GetComponentInChildren<Engine::SpriteRenderer>(true);
}

} // namespace

// ---- the eighteen operations ----

void Goods::OnBuild(const DGoodsItem& data, GenBy genBy) {
    Engine::SceneObject* obj = GetObject();
    // A pooled object comes back with the flag its last DeSpawn set; left on, it would silence the
    // appear and move ends and make the next DeSpawn do nothing.
    m_Removed = false;
    m_Icon = FindIcon(obj);
    m_Animator = obj->GetOrAddComponent<Engine::Animator>();
    m_Collider2D = obj->GetComponent<Engine::BoxCollider2D>();
    // Stored before CanMerge is asked below, because that answer is read from this row.
    m_Data = data;
    m_GenBy = genBy;
    obj->SetName(data.id);
    if (m_Icon)
        m_Icon->SetSpriteName(data.icon);
    else
        Engine::Log::Error("Goods.OnBuild {}: the template has no icon", data.id);
    // Every item that can merge carries its merge hint and exit.
    if (CanMerge()) obj->GetOrAddComponent<GsEleMerge>()->OnBuild(this);
}

void Goods::OnInit(const Json& json) {
    (void)json;
}

void Goods::StatusCheck() {}

bool Goods::CanMove() {
    return true;
}

bool Goods::CanMerge() {
    return m_Data.HasNext();
}

bool Goods::IsFour() {
    return false;
}

void Goods::DeSpawn() {
    if (m_Removed) return;
    // Set before the clean-up, so a second DeSpawn returns at once and whatever the hides below
    // call back into already sees the item as removed.
    m_Removed = true;
    // A worker avatar is the item's child: back to the pool, idle, before the item goes.
    if (GsEleTimer* timer = Timer()) timer->TipWorkerHide(true);
    // Tips over the item live outside it: they go with it rather than float over an empty cell.
    HoverAwardHide();
    HoverArrowHide();
    GACountHide();
    // Nothing of a move, an appear or a squash may finish on an item that has left the board.
    StopTweens();
    if (auto* animator = m_Animator.Get()) animator->SetEnabled(false);
    if (auto* pool = Kelvo::MonoPoolMgr::Ins.Get()) {
        pool->DeSpawn(GetObject(), 0);
    } else {
        Engine::Log::Error("Goods.DeSpawn {}: no pool manager, the item is destroyed", m_Data.id);
        Engine::Destroy(GetObject());
    }
}

void Goods::OnTapDown() {
    HoverArrowHide();
}

void Goods::OnTapMoveBegin() {
    m_IsMoving = true;
    HideOnMoved();
}

void Goods::OnTapClick() {}

void Goods::OnMoveStart() {
    m_IsMoving = true;
    // A drag begun by touch (OnTapMoveBegin) keeps the collider on; a move by tween turns it off
    // until OnMoveEnd, so touches do not land on an item in flight.
    SetColliderOn(false);
    HideOnMoved();
}

void Goods::OnMoveEnd() {
    if (m_Removed) return;
    m_IsMoving = false;
    SetColliderOn(true);
    SortInMap();
    StatusCheck();
    // Last, so the badge is sorted after the item itself has its order and status.
    AtvBadgeResume();
}

bool Goods::GTipArrowVerify() {
    return false;
}

bool Goods::CanBeShoveled() {
    return true;
}

void Goods::OnBeShoveled() {
    HoverArrowHide();
    HoverAwardHide();
    GACountHide();
}

int64_t Goods::SavedInt(const Json& json, const char* key, int64_t def, const char* kind) const {
    if (!json.is_object()) return def;
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return def;
    // Unsigned is tested first, because the library's is_number_integer is true for unsigned
    // values too and a large one would wrap negative. So 9223372036854775808 gives INT64_MAX, -5
    // takes the signed branch below, and 3.5 or a string gives the default with an error line. A
    // null gives the default silently.
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    }
    if (it->is_number_integer()) return it->get<int64_t>();
    Engine::Log::Error("{}.OnInit {}: \"{}\" is no integer ({}); {} is used", kind, m_Data.id, key, it->dump(), def);
    return def;
}

bool Goods::HintShow(Engine::Ref<Engine::SceneObject>& slot, const char* sprite, Engine::Vector3 at) {
    Engine::SceneObject* hint = slot.Get();
    if (!hint) {
        hint = MonoPool::SpawnTipHomeTips(nullptr, this);
        if (!hint) return false;
        // Kept in the slot, so the next call moves and repaints this hint instead of spawning
        // another. When the pool gives none, the slot stays empty and a later call tries again.
        slot = hint;
    }
    // Pooled hints come back with whatever picture they last showed.
    if (auto* r = hint->GetComponentInChildren<Engine::SpriteRenderer>(true)) {
        r->SetSpriteName(sprite);
        GWoldGameSortOrder::GsSortOrderTipIco(this, r);
    }
    hint->GetTransform()->SetPosition(at);
    hint->SetActive(true);
    return true;
}

void Goods::HintHide(Engine::Ref<Engine::SceneObject>& slot) {
    if (Engine::SceneObject* hint = slot.Get()) {
        // Detached and switched off before Destroy, so the hint is out of sight and no longer the
        // item's child, whenever the destruction itself takes place.
        hint->SetParent(nullptr, true);
        hint->SetActive(false);
        Engine::Destroy(hint);
    }
    slot = {};
}

Goods::Json Goods::ToData() {
    // The JSON type keeps insertion order, so the id comes first and keys a derived kind appends
    // follow it.
    Json o = Json::object();
    o[KeyDataId] = m_Data.id;
    return o;
}

void Goods::OnAnimGenBegin() {
    SetColliderOn(false);
}

// The end of an appear: undoes OnAnimGenBegin and does the work that waited for the item to stand
// in its cell. The merge experience is paid here and not at the merge itself, so an item removed
// before its clip ends pays none.
void Goods::OnAnimGenOver() {
    if (m_Removed) return;
    SetColliderOn(true);
    SortInMap();
    StatusCheck();
    HoverArrowShow();
    if (m_GenBy == GenBy::Merge) OnAtvTargetFinish(true);
}

void Goods::Start() {
    if (auto* tap = GetComponent<Kelvo::TapCollider2DEvent>()) tap->iTap = &GTouchMoject::Ins;
}

// ---- cell and position ----

void Goods::Coord(const std::string& key) {
    // The key is kept even when no tile is found. The tile handle is then empty, which makes
    // CellTarget fail, while m_Grid and m_GridPos hold their former values.
    m_Coord = key;
    m_Tile.Reset();
    GMapMap* map = GMapMap::Ins.Get();
    const Engine::Ref<GMapTile>* found = map ? map->grids.Find(key) : nullptr;
    GMapTile* tile = found ? found->Get() : nullptr;
    if (!tile) {
        Engine::Log::Error("Goods {}: no tile at {}", m_Data.id, key);
        return;
    }
    m_Tile = tile;
    m_Grid = tile->Coord();
    m_GridPos = tile->Position();
}

Engine::Vector3 Goods::Position() const {
    return GetTransform()->Position();
}

void Goods::SetPosition(const Engine::Vector3& position) {
    GetTransform()->SetPosition(position);
}

void Goods::SetPosition(const GMapTile& tile) {
    SetPosition(IsFour() ? tile.PosGridFour() : tile.Position());
}

bool Goods::CellTarget(Engine::Vector3& target) {
    GMapTile* tile = Tile();
    if (!tile) {
        Engine::Log::Error("Goods {}: no cell to move to at {}", m_Data.id, m_Coord);
        return false;
    }
    target = IsFour() ? tile->PosGridFour() : tile->Position();
    return true;
}

// ---- moves ----

bool Goods::BeginMove(Engine::Vector3& from, Engine::Vector3& target) {
    const bool hasCell = CellTarget(target);
    from = Position();
    // Stops the earlier move before OnMoveStart, so two tweens do not pull the item to different
    // cells. Its position was read just above, and the new move starts from there.
    m_Move.Kill();
    // Run on every path, even when no tween follows: the two early exits below call OnMoveEnd
    // themselves, so start and end stay paired.
    OnMoveStart();
    if (!hasCell) {
        // Stay where it is, but never with the collider left off.
        OnMoveEnd();
        return false;
    }
    // At 0.04 from the cell the item is simply placed; at 0.06 it travels.
    if (Engine::Vector3::Distance(from, target) < SnapDistance) {
        SetPosition(target);
        OnMoveEnd();
        return false;
    }
    return true;
}

void Goods::MoveToTargetLine() {
    Engine::Vector3 from, target;
    if (!BeginMove(from, target)) return;
    // The tween may outlive the item, so its completion holds a handle and not this.
    Engine::Ref<Goods> self(this);
    m_Move = Engine::Tweens::Move(GetTransform(), target, LineMoveTime).OnComplete([self] {
        if (self) self->OnMoveEnd();
    });
}

void Goods::MoveToTargetThrow() {
    Engine::Vector3 from, target;
    if (!BeginMove(from, target)) return;
    const float d = Engine::Vector3::Distance(from, target);
    // The arc's height grows with distance between two limits: a throw of 3 rises 0.6, one of 1
    // would give 0.2 and is lifted to 0.3, and one of 10 would give 2 and is held at 1.2.
    const float rise = std::clamp(d / 6.f * 1.2f, 0.3f, 1.2f);
    // Above the midpoint of the line: from (0, 0) to (3, 0) the apex is (1.5, 0.6). Depth is taken
    // from the start point.
    const Engine::Vector3 apex{(from.x + target.x) / 2, (from.y + target.y) / 2 + rise, from.z};
    Engine::Ref<Goods> self(this);
    m_Move = Engine::Tweens::Path(GetTransform(), {from, apex, target}, ThrowTime, ThrowResolution)
                 .OnComplete([self] {
                     if (self) self->OnMoveEnd();
                 });
}

void Goods::HideOnMoved() {
    HoverAwardHide();
    HoverArrowHide();
    GACountHide();
    // Only switched off, since OnMoveEnd shows the same badge again; the bubble, arrow and bar
    // above are given up for good.
    AtvBadgePause();
    // Picked up: the job's tips hide, its worker stays bound until the next status check seats it.
    if (GsEleTimer* timer = Timer()) timer->TipWorkerHide(false);
}

IHoverAward* Goods::HoverAward() const {
    // The handle is typed as a plain component because two unrelated bubble classes can fill it;
    // the cast finds their common interface, and an empty handle gives null.
    return dynamic_cast<IHoverAward*>(m_HoverAward.Get());
}

IHoverAward* Goods::HoverAwardShow(Engine::SpritePtr icon, int count, Engine::SpritePtr badge) {
    // With a bubble already up, icon and count are ignored; hide it first to show another reward.
    if (IHoverAward* shown = HoverAward()) {
        shown->Refresh(std::move(badge));
        return shown;
    }
    // A castle's bubble is its generator's.
    if (auto* castle = dynamic_cast<GsHomeCastle*>(this)) {
        GTipHomeGA* bubble = MonoPool::SpawnTipHomeGA(castle);
        if (!bubble) return nullptr;
        m_HoverAward = bubble;
        bubble->Show(this, std::move(icon), count, std::move(badge));
        return bubble;
    }
    GTipHoverRwd* bubble = MonoPool::SpawnTipItemHover(this);
    if (!bubble) return nullptr;
    // Remembered before Show, so a call to HoverAward from inside it already finds the bubble.
    m_HoverAward = bubble;
    bubble->Show(this, std::move(icon), count, std::move(badge));
    return bubble;
}

void Goods::HoverAwardHide() {
    IHoverAward* bubble = HoverAward();
    // Cleared before Hide, so a call back into this method finds nothing and cannot hide the
    // bubble twice. The arrow and the count bar follow the same order.
    m_HoverAward = nullptr;
    if (bubble) bubble->Hide();
}

void Goods::HoverArrowShow() {
    if (m_HoverArrow || !GTipArrowVerify()) return;
    GTipHoverArrow* arrow = nullptr;
    // A failed spawn costs only the arrow. Let through, the exception would leave OnAnimGenOver
    // before it pays the merge experience.
    try {
        arrow = MonoPool::SpawnTipArrow();
    } catch (const std::exception& e) {
        Engine::Log::Error("Goods.HoverArrowShow {}: no arrow: {}", m_Data.id, e.what());
        return;
    }
    m_HoverArrow = arrow;
    IHoverAward* bubble = HoverAward();
    // The arrow learns here, once, whether a bubble is showing; a bubble shown later does not pass
    // through this call.
    arrow->Show(this, bubble && bubble->IsActive());
}

void Goods::HoverArrowHide() {
    GTipHoverArrow* arrow = m_HoverArrow.Get();
    m_HoverArrow = nullptr;
    if (arrow) arrow->Hide();
}

void Goods::GACountShow(int total, int remain) {
    GTipGACountMap* bar = m_GACount.Get();
    // A bar already up is moved and given the new figures, so repeated calls keep one bar.
    if (!bar) {
        bar = MonoPool::SpawnTipProgress();
        if (!bar) return;
        m_GACount = bar;
    }
    bar->GetTransform()->SetPosition(Position());
    bar->Show(this, total, remain);
}

void Goods::GACountHide() {
    GTipGACountMap* bar = m_GACount.Get();
    m_GACount = nullptr;
    if (bar) bar->Hide();
}

// Tweens are found in three ways: the stored move, those targeting a transform or the icon, and
// those tagged with a transform as id, as the squash is. Skipping one would let it go on changing
// a pooled object after its next use has begun.
void Goods::StopTweens() {
    m_Move.Kill();
    Engine::Transform* t = GetTransform();
    Engine::Tweens::Kill(t);
    Engine::Tweens::KillById(t);
    if (auto* icon = m_Icon.Get()) {
        Engine::Transform* it = icon->GetTransform();
        Engine::Tweens::Kill(it);
        Engine::Tweens::KillById(it);
        Engine::Tweens::Kill(icon);
    }
}

void Goods::SetColliderOn(bool on) {
    if (auto* c = m_Collider2D.Get()) c->SetEnabled(on);
}

void Goods::SortInMap() {
    if (auto* order = GWoldGameSortOrder::Ins.Get())
        order->SetOrderInMap(this);
    else
        Engine::Log::Error("Goods {}: the scene has no render order", m_Data.id);
}

// ---- animations ----

bool Goods::PlayController(const Controller& controller, const char* name) {
    Engine::Animator* animator = m_Animator.Get();
    // Both are needed; the name serves the error line alone.
    if (!animator || !controller) {
        Engine::Log::Error("Goods {}: cannot play {} ({})", m_Data.id, name,
                           animator ? "no controller in ResEMerge" : "no animator");
        return false;
    }
    animator->SetController(controller);
    animator->SetEnabled(true);
    return true;
}

void Goods::PlayAppear(const Controller& controller, const char* name) {
    // With the clip running, its own events bring OnAnimGenBegin and OnAnimGenOver through
    // OnMessage. Calling them here as well would pay a merge twice.
    if (PlayController(controller, name)) return;
    // The clip would have turned the collider back on at its end.
    OnAnimGenBegin();
    OnAnimGenOver();
}

namespace {
// Asset returns a reference, so the empty result needs an object that outlives the call.
// PlayController then treats it as a missing controller.
const ResEMerge::Controller kNone;
const ResEMerge::Controller& Asset(ResEMerge::Controller ResEMerge::*field) {
    ResEMerge* res = ResEMerge::Ins.Get();
    return res ? res->*field : kNone;
}
} // namespace

void Goods::AnimShowGenGen() {
    // A restored item was already on the board, so it gets the stay clip and not the zoom used for
    // new arrivals.
    if (m_GenBy == GenBy::Restore)
        PlayAppear(Asset(&ResEMerge::animGsGenStay), "animGsGenStay");
    else
        PlayAppear(Asset(&ResEMerge::animGsGenZoom), "animGsGenZoom");
    // Sorted at once as well as at the clip's end, so the item has its order while it is still
    // appearing.
    SortInMap();
}

void Goods::AnimShowGenGA() {
    PlayAppear(Asset(&ResEMerge::animGsGenZoom), "animGsGenZoom");
}

void Goods::AnimShowDsyMerge() {
    // No appear hooks stand in for a missing controller here, unlike PlayAppear: the clip is
    // skipped and the collider is left as it was.
    PlayController(Asset(&ResEMerge::animGsDst), "animGsDst");
}

void Goods::AnimShowZoom() {
    PlayController(Asset(&ResEMerge::animZoom), "animZoom");
}

void Goods::AnimShowProductZoom() {
    ResEMerge* res = ResEMerge::Ins.Get();
    if (auto* icon = m_Icon.Get(); icon && res) icon->SetMaterial(res->matProduct);
    PlayController(Asset(&ResEMerge::animProduct), "animProduct");
}

void Goods::AnimShowGATap(const std::string& state) {
    // PlayController returns true only with a live animator, so m_Animator needs no test of its
    // own. The state is started after the controller that holds it is set.
    if (PlayController(Asset(&ResEMerge::animGATap), "animGATap")) m_Animator->Play(state, 0, 0);
}

void Goods::AnimHide() {
    if (auto* animator = m_Animator.Get()) animator->SetEnabled(false);
}

void Goods::PlayMojAnimTap(Goods* goods, std::function<void()> callback) {
    Squash(goods, std::move(callback));
}

void Goods::PlayMojAnimAward(Goods* goods, std::function<void()> callback) {
    Squash(goods, std::move(callback));
}

bool Goods::OnMessage(std::string_view method, const Engine::MessageArg& arg) {
    (void)arg;
    // A pointer to a virtual method still dispatches virtually, so a derived kind's override is
    // the one that runs.
    void (Goods::*hook)() = nullptr;
    if (method == "OnAnimGenBegin")
        hook = &Goods::OnAnimGenBegin;
    else if (method == "OnAnimGenOver")
        hook = &Goods::OnAnimGenOver;
    else if (method == "OnAnimDsyBegin")
        hook = &Goods::OnAnimDsyBegin;
    else if (method == "OnAnimGATapBegin")
        hook = &Goods::OnAnimGATapBegin;
    else if (method == "OnAnimGATapFunc")
        hook = &Goods::OnAnimGATapFunc;
    else
        return false;
    // A known event on a removed item is swallowed but still reported as handled.
    if (!m_Removed) (this->*hook)();
    return true;
}

// ---- activity badge ----

void Goods::OnAtvTargetBegin() {
    if (m_AtvBadge || !AtvTargetMgr::IsInAtv()) return;
    if (AtvTargetType() == kTargetTypeMerge || m_Data.eTGs <= 0) return;
    // Which states of a box, castle, home unit or mine take a badge is for those kinds to say.
}

void Goods::OnAtvTargetFinish(bool isMerge) {
    // The two awards are separate: a merge pays eTMerge from the item's position and needs the
    // merge target type, while the other path pays eTGs and needs a badge to be up.
    if (isMerge) {
        if (m_Data.eTMerge > 0 && AtvTargetType() == kTargetTypeMerge)
            AtvTargetMgr::OnExpAward(m_Data.eTMerge, Position(), AtvExpSprite());
        return;
    }
    Engine::SceneObject* badge = m_AtvBadge.Get();
    if (!badge) return;
    // Position and picture are read before the badge is destroyed, since the award flies from
    // where it stood.
    const Engine::Vector3 from = badge->GetTransform()->Position();
    auto* sprite = badge->GetComponentInChildren<Engine::SpriteRenderer>(true);
    Engine::SpritePtr icon = sprite ? sprite->GetSprite() : nullptr;
    Engine::Destroy(badge);
    m_AtvBadge.Reset();
    AtvTargetMgr::OnExpAward(m_Data.eTGs, from, icon);
}

void Goods::OnAtvTargetOver() {
    AtvBadgeHide();
}

void Goods::AtvBadgeShow() {
    if (m_AtvBadge) return;
    Kelvo::MonoPoolMgr* pool = Kelvo::MonoPoolMgr::Ins.Get();
    if (!pool) {
        Engine::Log::Error("Goods.AtvBadgeShow {}: no pool manager", m_Data.id);
        return;
    }
    Engine::SceneObject* badge = nullptr;
    try {
        badge = pool->Spawn(MonoR::GTipHomeTips, GetObject());
    } catch (const std::exception& e) {
        Engine::Log::Error("Goods.AtvBadgeShow {}: {}", m_Data.id, e.what());
        return;
    }
    badge->GetTransform()->SetLocalScale({kBadgeScale, kBadgeScale, kBadgeScale});
    // Stored before SortBadge, which works on the stored handle.
    m_AtvBadge = badge;
    if (auto* sprite = badge->GetComponentInChildren<Engine::SpriteRenderer>(true))
        sprite->SetSprite(AtvExpSprite());
    else
        Engine::Log::Error("Goods.AtvBadgeShow {}: the badge has no sprite", m_Data.id);
    // A world position, set after the spawn: an item at (2, 1) gets its badge at (1.58, 0.9).
    badge->GetTransform()->SetPosition(Position() + AtvBadgeOffset);
    SortBadge();
}

void Goods::AtvBadgeHide() {
    if (Engine::SceneObject* badge = m_AtvBadge.Get()) Engine::Destroy(badge);
    // The empty handle lets AtvBadgeShow spawn a new badge; after a mere pause it would return
    // early.
    m_AtvBadge.Reset();
}

void Goods::AtvBadgePause() {
    if (Engine::SceneObject* badge = m_AtvBadge.Get()) badge->SetActive(false);
}

void Goods::AtvBadgeResume() {
    Engine::SceneObject* badge = m_AtvBadge.Get();
    if (!badge) return;
    badge->SetActive(true);
    SortBadge();
}

void Goods::SortBadge() {
    Engine::SceneObject* badge = m_AtvBadge.Get();
    if (!badge) return;
    if (auto* sprite = badge->GetComponentInChildren<Engine::SpriteRenderer>(true))
        GWoldGameSortOrder::GsSortOrderTipIco(this, sprite);
}

} // namespace Tidewold
