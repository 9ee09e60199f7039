/*
 * Applies the rules by which islands come out of the fog and fragments turn into other goods.
 * IslandPreviewJudge moves locked islands to preview, redraws the fog and then lets FogUnlockTip
 * jump to an affordable one. FogUnlock opens an island, records it and asks for a save. The map,
 * the player's records and the save scheduler are fetched anew on each call, so nothing is kept
 * here between calls.
 */
#include "Scripts/Game/GWoldGame.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Log.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/EMgrConvert.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/Goods.h"

#include <exception>
#include <string>

namespace Tidewold {

void GWoldGame::IslandPreviewJudge() {
    GMapMap* map = GMapMap::Ins.Get();
    if (!map) {
        Engine::Log::Error("GWoldGame.IslandPreviewJudge: no map");
        return;
    }
    bool changed = false;
    for (const auto& [id, ref] : map->islands) {
        GMapIsland* island = ref.Get();
        if (!island || !island->IsLocked()) continue;
        // Caught for each island, so one with bad data does not keep the others from their
        // preview.
        try {
            const DMapIsland& d = island->Data();
            // Both conditions must hold: at level 5 an island of level 6 stays locked even when
            // its role is owned.
            if (OwnProfile::Ins().Level < d.level) continue;
            if (!OwnMapMajor::Ins().Goods.IsGoodsOwned(d.role)) continue;
            island->FogPreview();
            changed = true;
        } catch (const std::exception& e) {
            Engine::Log::Error("GWoldGame.IslandPreviewJudge: the island {}: {}", id, e.what());
        }
    }
    if (changed) {
        // Runs after the loop above has finished, so each redraw sees the previews of all islands.
        try {
            // A neighbour that is no longer locked changes the edges of the fog around it.
            for (const auto& [id, ref] : map->islands)
                if (GMapIsland* island = ref.Get()) island->FogReBuild(false);
        } catch (const std::exception& e) {
            Engine::Log::Error("GWoldGame.IslandPreviewJudge: the fog redraw: {}", e.what());
        }
    }
    try {
        FogUnlockTip();
    } catch (const std::exception& e) {
        Engine::Log::Error("GWoldGame.IslandPreviewJudge: the unlock hint: {}", e.what());
    }
}

void GWoldGame::FogUnlock(GMapIsland* island) {
    if (!island) {
        Engine::Log::Error("GWoldGame.FogUnlock: no island");
        return;
    }
    // A receipt delivered again or a second tap: the island and the save stay as they are.
    if (island->IsUnlock()) {
        Engine::Log::Info("GWoldGame.FogUnlock {}: already open", island->Data().id);
        return;
    }
    island->FogUnlock(false);
    if (auto clip = Kelvo::SoundMgr::GetAudioClip(ResDesign::Audio().auFogUnlock))
        Kelvo::SoundMgr::SoundPlay2D(clip, 1, 1);
    // Recorded before the save below, which would otherwise miss the unlock.
    OwnMapMajor::Ins().Island.MapFogsUnlock(island->Data().id);
    if (GMapMap* map = GMapMap::Ins.Get()) map->EmptiesRefresh();
    if (GWoldWorker* worker = GWoldWorker::Ins.Get()) worker->UIWorkerRefresh();
    // Asking for an upload makes SaveData write at once instead of waiting for 30 s to pass; its
    // checks on board, level and item count still apply.
    if (MonoArchive* archive = MonoArchive::Ins.Get())
        archive->SaveData(true);
    else
        Engine::Log::Error(
            "GWoldGame.FogUnlock {}: no save scheduler; the unlock is saved with the next save",
            island->Data().id);
}

void GWoldGame::FogUnlockTip() {
    GMapMap* map = GMapMap::Ins.Get();
    if (!map) return;
    const int magic = OwnProfile::Ins().Magic;
    // Goes in design order and stops at the first match, so one call jumps to one island at most.
    for (const DMapIsland& d : ResDesign::Design().Islands()) {
        const Engine::Ref<GMapIsland>* found = map->islands.Find(d.id);
        GMapIsland* island = found ? found->Get() : nullptr;
        if (!island || island->IsEP() || !island->IsPreview()) continue;
        // With 50 magic, an island costing 60 is passed over and one costing 50 qualifies, unless
        // it was already tipped.
        if (magic < island->Data().amount || island->isJumpTipped) continue;
        island->JumpToCenter();
        return;
    }
}

void GWoldGame::ConvertTo(Goods* item) {
    GMapMap* map = GMapMap::Ins.Get();
    if (!item || !map) {
        Engine::Log::Info("GWoldGame.ConvertTo: the item is gone; nothing to convert");
        return;
    }
    // A copy, so the place is still known after the item has left its tile.
    const std::string key = item->Coord();
    const Engine::Ref<Goods>* standing = map->items.Find(key);
    // A merge or the magnet may have taken it since the caller saw it.
    if (item->IsRemoved() || !standing || standing->Get() != item) {
        Engine::Log::Info("GWoldGame.ConvertTo: {} no longer stands at {}; nothing to convert",
                          item->Data().id, key);
        return;
    }
    EMgrConvert* convert = EMgrConvert::Ins.Get();
    if (!convert) {
        Engine::Log::Error("GWoldGame.ConvertTo {} at {}: the scene has no conversion table; the item stays",
                           item->Data().id, key);
        return;
    }
    try {
        // Looked up before anything is removed: NpcConvert throws when there is no row, and the
        // old item is then still standing.
        const DGoodsItem& replacement = convert->NpcConvert(item->Data());
        GWoldGameAR::MojTileRemove(item);
        GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, replacement, key, {});
        item->DeSpawn();
    } catch (const std::exception& e) {
        Engine::Log::Error("GWoldGame.ConvertTo {} at {}: {}", item->Data().id, key, e.what());
    }
}

} // namespace Tidewold
