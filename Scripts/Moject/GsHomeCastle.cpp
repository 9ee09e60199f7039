/*
 * Carries a castle from empty slots through the fill, the wait for a build and the build itself to
 * its resting and reward statuses. OnInit restores the status with the slots or timer that belong
 * to it and picks the matching picture. Update ends a build or a rest by comparing the current
 * time with the timer's end, and StatusCheck shows the hint, worker tip or bubble of the status.
 * Several steps set Status directly and then handle the tips themselves, often after a delay. The
 * map's castle table and the event listeners are kept in step with enabling and disabling.
 */
#include "Scripts/Moject/GsHomeCastle.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Extend/ExtTween.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Active/AtvBuffMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/Castle/CastleGADlg.h"
#include "Scripts/Dialog/Castle/CastleTipDlg.h"
#include "Scripts/Events/EvActive.h"
#include "Scripts/Events/EvData.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/IHoverAward.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/Component/GsEleCastleUnit.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Moject/GnomeBuild.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeUnit.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <algorithm>
#include <array>
#include <climits>
#include <exception>
#include <string>

namespace Tidewold {

namespace {

constexpr const char* NewbieGrade = "A";
// Offsets from the cell's position, in slot order. On a cell at (10, 4), slot 1 sits at (11.05,
// 4.52).
constexpr std::array<Engine::Vector3, GsHomeCastle::SlotCount> SlotOffsets{
    Engine::Vector3{0.3f, 0.1f, 0}, Engine::Vector3{1.05f, 0.52f, 0}, Engine::Vector3{1.1f, -0.26f, 0},
    Engine::Vector3{1.85f, 0.1f, 0}};

int64_t Now() {
    return Kelvo::DateSys::CurrentTimeSeconds();
}

void PlaySound(const std::string& name) {
    if (!name.empty()) Kelvo::SoundMgr::SoundPlay2D(Kelvo::SoundMgr::GetAudioClip(name), 1, 1);
}

int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

} // namespace

// ---- design rows ----

void GsHomeCastle::GALvl(int level) {
    // The level is stored even if its row cannot be found; the generator data is then an empty row
    // and not that of the level before.
    m_GALvl = level;
    try {
        DHomeGA = ResFunc::Ins().HomeGAByLvl(level);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsHomeCastle.GALvl {}: no generator row of level {}: {}", Data().id, level, e.what());
        DHomeGA = DHomeGenItem{};
    }
}

int GsHomeCastle::BuildTime() const {
    // The build values come in pairs, x for the newbie castle and y for the others; coins and exp
    // below follow the same rule. The choice rests on m_IsNewbie, which OnInit sets from the
    // grade.
    return m_IsNewbie ? DBuild.Time.x : DBuild.Time.y;
}

int GsHomeCastle::BuildCoin() const {
    return m_IsNewbie ? DBuild.Coin.x : DBuild.Coin.y;
}

int GsHomeCastle::BuildExp() const {
    return m_IsNewbie ? DBuild.Exp.x : DBuild.Exp.y;
}

// ---- restore ----

void GsHomeCastle::OnInit(const Json& json) {
    Goods::OnInit(json);
    // A pooled object may come back as another castle: nothing of the last one stays.
    m_Timer = GetObject()->GetOrAddComponent<GsEleTimer>();
    m_Timer->EndTime(0);
    m_GnomeBuild.Reset();
    m_HomeUnits.assign(SlotCount, 0);
    FaqHide();
    TipsHide();
    SlotIconsRemove();
    // Starts without the listener; RestoreFill adds it again if the castle turns out to be in
    // Original.
    ListenMaxBuild(false);
    const std::string& id = Data().id;
    if (!json.is_object()) Engine::Log::Error("GsHomeCastle.OnInit {}: the saved state is not an object", id);

    // The table is keyed by grade, and OnDisable looks this entry up the same way.
    if (GMapMap* map = GMapMap::Ins.Get()) map->castles.Put(Data().grade, Engine::Ref<GsHomeCastle>(this));
    const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
    try {
        OwnMapMajor::Ins().Goods.HomeCastleNextBuild(row);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsHomeCastle.OnInit {}: no next castle: {}", id, e.what());
    }

    m_IsNewbie = Data().grade == NewbieGrade;
    // Both rows are emptied before the lookups, so a failure cannot leave the values of the castle
    // this object was before.
    DBuild = DBuildingItem{};
    DUpgrade = DHomeUpItem{};
    try {
        if (const DBuildingItem* build = ResFunc::Ins().GetBuildItem(Data().level, true))
            DBuild = *build;
        else
            Engine::Log::Error("GsHomeCastle.OnInit {}: no castle build row; it builds in 0 s and pays nothing", id);
        DUpgrade = ResDesign::Design().XlsGoods.HomeUpItem(Data());
    } catch (const std::exception& e) {
        Engine::Log::Error("GsHomeCastle.OnInit {}: no build or upgrade data: {}", id, e.what());
    }

    // Set before the read, so a number outside the range leaves the castle in Original. The test
    // below takes Original and GAReward as the lowest and highest status, which a new status has
    // to respect.
    Status = GsStatus::Original;
    const int64_t status = SavedInt(json, KeyDataStatus, 0, "GsHomeCastle");
    if (status >= static_cast<int>(GsStatus::Original) && status <= static_cast<int>(GsStatus::GAReward))
        Status = static_cast<GsStatus>(status);
    else
        Engine::Log::Error("GsHomeCastle.OnInit {}: no status {}; it waits for its units", id, status);
    GAExp = ClampToInt(SavedInt(json, KeyDataGAExp, 0, "GsHomeCastle"));
    // The generator level is not saved but worked out from the exp, and level 1 stands if that
    // fails.
    int level = 1;
    try {
        level = XlsGoods::HomeGALvlByExp(DUpgrade, GAExp);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsHomeCastle.OnInit {}: no generator level for exp {}: {}", id, GAExp, e.what());
    }
    GALvl(level);
    // ToData writes the end only while time is left. A missing end therefore counts as now, and a
    // build or rest restored that way has 0 seconds to go.
    const int64_t end = SavedInt(json, KeyDataTimer, Now(), "GsHomeCastle");

    switch (Status) {
    case GsStatus::Original:
    case GsStatus::BuildFill:
        RestoreFill(json);
        break;
    case GsStatus::BuildWait:
    case GsStatus::BuildIng:
        RestoreBuild(json, end);
        break;
    case GsStatus::GADoing:
    case GsStatus::GAReward:
        RestoreGA(json, end);
        break;
    }

    if (Engine::SpriteRenderer* icon = Icon()) {
        // Status is read again after the restore above, which may have moved a full BuildFill on
        // to BuildWait. Such a castle gets the grey material and its own icon here, not the fill
        // picture.
        const bool built = Status == GsStatus::GADoing || Status == GsStatus::GAReward;
        icon->SetMaterial(built || Status == GsStatus::BuildFill ? Engine::Material::Default : Engine::Material::Grey);
        const std::string fill = ResDesign::Ins ? ResDesign::Design().AssetShare.spCastleFill : std::string();
        if (Status == GsStatus::BuildFill && !fill.empty()) icon->SetSpriteName(fill);
        else icon->SetSpriteName(Data().icon);
        if (Status == GsStatus::BuildFill && fill.empty())
            Engine::Log::Error("GsHomeCastle.OnInit {}: the design names no castle fill picture", id);
    }
    // A tip that cannot show must not cost the restored castle its place on the board.
    if (Origin() == GenBy::Restore) {
        try {
            StatusCheck();
        } catch (const std::exception& e) {
            Engine::Log::Error("GsHomeCastle.OnInit {}: its tips cannot show: {}", id, e.what());
        }
    }
    // OnBuildComplete counts a castle when its build ends. A built castle that is restored or
    // placed without that count is added here, and the ownership test keeps it from being counted
    // twice.
    if ((Status == GsStatus::GADoing || Status == GsStatus::GAReward) && row &&
        !OwnMapMajor::Ins().Goods.IsGoodsOwned(*row))
        OwnMapMajor::Ins().Goods.OwnGoodsAdd(row, 1);
}

void GsHomeCastle::RestoreFill(const Json& json) {
    if (json.is_object()) {
        auto it = json.find(KeyDataUnit);
        // A list of the wrong length is dropped as a whole, since its entries could not be matched
        // to slots. In a good list 1 means filled and 0 empty, so [1, 1, 0, 0] has its first two
        // slots filled; an entry that is no integer counts as empty.
        if (it != json.end() && it->is_array() && it->size() == m_HomeUnits.size()) {
            for (size_t i = 0; i < m_HomeUnits.size(); ++i)
                m_HomeUnits[i] = (*it)[i].is_number_integer() ? ClampToInt((*it)[i].get<int64_t>()) : 0;
        } else if (it != json.end() && !it->is_null()) {
            Engine::Log::Error("GsHomeCastle.RestoreFill {}: \"{}\" is no list of {} ({}); every slot stays empty",
                               Data().id, KeyDataUnit, m_HomeUnits.size(), it->dump());
        }
    }
    // Only a castle in Original still waits for the event that starts the fill.
    if (Status == GsStatus::Original) ListenMaxBuild(true);
    // The slots show the goods one index below the castle: a castle with index 5 takes the picture
    // of index 4.
    const DGoodsItem* unit = ResFunc::Ins().GoodsByIndex(Data().index - 1);
    if (!unit && std::count(m_HomeUnits.begin(), m_HomeUnits.end(), 1) > 0)
        Engine::Log::Error("GsHomeCastle.RestoreFill {}: no unit row below it; its slots show nothing", Data().id);
    const Engine::SpritePtr icon = unit ? Engine::SpriteLibrary::Get(unit->icon) : nullptr;
    // Slot icons are not part of the save; they are spawned again from the list.
    for (int i = 0; i < static_cast<int>(m_HomeUnits.size()); ++i)
        if (m_HomeUnits[i] == 1) FillGridIcon(icon, i);
    // Saved between the fourth slot and the fill's end: the fill ends now.
    if (Status == GsStatus::BuildFill) FillCompleteCheck();
}

void GsHomeCastle::RestoreBuild(const Json& json, int64_t end) {
    (void)json;
    // BuildWait also comes through here, but it has no running time to bring back.
    if (Status != GsStatus::BuildIng) return;
    GsEleTimer* timer = Timer();
    if (!timer) return;
    GWoldWorker* workers = GWoldWorker::Ins.Get();
    GTipWorker* worker = workers ? workers->AllotWorker(true) : nullptr;
    // The build time already spent is kept: without an avatar the build still runs to its end.
    if (!worker) Engine::Log::Info("GsHomeCastle.RestoreBuild {}: no idle worker, the build runs on without one", Data().id);
    timer->OnWorkerStart(worker, GsEleTimer::SecondsUntil(end));
}

void GsHomeCastle::RestoreGA(const Json& json, int64_t end) {
    (void)json;
    // A reward has no time left to run. A rest takes no worker, so the timer gets its duration
    // directly and OnWorkerStart is not used.
    if (Status != GsStatus::GADoing) return;
    if (GsEleTimer* timer = Timer()) timer->SetDuration(GsEleTimer::SecondsUntil(end));
}

// ---- statuses ----

void GsHomeCastle::SetStatus(GsStatus status) {
    Status = status;
    StatusCheck();
}

void GsHomeCastle::Update() {
    if (IsRemoved()) return;
    GsEleTimer* timer = Timer();
    if (!timer) return;
    if (Status == GsStatus::BuildIng) {
        // While m_IsNowGnome is set the end is not acted on, even if the time has passed.
        // Otherwise a build with its end at second 100 completes at 100, where a rest with the
        // same end waits for 101.
        if (!m_IsNowGnome && Now() >= timer->EndTime()) OnBuildComplete();
    } else if (Status == GsStatus::GADoing) {
        // Strictly later: the rest ends one second after its end is reached.
        if (Now() > timer->EndTime()) {
            // The status has to change before the tap is played, because OnTapClick picks its
            // branch by it and should reach the reward bubble, not the dialog of a resting castle.
            Status = GsStatus::GAReward;
            timer->TipWorkerHide(true);
            OnTapClick();
        }
    }
}

void GsHomeCastle::StatusCheck() {
    // A held castle keeps its tips away; the drop's move end shows them on the new cells.
    if (isMoving() || IsRemoved()) return;
    GsEleTimer* timer = Timer();
    switch (Status) {
    case GsStatus::Original:
        GBuildFaqShow();
        break;
    case GsStatus::BuildFill:
        // No tip belongs to the fill; FillFinish brings the next one when the slots are full.
        break;
    case GsStatus::BuildWait:
        GBuildTipsShow();
        OnAtvTargetBegin();
        break;
    case GsStatus::BuildIng:
        // The build hint belongs to BuildWait and would stay beside the worker's tip if it were
        // not hidden.
        TipsHide();
        if (timer) timer->TipWorkerShow();
        break;
    case GsStatus::GADoing:
        if (timer) timer->TipWorkerShow();
        OnAtvTargetFinish(false);
        break;
    case GsStatus::GAReward:
        if (timer) timer->TipWorkerHide(true);
        BubbleShow();
        break;
    }
}

void GsHomeCastle::BubbleShow() {
    HoverAwardShow(nullptr, 0, nullptr);
}

void GsHomeCastle::GBuildFaqShow() {
    if (!HintShow(m_TipFaq, FaqSprite, Position() + Engine::Vector3{0, FaqLift, 0}))
        Engine::Log::Error("GsHomeCastle.GBuildFaqShow {}: no info hint", Data().id);
}

void GsHomeCastle::GBuildTipsShow() {
    if (!HintShow(mTipTips, TipsSprite, Position()))
        Engine::Log::Error("GsHomeCastle.GBuildTipsShow {}: no build hint", Data().id);
}

void GsHomeCastle::FaqHide() {
    HintHide(m_TipFaq);
}

void GsHomeCastle::TipsHide() {
    HintHide(mTipTips);
}

// ---- fill ----

void GsHomeCastle::ListenMaxBuild(bool on) {
    // Removing first keeps a single registration, however often this is called with true. OnInit
    // and OnEnable can both ask for the listener on the same object.
    EvMoject::Ins().OnHomeMaxBuild.Remove(this, &GsHomeCastle::OnMaxHomeGen);
    if (on) EvMoject::Ins().OnHomeMaxBuild.Add(this, &GsHomeCastle::OnMaxHomeGen);
}

void GsHomeCastle::OnMaxHomeGen(GsHomeUnit* unit) {
    // The event reaches each listening castle, so the grade picks the one the unit belongs to. The
    // status test makes the first matching unit start the fill and later ones change nothing.
    if (!unit || IsRemoved() || unit->Data().grade != Data().grade || Status != GsStatus::Original) return;
    Status = GsStatus::BuildFill;
    if (Engine::SpriteRenderer* icon = Icon()) {
        icon->SetMaterial(Engine::Material::Default);
        const std::string fill = ResDesign::Ins ? ResDesign::Design().AssetShare.spCastleFill : std::string();
        // Without a fill picture the castle keeps its current one, but the fill still goes on.
        if (fill.empty()) Engine::Log::Error("GsHomeCastle.OnMaxHomeGen {}: the design names no castle fill picture", Data().id);
        else icon->SetSpriteName(fill);
    }
    FaqHide();
    ListenMaxBuild(false);
    StatusCheck();
}

int GsHomeCastle::FillGridData() {
    // Slots fill from the front: {1, 1, 0, 0} becomes {1, 1, 1, 0} and 2 is returned. With no
    // empty slot the list stays as it is and the result is 0.
    for (int i = 0; i < static_cast<int>(m_HomeUnits.size()); ++i)
        if (m_HomeUnits[i] == 0) {
            m_HomeUnits[i] = 1;
            return i;
        }
    return 0;
}

void GsHomeCastle::FillCompleteCheck() {
    // A single empty slot is enough to keep the castle in its present status.
    if (std::find(m_HomeUnits.begin(), m_HomeUnits.end(), 0) != m_HomeUnits.end()) return;
    // The status moves on at once and only the pictures and tips wait for the delay. A save made
    // in between therefore holds BuildWait, and a gnome can already start the build.
    Status = GsStatus::BuildWait;
    Engine::Ref<GsHomeCastle> self(this);
    if (Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get()) {
        // The step holds a reference and tests it when it runs, as the castle may be gone by then.
        app->PostDelayed(FillDoneDelay, [self] {
            if (GsHomeCastle* castle = self.Get()) castle->FillFinish();
        });
    } else {
        Engine::Log::Error("GsHomeCastle.FillCompleteCheck {}: no app to finish the fill later", Data().id);
        FillFinish();
    }
}

void GsHomeCastle::FillFinish() {
    // A castle found in Original or BuildFill has been set up anew during the delay. Its slot
    // icons belong to the new fill and have to stay.
    if (IsRemoved() || Status == GsStatus::Original || Status == GsStatus::BuildFill) return;
    // A gnome may have started (or even finished) the build meanwhile: the slots and the fill
    // picture go all the same, but no tip offers a build that runs already.
    const bool waiting = Status == GsStatus::BuildWait;
    if (waiting) StatusCheck();
    SlotIconsRemove();
    if (Engine::SpriteRenderer* icon = Icon()) {
        // Grey marks a castle that is not built yet. One that was finished during the delay keeps
        // the normal material from OnBuildComplete.
        if (waiting || Status == GsStatus::BuildIng) icon->SetMaterial(Engine::Material::Grey);
        icon->SetSpriteName(Data().icon);
    }
    if (!waiting) return;
    GBuildTipsShow();
    if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get()) tips->TipBuildShow(this, BuildTime());
    else Engine::Log::Error("GsHomeCastle.FillFinish {}: the scene has no function tips", Data().id);
}

