/*
 * Turns the steps of a drag, the ways it can end and clicks on reward items into board changes,
 * and tells listeners through item events. OnTapMoveBegin takes the item off the board and holds
 * its cells; the OnTapOver handlers end that hold and then place the item, merge it or hand it to
 * a castle or unit. Invalid, cover and empty drops all go through PlaceDropped, and a merge that
 * cannot happen falls back to OnTapOverInvalid. No state is kept here: the board, the owned goods
 * and the quest are looked up through their singletons when needed.
 */
#include "Scripts/Game/Handler/GTapHandler.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/GsCropCereal.h"
#include "Scripts/Moject/GsEPAward.h"
#include "Scripts/Moject/GsEPCrystal.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeUnit.h"
#include "Scripts/Quest/GWoldGuide.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <exception>

namespace Tidewold {

namespace {

// The follow-up of a merge waits for the result's reward fly-outs.
constexpr float kMergeDelayPlain = 0.3f;
constexpr float kMergeDelayPerReward = 0.6f;

bool InGuide() {
    // A scene without a guide counts as not being in the tutorial.
    GWoldGuide* guide = GWoldGuide::Ins.Get();
    return guide && guide->isInGuide;
}

MMGoods& Owned() {
    return OwnMapMajor::Ins().Goods;
}

// The item standing under key on the board now, if any.
Goods* ItemAt(const std::string& key) {
    // A missing board and an unknown key both give null, so callers need a single check.
    GMapMap* map = GMapMap::Ins.Get();
    const Engine::Ref<Goods>* found = map ? map->items.Find(key) : nullptr;
    return found ? found->Get() : nullptr;
}

GMapTile* TileAt(const std::string& key) {
    GMapMap* map = GMapMap::Ins.Get();
    const Engine::Ref<GMapTile>* found = map ? map->grids.Find(key) : nullptr;
    return found ? found->Get() : nullptr;
}

// The design row of the goods the dragged item merges as: the joker's stand-in, else its own.
const DGoodsItem* MergeRow(Goods* focus) {
    if (auto* joker = dynamic_cast<GsEPCrystal*>(focus)) return joker->substitute;
    return ResFunc::Ins().GoodsById(focus->Data().id);
}

// The group on the board as it is at the drop: the hovered cell must still hold a mergeable item of
// the row, and at least one equal item must still join it.
std::vector<std::string> GroupNow(const std::string& anchor, const DGoodsItem& row) {
    std::vector<std::string> group;
    Goods* there = ItemAt(anchor);
    GMapTile* tile = TileAt(anchor);
    if (!there || !tile || there->IsRemoved() || !there->IsActiveAndEnabled() || there->Data().id != row.id ||
        !there->CanMerge())
        return group;
    // The dragged item left the board in OnTapMoveBegin, so it is not among these keys;
    // OnTapOverMerge adds it to the count itself.
    GWoldGameMatch::GetMatchTile(tile->Coord(), group);
    // An empty list is the one sign for "no merge", so a lone anchor is cleared as well.
    if (group.size() < 2) group.clear();
    return group;
}

} // namespace

// The clip is chosen by a pointer to a string field of the audio table, as in
// &AssetAudio::auPutUp, so a new sound needs no new function here. A field left empty means
// silence, not an error.
void GTapHandler::PlaySound(std::string AssetAudio::*clip) {
    ResDesign* design = ResDesign::Ins.Get();
    if (!design) return;
    const std::string& name = design->AssetAudio.*clip;
    if (name.empty()) return;
    Kelvo::SoundMgr::SoundPlay(Kelvo::SoundMgr::GetAudioClip(name), 1, 1);
}

void GTapHandler::OnMojTapDown(Goods* focus) {
    if (!focus) return;
    focus->OnTapDown();
    EvMoject::Ins().OnTapDown.Raise(focus);
    PlaySound(&AssetAudio::auPutUp);
}

void GTapHandler::OnTapMoveBegin(Goods* focus) {
    if (!focus) return;
    // Removal comes first and the hold second: the hold covers cells that the removal has just
    // given up. The item still reports its Coord afterwards, and the drop handlers use that as the
    // way home.
    GWoldGameAR::MojTileRemove(focus);
    // Its cells wait for it: no new item may take them before the drop is handled.
    GWoldGameAR::HoldCells(focus);
    GWoldGameSortOrder::OnTapMoveBegin(focus);
    focus->OnTapMoveBegin();
    EvMoject::Ins().OnTapMoveBegin.Raise(focus);
}

void GTapHandler::OnTapMoving(Goods* focus) {
    EvMoject::Ins().OnTapMoving.Raise(focus);
}

void GTapHandler::OnTapMoveTile(Goods* focus) {
    EvMoject::Ins().OnMoveTile.Raise(focus);
}

void GTapHandler::OnTapUp(Goods* focus) {
    EvMoject::Ins().OnTapUp.Raise(focus);
}

// Tries the wanted cell, then the item's own cell. An exception counts as a refusal, so the
// fallback and the slide still run and the drag is not left half finished.
std::string GTapHandler::PlaceDropped(Goods* focus, const std::string& key, bool isCover) {
    // Read before the first attempt, because a placement may change the item's Coord and the way
    // back would be lost.
    const std::string own = focus->Coord();
    bool placed = false;
    try {
        placed = GWoldGameAR::MojTileChanged(focus, key, isCover);
    } catch (const std::exception& e) {
        Engine::Log::Error("GTapHandler drop {} on {}: {}", focus->Data().id, key, e.what());
    }
    // When the wanted cell was already its own, a second try would only repeat the first, so it is
    // skipped.
    if (!placed && key != own) {
        Engine::Log::Error("GTapHandler drop {} on {} refused, back to {}", focus->Data().id, key, own);
        try {
            // The way back does not ask to cover, whatever the first attempt asked for.
            placed = GWoldGameAR::MojTileChanged(focus, own, false);
        } catch (const std::exception& e) {
            Engine::Log::Error("GTapHandler drop {} back on {}: {}", focus->Data().id, own, e.what());
        }
    }
    if (!placed) Engine::Log::Error("GTapHandler drop {}: no cell takes it", focus->Data().id);
    focus->MoveToTargetLine();
    return focus->Coord();
}

void GTapHandler::OnTapOverInvalid(Goods* focus, const std::string& lastHover) {
    if (!focus) return;
    GWoldGameAR::ReleaseHeld(focus);
    // The item's own cell is the default; it stands in the tutorial, for a four-cell item and when
    // no cell was hovered.
    std::string target = focus->Coord();
    if (!InGuide() && !focus->IsFour() && !lastHover.empty()) target = GMapGrid::GridInvalidGet(lastHover);
    target = PlaceDropped(focus, target, false);
    // Listeners get the key PlaceDropped returned, which differs from the chosen one when the
    // placement was refused.
    EvMoject::Ins().OnTapOverInvalid.Raise(focus, target);
}

// Checks everything that can fail before it reports anything: the goods row and its next level,
// the group as it stands now, the merge rule and its verdict. Each failure ends as an invalid drop
// at the hovered cell, so the item does not stay in the air. Only after Quillon succeeds are goods
// counted, events raised and the quest report scheduled.
void GTapHandler::OnTapOverMerge(Goods* focus, const std::vector<std::string>& matchList) {
    if (!focus) return;
    if (matchList.empty()) {
        // Without a preview there is no hovered cell to aim for, so the item's own cell is passed
        // instead.
        OnTapOverInvalid(focus, focus->Coord());
        return;
    }
    const std::string anchor = matchList[0];
    const DGoodsItem* idFrom = MergeRow(focus);
    // The next level is found by the row's index in next, not by id, and only when HasNext says
    // there is one.
    const DGoodsItem* idTo = idFrom && idFrom->HasNext() ? ResFunc::Ins().GoodsByIndex(idFrom->next) : nullptr;
    if (!idFrom || !idTo) {
        Engine::Log::Error("GTapHandler.OnTapOverMerge {}: {} has no next level", focus->Data().id,
                           idFrom ? idFrom->id : "a joker standing in for nothing");
        OnTapOverInvalid(focus, anchor);
        return;
    }
    // The preview was taken during the drag; the board may have changed since.
    std::vector<std::string> group = GroupNow(anchor, *idFrom);
    GWoldGameMatch* match = GWoldGameMatch::Ins.Get();
    if (group.empty() || !match) {
        if (!match) Engine::Log::Error("GTapHandler.OnTapOverMerge: the scene has no merge rule");
        OnTapOverInvalid(focus, anchor);
        return;
    }
    GWoldGameAR::ReleaseHeld(focus);
    // The group plus the dragged item: four equal items on the board give 5. GroupNow lets no
    // group under two through, so the smallest value is 3.
    const int fromNum = int(group.size()) + 1;
    GMapTile* anchorTile = TileAt(group[0]);
    int toNum = 0;
    // Quillon fills toNum with the number of results; it is used only after a success.
    if (!match->Quillon(focus, *idFrom, *idTo, group, toNum)) {
        OnTapOverInvalid(focus, anchor);
        return;
    }

    float delay = kMergeDelayPlain;
    // Results that still need building are not counted as owned here, and their follow-up keeps
    // the plain delay.
    if (!match->lastNeedBuild.value_or(false)) {
        // Counted once, as the row the results were built as (an NPC fragment may have converted).
        const DGoodsItem* built = match->lastBuilt ? ResFunc::Ins().GoodsById(match->lastBuilt->id) : idTo;
        Owned().OwnGoodsAdd(built ? built : idTo, toNum);
        if (!idTo->merge.empty()) delay = kMergeDelayPerReward * float(idTo->merge.size()) + kMergeDelayPerReward;
    }
    // Only the last level of an NPC line counts as a finished role, and this event goes out before
    // the general merge event below.
    if (idTo->type == DGoodsType::NPC && !idTo->HasNext()) {
        EvMoject::Ins().OnNpcRoleMerged.Raise(idTo);
        if (GWoldGame* game = GWoldGame::Ins.Get()) game->IslandPreviewJudge();
    }
    EvMoject::Ins().OnTapOverMergeRst.Raise(idFrom, idTo, fromNum, toNum, anchorTile);

    // Other drags may happen before it runs: it keeps ids and counts and finds the rows again.
    Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get();
    if (!app) {
        Engine::Log::Error("GTapHandler.OnTapOverMerge: no app to report the merge later");
        return;
    }
    // The lambda holds copies only, so nothing it uses depends on the dragged item, which the
    // merge may have consumed.
    app->PostDelayed(delay, [from = idFrom->id, to = idTo->id, fromNum, toNum] {
        // Looked up when the timer fires, not when it is set, since the scene may have gone in
        // between; without a quest the report is dropped.
        GWoldQuest* quest = GWoldQuest::Ins.Get();
        if (!quest) return;
        const DGoodsItem* a = ResFunc::Ins().GoodsById(from);
        const DGoodsItem* b = ResFunc::Ins().GoodsById(to);
        if (a && b) quest->OnMergeItem(*a, *b, fromNum, toNum);
    });
}

// Does not place the item on a cell: the castle's Eat takes it over. Listeners hear of it before
// Eat runs, unlike the build handlers, which raise their event after the work.
void GTapHandler::OnTapOverBeEat(GsHomeCastle* castle, Goods* focus) {
    if (!castle || !focus) return;
    GWoldGameAR::ReleaseHeld(focus);
    EvMoject::Ins().OnTapOverBeEat.Raise(castle);
    castle->Eat(focus);
}

void GTapHandler::OnTapOverBuild(GsEPGnome* gnome, GsHomeUnit* unit) {
    if (!gnome || !unit) return;
    GWoldGameAR::ReleaseHeld(gnome);
    // The unit decides what becomes of the gnome; there is no placement here, so the gnome's fate
    // rests with OnBuildByGnome.
    unit->OnBuildByGnome(gnome);
    EvMoject::Ins().OnTapOverBuild.Raise(unit);
}

void GTapHandler::OnTapOverBuild(GsEPGnome* gnome, GsHomeCastle* castle) {
    if (!gnome || !castle) return;
    GWoldGameAR::ReleaseHeld(gnome);
    castle->OnBuildByGnome(gnome);
    EvMoject::Ins().OnTapOverBuild.Raise(castle);
}

void GTapHandler::OnTapOverCover(Goods* focus, Goods* other) {
    if (!focus || !other) return;
    GWoldGameAR::ReleaseHeld(focus);
    // The target is the other item's cell as it is now, read before the placement moves that item
    // away.
    PlaceDropped(focus, other->Coord(), true);
    EvMoject::Ins().OnTapOverCover.Raise(focus, other);
}

void GTapHandler::OnTapOverEmpty(Goods* focus, const std::string& hover) {
    if (!focus) return;
    GWoldGameAR::ReleaseHeld(focus);
    PlaceDropped(focus, hover, true);
    EvMoject::Ins().OnTapOverInEmpty.Raise(focus, hover);
}

void GTapHandler::OnTapClickAwardEP(GsEPAward* goods, const DReward& award) {
    if (!goods) return;
    // Taken off the board before anything is counted or paid; the item object is still read below
    // for its id and position.
    GWoldGameAR::MojTileRemove(goods);
    Owned().OwnGoodsAdd(ResFunc::Ins().GoodsById(goods->Data().id), 1);
    if (GUIProfile* profile = GUIProfile::Ins.Get())
        profile->OnProfileAward(0, award, goods->Position(), true, 0, 1);
    else
        Engine::Log::Error("GTapHandler: no profile service; the reward of {} is not paid", goods->Data().id);
    EvMoject::Ins().OnTapClickAward.Raise(goods, award);
}

void GTapHandler::OnTapClickAwardProduct(GsCropCereal* goods) {
    if (!goods) return;
    const DGoodsItem* row = ResFunc::Ins().GoodsById(goods->Data().id);
    Owned().OwnGoodsAdd(row, 1);
    // Carries the same row and amount that were just added to the owned goods.
    EvMoject::Ins().OnProductAS.Raise(row, 1);
}

} // namespace Tidewold
