#include "Scripts/Game/GWoldGameMatch.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Active/AtvBalloonMgr.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Component/GsEleMerge.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsEPCrystal.h"
#include "Scripts/Pools/MonoPool.h"

#include <array>
#include <exception>

namespace Tidewold {

namespace {

// Right, left, up, down: the order the group list follows.
constexpr std::array<Engine::Vector2Int, 4> kSides{Engine::Vector2Int{1, 0}, Engine::Vector2Int{-1, 0},
                                                   Engine::Vector2Int{0, 1}, Engine::Vector2Int{0, -1}};

Goods* ItemAt(GMapMap& map, const std::string& key) {
    const Engine::Ref<Goods>* found = map.items.Find(key);
    return found ? found->Get() : nullptr;
}

bool Joins(GMapMap& map, const std::string& key, const std::string& goodsId, Goods*& item) {
    if (!map.grids.Contains(key)) return false;
    item = ItemAt(map, key);
    if (!item || item->Data().id != goodsId) return false;
    // A home item that cannot merge (one still to be built) carries no merge exit.
    return item->Data().type != DGoodsType::HOME || item->GetComponent<GsEleMerge>();
}

void PlayMergeEffect(Engine::Vector3 at, bool large) {
    try {
        if (large)
            MonoPool::SpawnVFxMerge52(at);
        else
            MonoPool::SpawnVFxGen(at);
    } catch (const std::exception& e) {
        // The merge itself goes on without its burst.
        Engine::Log::Error("GWoldGameMatch: no merge effect: {}", e.what());
    }
}

void PlayMergeSound(int results) {
    const AssetAudio& audio = ResDesign::Audio();
    const std::string& clip = results == 1 ? audio.auMerge31 : audio.auMerge52;
    if (auto sound = Kelvo::SoundMgr::GetAudioClip(clip)) Kelvo::SoundMgr::SoundPlay2D(sound, 1, 1);
}

// The item leaves through its merge exit into the merge point, or at once when it has none.
void Consume(Goods* item, Engine::Vector3 point) {
    if (auto* merge = item->GetComponent<GsEleMerge>()) {
        merge->SetStatus(GsEleMerge::MergeStatus::Merged, point);
        return;
    }
    item->DeSpawn();
}

// One item of the merge's output; a row that cannot be built does not stop the others.
Goods* Build(const DGoodsItem& row, const std::string& cell) {
    try {
        return GWoldGameAR::BuildMojectStay(Goods::GenBy::Merge, row, cell);
    } catch (const std::exception& e) {
        Engine::Log::Error("GWoldGameMatch: {} not built on {}: {}", row.id, cell, e.what());
        return nullptr;
    }
}

} // namespace

void GWoldGameMatch::GetMatchTile(Engine::Vector2Int center, std::vector<std::string>& list) {
    if (!GMapGrid::GridIsInMap(center) || GMapGrid::GetKey(center).empty()) {
        Engine::Log::Error("GWoldGameMatch.GetMatchTile: no tile at ({}, {})", center.x, center.y);
        return;
    }
    const std::string& key = GMapGrid::GetKey(center);
    std::unordered_set<std::string> visited{key};
    list.push_back(key);
    MatchGridFind(center, visited, list);
}

void GWoldGameMatch::MatchGridFind(Engine::Vector2Int c, std::unordered_set<std::string>& visited,
                                   std::vector<std::string>& list) {
    GMapMap* map = GMapMap::Ins.Get();
    if (!map || !GMapGrid::GridIsInMap(c)) return;
    Goods* first = ItemAt(*map, GMapGrid::GetKey(c));
    if (!first) return;
    const std::string goodsId = first->Data().id;

    // Each entry: a cell and the next of its sides to look at. Taking a side's cell at once and
    // going on from it before the cell's next side is the depth-first order of a recursive walk.
    struct Frame {
        Engine::Vector2Int cell;
        int side;
    };
    // The walk marks cells on a grid of its own as well: most sides it looks at lead back into the
    // group, and a look-up there is far cheaper than one in the set of keys.
    const auto index = [](Engine::Vector2Int cell) {
        return static_cast<size_t>(cell.y) * GMapGrid::GridW + cell.x;
    };
    std::vector<char> seen(static_cast<size_t>(GMapGrid::GridW) * GMapGrid::GridH, 0);
    for (const std::string& key : visited)
        if (const Engine::Ref<GMapTile>* tile = map->grids.Find(key); tile && tile->Get())
            if (const Engine::Vector2Int at = tile->Get()->Coord(); GMapGrid::GridIsInMap(at))
                seen[index(at)] = 1;
    std::vector<Frame> stack{{c, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.side == static_cast<int>(kSides.size())) {
            stack.pop_back();
            continue;
        }
        const Engine::Vector2Int next = top.cell + kSides[static_cast<size_t>(top.side++)];
        if (!GMapGrid::GridIsInMap(next) || seen[index(next)]) continue;
        const std::string& key = GMapGrid::GetKey(next);
        if (key.empty()) continue;
        Goods* item = nullptr;
        if (!Joins(*map, key, goodsId, item)) continue;
        seen[index(next)] = 1;
        visited.insert(key);
        list.push_back(key);
        stack.push_back({next, 0});
    }
}

GWoldGameMatch::Count GWoldGameMatch::MergeCount(int n, const DGoodsItem& idTo) {
    if (n < 3) return {};
    if (n <= 4) return {1, n % 3};
    if (idTo.type == DGoodsType::NPC && !idTo.HasNext()) return {1, n - 3};
    const int beyond = n % 5;
    return {2 * (n / 5) + (beyond == 3 || beyond == 4 ? 1 : 0), beyond == 2 ? 1 : 0};
}

bool GWoldGameMatch::Quillon(Goods* focus, const DGoodsItem& idFrom, const DGoodsItem& idTo,
                             const std::vector<std::string>& matchList, int& toNum) {
    toNum = 0;
    GMapMap* map = GMapMap::Ins.Get();
    if (!map || !focus || matchList.empty()) {
        Engine::Log::Error("GWoldGameMatch.Quillon {}: {}", idFrom.id,
                           !map ? "no board" : (!focus ? "no dragged item" : "no group"));
        return false;
    }
    // A top row has nothing to merge into.
    if (!idFrom.HasNext()) {
        Engine::Log::Error("GWoldGameMatch.Quillon {}: the row has no next level", idFrom.id);
        return false;
    }
    const DGoodsItem* next = ResFunc::Ins().GoodsByIndex(idFrom.next);
    if (!next || next->id != idTo.id) {
        Engine::Log::Error("GWoldGameMatch.Quillon {}: {} is not its next level", idFrom.id, idTo.id);
        return false;
    }
    auto* joker = dynamic_cast<GsEPCrystal*>(focus);
    if (joker && !joker->substitute) {
        Engine::Log::Error("GWoldGameMatch.Quillon {}: the joker stands in for nothing", focus->Data().id);
        return false;
    }
    const std::string& anchorKey = matchList.front();
    const Engine::Ref<GMapTile>* anchorTile = map->grids.Find(anchorKey);
    if (!anchorTile || !anchorTile->Get()) {
        Engine::Log::Error("GWoldGameMatch.Quillon {}: no tile at {}", idFrom.id, anchorKey);
        return false;
    }
    // Only items of the merged row are taken: a list gone stale must not swallow other items.
    std::vector<Engine::Ref<Goods>> group;
    group.reserve(matchList.size());
    for (const std::string& key : matchList) {
        Goods* item = ItemAt(*map, key);
        if (item && item != focus && item->Data().id == idFrom.id && !item->IsRemoved())
            group.emplace_back(item);
        else
            Engine::Log::Error("GWoldGameMatch.Quillon {}: no item of the group at {}", idFrom.id, key);
    }
    if (group.size() < 2) {
        Engine::Log::Error("GWoldGameMatch.Quillon {}: {} items left in the group", idFrom.id, group.size());
        return false;
    }

    lastMerge = idFrom;
    lastNeedBuild = ResFunc::Ins().IsNeedBuild(idTo);
    lastBuilt = idTo;
    const Engine::Vector3 point = anchorTile->Get()->Position();
    PlayMergeEffect(point, group.size() >= 4);

    for (const Engine::Ref<Goods>& ref : group) {
        Goods* item = ref.Get();
        GWoldGameAR::MojTileRemove(item);
        Consume(item, point);
    }
    // The joker vanishes without flying.
    if (joker)
        focus->DeSpawn();
    else
        Consume(focus, point);

    const Count count = MergeCount(static_cast<int>(group.size()) + 1, idTo);
    // Copied: building an item may search the board again and refill the shared list.
    const std::vector<std::string> cells = GMapGrid::GridMergeGet(anchorKey, count.results + count.leftovers);
    if (static_cast<int>(cells.size()) < count.results + count.leftovers)
        Engine::Log::Error("GWoldGameMatch.Quillon {}: {} cells for {} items", idFrom.id, cells.size(),
                           count.results + count.leftovers);

    size_t cell = 0;
    bool balloonAsked = false;
    for (int i = 0; i < count.results && cell < cells.size(); ++i, ++cell) {
        Goods* result = Build(idTo, cells[cell]);
        if (!result) continue;
        ++toNum;
        // A fragment may have been built as another row; its rewards are that row's.
        const DGoodsItem& built = result->Data();
        lastBuilt = built;
        if (GUIProfile* profile = GUIProfile::Ins.Get())
            profile->OnProfileAward(0.5f, built.merge, result->Position(), true);
        else
            Engine::Log::Error("GWoldGameMatch: no profile service; the merge rewards of {} are not paid", built.id);
        if (!balloonAsked && idTo.type == DGoodsType::NPC) {
            balloonAsked = true;
            if (AtvBalloonMgr* balloons = AtvBalloonMgr::Ins.Get()) balloons->BalloonCheck(result, idTo);
        }
    }
    for (int j = 0; j < count.leftovers && cell < cells.size(); ++j, ++cell)
        Build(idFrom, cells[cell]);

    PlayMergeSound(count.results);
    return true;
}

} // namespace Tidewold