void GsHomeCastle::SlotIconsRemove() {
    // Collected first and removed in a second loop, because taking a slot off its parent changes
    // the list of children being walked.
    std::vector<Engine::SceneObject*> slots;
    for (Engine::SceneObject* child : GetObject()->Children())
        if (child->Name().find(SlotIconName) != std::string::npos) slots.push_back(child);
    for (Engine::SceneObject* slot : slots) {
        // Detaching takes the slot out of the children right away, so another call does not find
        // it again.
        slot->SetParent(nullptr, true);
        slot->SetActive(false);
        Engine::Destroy(slot);
    }
}

Engine::Vector3 GsHomeCastle::FillPosition(int index) const {
    Engine::Vector3 at = Position();
    // The cell's own position is the base, so the slots line up with the grid even if the castle
    // stands off its cell. Without a map or tile the castle's position is used.
    if (const GMapMap* map = GMapMap::Ins.Get())
        if (const Engine::Ref<GMapTile>* tile = map->grids.Find(Coord()); tile && tile->Get()) at = (*tile)->Position();
    // An index outside 0 to 3 has no offset and ends up on the base position.
    if (index >= 0 && index < SlotCount) at = at + SlotOffsets[static_cast<size_t>(index)];
    return at;
}

void GsHomeCastle::FillGridIcon(Engine::SpritePtr icon, int index) {
    Engine::SceneObject* slot = nullptr;
    try {
        slot = MonoPool::SpawnMapTileHome(nullptr, GetTransform());
    } catch (const std::exception& e) {
        Engine::Log::Error("GsHomeCastle.FillGridIcon {}: no slot icon: {}", Data().id, e.what());
    }
    // A slot that cannot be spawned loses only its picture; the entry in m_HomeUnits still counts
    // as filled.
    if (!slot) return;
    if (auto* animator = slot->GetComponent<Engine::Animator>()) Engine::Destroy(animator);
    auto* sprite = slot->GetOrAddComponent<Engine::SpriteRenderer>();
    slot->GetOrAddComponent<GsEleCastleUnit>();
    slot->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    // Placed in world coordinates, since FillPosition starts from the cell and not from the
    // parent.
    slot->GetTransform()->SetPosition(FillPosition(index));
    // RestoreFill passes a null icon if there is no unit row; the slot object then exists but
    // shows nothing.
    sprite->SetSprite(std::move(icon));
}

// ---- build ----

void GsHomeCastle::OnBuildComplete() {
    GsEleTimer* timer = Timer();
    // The worker goes back now: the avatar's own end check never runs while the castle is held.
    if (timer) timer->TipWorkerHide(true);
    // Set directly and not through SetStatus, which would show the bubble at once; here it waits
    // for BubbleDelay. The change also keeps Update from completing the same build again on the
    // next frame.
    Status = GsStatus::GAReward;
    if (Engine::SpriteRenderer* icon = Icon()) icon->SetMaterial(Engine::Material::Default);
    const std::string id = Data().id;
    const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
    if (row) OwnMapMajor::Ins().Goods.OwnGoodsAdd(row, 1);
    else Engine::Log::Error("GsHomeCastle.OnBuildComplete {}: no goods row; it is not counted", id);
    if (GUIProfile* profile = GUIProfile::Ins.Get())
        profile->OnProfileAward(AwardDelay, DReward{DReward::Type::Coin, BuildCoin(), ""},
                                DReward{DReward::Type::Exp, BuildExp(), ""}, Position(), true);
    else
        Engine::Log::Error("GsHomeCastle.OnBuildComplete {}: nothing pays the build's coins and exp", id);
    if (Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get()) {
        // Carries only the id and looks the row up when it runs, so the report is made even if the
        // castle has left the board by then.
        app->PostDelayed(QuestDelay, [id] {
            GWoldQuest* quest = GWoldQuest::Ins.Get();
            const DGoodsItem* goods = ResFunc::Ins().GoodsById(id);
            if (quest && goods) quest->OnHomeBuildComplete(*goods);
        });
    } else {
        Engine::Log::Error("GsHomeCastle.OnBuildComplete {}: no app to report the build", id);
    }
    if (ResDesign::Ins) PlaySound(ResDesign::Audio().auGABuildOver);
    Engine::Ref<GsHomeCastle> self(this);
    Kelvo::ExtTween::Delay(GetObject(), BubbleDelay, [self] {
        GsHomeCastle* castle = self.Get();
        // All of this can change during the delay: the castle may be removed, have left the reward
        // status or be held. A held castle gets its bubble from StatusCheck once the move ends.
        if (castle && !castle->IsRemoved() && castle->Status == GsStatus::GAReward && !castle->isMoving())
            castle->BubbleShow();
    });
    MonoPool::SpawnVFxBuildComplete4(this);
    OnAtvTargetFinish(false);
}

void GsHomeCastle::OnBuildByGnome(GsEPGnome* gnome) {
    if (!gnome) return;
    GsEleTimer* timer = Timer();
    // A gnome that cannot help is not spent; it is handed to BuildItemByGnome and the castle stays
    // as it was.
    if (!CanGnome() || !timer) {
        Engine::Log::Error("GsHomeCastle.OnBuildByGnome {}: nothing to build; {} goes back", Data().id,
                           gnome->Data().id);
        GWoldGameAR::BuildItemByGnome(this, gnome);
        return;
    }
    GnomeBuild::CloseBuildTip(this);
    // Only a waiting build needs a start, and it gets one without a worker. A build that runs
    // already keeps its timer, and the gnome is spent on the time that is left.
    if (Status == GsStatus::BuildWait) {
        const int d = BuildTime();
        // The shortened time is cut to whole seconds, so 67.5 becomes 67.
        timer->OnWorkerStart(nullptr, AtvBuffMgr::IsBuffBuildUp() ? static_cast<int>(static_cast<float>(d) * BuildBuffRate) : d);
    }
    m_GnomeBuild.Spend(*timer, *gnome);
}

// ---- taps and save ----

void GsHomeCastle::OnTapClick() {
    HoverArrowHide();
    switch (Status) {
    case GsStatus::Original:
    case GsStatus::BuildFill:
        CastleTipDlg::Show(Data());
        break;
    case GsStatus::BuildWait:
        if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get()) tips->TipBuildShow(this, BuildTime());
        else Engine::Log::Error("GsHomeCastle.OnTapClick {}: the scene has no function tips", Data().id);
        break;
    case GsStatus::BuildIng:
        // A build without a worker's avatar may have no tip to pass the tap to, so both the timer
        // and its tip are tested.
        if (GsEleTimer* timer = Timer())
            if (GTipTimerWorker* tip = timer->TipTimer()) tip->JudgeTapFree();
        break;
    case GsStatus::GADoing:
        if (CastleGADlg* dlg = CastleGADlg::InitData(this)) dlg->Show();
        break;
    case GsStatus::GAReward:
        // A tap switches the reward bubble: one that is showing is hidden, otherwise it is shown.
        // Update relies on the second case when a rest ends.
        if (IHoverAward* bubble = HoverAward(); bubble && bubble->IsActive()) HoverAwardHide();
        else BubbleShow();
        break;
    }
}

Goods::Json GsHomeCastle::ToData() {
    Json o = Goods::ToData();
    o[KeyDataStatus] = static_cast<int>(Status);
    o[KeyDataGAExp] = GAExp;
    // The slots matter only until the fill ends. From BuildWait on they are left out, and OnInit
    // then starts with four empty ones that are not looked at.
    if (Status == GsStatus::Original || Status == GsStatus::BuildFill) o[KeyDataUnit] = m_HomeUnits;
    // An end that has passed is not written; OnInit reads the gap as now, which finishes the job
    // soon after loading.
    if (const GsEleTimer* timer = Timer(); timer && timer->Last() > 0) o[KeyDataTimer] = timer->EndTime();
    return o;
}

// ---- events ----

void GsHomeCastle::OnAtvOpen() {
    OnAtvTargetBegin();
}

void GsHomeCastle::OnAtvOver() {
    OnAtvTargetOver();
}

void GsHomeCastle::OnEnable() {
    Goods::OnEnable();
    EvActive::Ins().OnAtvTargetOpen.Add(this, &GsHomeCastle::OnAtvOpen);
    EvActive::Ins().OnAtvTargetOver.Add(this, &GsHomeCastle::OnAtvOver);
    // An object without goods data has no grade to be listed under yet; OnInit does the listing
    // and the listening once the data is there.
    if (Data().id.empty()) return;
    // OnDisable drops the listener whatever the status, so a castle still in Original has to ask
    // for it again.
    if (Status == GsStatus::Original) ListenMaxBuild(true);
    if (GMapMap* map = GMapMap::Ins.Get()) map->castles.Put(Data().grade, Engine::Ref<GsHomeCastle>(this));
}

void GsHomeCastle::OnDisable() {
    EvActive::Ins().OnAtvTargetOpen.Remove(this, &GsHomeCastle::OnAtvOpen);
    EvActive::Ins().OnAtvTargetOver.Remove(this, &GsHomeCastle::OnAtvOver);
    ListenMaxBuild(false);
    if (GMapMap* map = GMapMap::Ins.Get())
        if (Engine::Ref<GsHomeCastle>* own = map->castles.Find(Data().grade); own && own->Get() == this)
            map->castles.Erase(Data().grade);
    Goods::OnDisable();
}

} // namespace Tidewold
