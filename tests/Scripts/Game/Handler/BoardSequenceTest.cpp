// Long seeded runs of drags, drops, merges, deliveries during drags, drops from a trigger, hold
// moves and removals, calling the drag targeting, the outcome handlers and the factory directly.
// After every operation and stepped frame the board's occupancy must be sound and the item count
// must have changed only as the operation says; every hundred operations the board is saved, built
// again from the file and must hold the same items.
#include "Scripts/Game/Touch/TouchBoard.h"

#include "Engine/Physics2D/BoxCollider2D.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/Handler/GTapHandler.h"
#include "Support/Occupancy.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Tidewold;
using namespace TouchTests;

namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

// Repeated ids weight the draws, and position matters too. Pick(4) reaches the first four entries,
// so deliveries and drops give EP_A1 half the time and EP_A2 and EP_B1 a quarter each. Pick(10)
// covers the whole array, so a new entry means changing those two numbers as well.
const char* const kIds[] = {"EP_A1", "EP_A1", "EP_A2", "EP_B1", "NPC_B1", "NPC_B1", "EP_D2", "EP_D3", "RE_A1", "PRODUCT_A1"};

// Each operation returns the change it should make to the item count, and the test compares that
// with Count() before and after. All random choices go through the one generator, so an added or
// reordered draw changes every later operation of a seed.
class BoardSequenceTest : public TouchBoard {
protected:
    std::mt19937 rng;
    int merged = 0; // the count change the merges of this operation announced

    // Turns a merge into a count change: items put down plus leftovers minus items used. Three
    // into one with no leftovers adds 1 + 0 - 3 = -2. Two live subscriptions would count a merge
    // twice.
    void Attach() {
        EvMoject::Ins().OnTapOverMergeRst.Add(
            [this](const DGoodsItem*, const DGoodsItem* to, int fromNum, int toNum, GMapTile*) {
                merged += toNum + GWoldGameMatch::MergeCount(fromNum, *to).leftovers - fromNum;
            });
    }

    // Also starts each seed, so a later seed begins on the board the one before it left. Attach
    // comes last but for Settle, once the new scene's objects exist.
    void RebuildFromSave() {
        SaveAndRebuild();
        Engine::SceneObject::Create("GWoldGameMatch")->AddComponent<GWoldGameMatch>();
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<GWoldQuest>();
        Content::Scenes::BuildDragTargeting();
        Attach();
        Settle();
    }

    // n must be at least 1, because the distribution needs a range that is not reversed; DragOnce
    // and Operation test their item lists for emptiness first. The distribution's algorithm is
    // left to the standard library, so a seed may play differently with another one.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // A four-cell item sits under four keys, and the set lets it through once. The set only
    // answers whether an item was seen; the order comes from map->items, so seeded picks do not
    // depend on addresses.
    std::vector<Goods*> Standing() const {
        std::vector<Goods*> out;
        std::set<Goods*> seen;
        for (const auto& [key, g] : map->items)
            if (g && seen.insert(g.Get()).second) out.push_back(g.Get());
        return out;
    }
    int Count() const { return int(Standing().size()); }
    // Unlike Standing, this keeps one entry per key, so a four-cell item gives four pairs and a
    // comparison covers the cells as well as the ids.
    Items Snapshot() const {
        Items out;
        for (const auto& [key, g] : map->items)
            out.emplace_back(key, g ? g->Data().id : "(gone)");
        // A rebuild lists a four-cell item's keys in its own order.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string RandomFree() {
        std::vector<std::string> open;
        // A cell listed in empties may still be closed to new items, such as the one held for a
        // lifted item, hence the second test.
        for (const auto& [key, n] : map->empties)
            if (GWoldGameAR::IsCellOpen(key)) open.push_back(key);
        return open.empty() ? "" : open[size_t(Pick(int(open.size())))];
    }
    // Draws from every tile without asking whether it is free, so drops on taken tiles are played
    // too.
    std::string RandomTile() {
        const auto& e = map->grids.EntryAt(size_t(Pick(int(map->grids.Size()))));
        return e.first;
    }
    // Where the drag hovers: mostly any tile, sometimes an equal item, sometimes nothing.
    std::string Target(Goods* item) {
        if (Chance(10)) return "";
        // Rolled only after the first chance failed, so an equal item is sought in 0.9 x 35 = 31.5
        // percent of drags. With none on the board the choice falls through to a random tile.
        if (Chance(35)) {
            std::vector<std::string> equal;
            // For a dragged EP_D3 every other item counts as equal. A four-cell item enters once
            // per key and is four times as likely to be drawn.
            for (const auto& [key, g] : map->items)
                if (g && g.Get() != item && (g->Data().id == item->Data().id || item->Data().id == "EP_D3"))
                    equal.push_back(key);
            if (!equal.empty()) return equal[size_t(Pick(int(equal.size())))];
        }
        return RandomTile();
    }

    // One drag: lifted, hovered where the trigger would find the tile, maybe a delivery meanwhile,
    // released. The count change it should make.
    int DragOnce(const std::string& where) {
        std::vector<Goods*> movable;
        for (Goods* g : Standing())
            if (g->CanMove()) movable.push_back(g);
        if (movable.empty()) return 0;
        Goods* item = movable[size_t(Pick(int(movable.size())))];
        int delta = 0;
        GTapHandler::OnTapMoveBegin(item);
        Check(where, "lifted");
        GFocusTrigger& trigger = Trigger();
        const std::string key = Target(item);
        // The contact list and the trigger's position are set by hand in place of physics
        // contacts. Both must be in place before OnTriggerChg works out the hover from them.
        trigger.mInside.clear();
        if (!key.empty()) {
            GMapTile* tile = map->grids.At(key).Get();
            trigger.mInside.emplace_back(tile->GetComponent<Engine::BoxCollider2D>());
            trigger.GetTransform()->SetPosition(tile->Position());
        }
        trigger.OnTriggerChg();
        if (Chance(25)) {
            // Half of the deliveries aim at the lifted item's own cell, which is held for its
            // drop. Only a build that returns an item raises the expected count.
            const std::string free = Chance(50) ? RandomFree() : item->Coord();
            if (!free.empty() && GWoldGameAR::BuildMojectStay(Goods::GenBy::Lantern, RowOf(kIds[Pick(4)]), free))
                ++delta;
            Check(where, "delivered during the drag");
        }
        // Reset right before the release, so only merges of this drop count. The dragged item is
        // among those a merge uses, and the count taken before the operation included it too.
        merged = 0;
        trigger.OnTapUp(item);
        return delta + merged;
    }

    int Operation(const std::string& where) {
        // One roll shares out the operations: 55 percent drags, 8 new items, 10 drops from an
        // item, 10 hold moves and 17 removals.
        const int kind = Pick(100);
        if (kind < 55) return DragOnce(where);
        if (kind < 63) {
            const std::string free = RandomFree();
            if (free.empty()) return 0;
            return GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf(kIds[Pick(10)]), free) ? 1 : 0;
        }
        std::vector<Goods*> all = Standing();
        if (all.empty()) return 0;
        Goods* item = all[size_t(Pick(int(all.size())))];
        if (kind < 73) {
            GenUtil::GenList drops;
            int total = 0;
            for (int i = 0, n = 1 + Pick(3); i < n; ++i) {
                const char* id = kIds[Pick(4)];
                const int count = 1 + Pick(2);
                // A repeated id is skipped before it reaches total, so total stays equal to what
                // the list holds. Drawing EP_A1 x2, EP_A1 x1 and EP_B1 x1 gives 3, not 4.
                if (drops.Contains(id)) continue;
                drops.Put(id, count);
                total += count;
            }
            const bool isRemove = Chance(50);
            // A refusal must leave the count as it was. When the source item goes as well, three
            // drops make a change of +2.
            if (!GenUtil::Ins().GenToMap(item, drops, isRemove)) return 0;
            if (!isRemove) return total;
            item->DeSpawn();
            return total - 1;
        }
        if (kind < 83) {
            const std::string free = RandomFree();
            // Four-cell items are left out of hold moves. A move must not change the count,
            // whether or not a free cell was found.
            if (!free.empty() && !item->IsFour()) {
                GWoldGameAR::ItemInMapChangeByTapHang(item, free);
            }
            return 0;
        }
        GWoldGameAR::MojTileRemove(item);
        item->DeSpawn();
        return -1;
    }

    // ASSERT_TRUE can only be used in a function returning void, and it leaves just that function.
    // The test therefore wraps its own calls in ASSERT_NO_FATAL_FAILURE to end the run at the
    // first fault.
    void Check(const std::string& where, const char* when) {
        const std::vector<std::string> faults = TestSupport::OccupancyFaults(*map);
        ASSERT_TRUE(faults.empty()) << where << " " << when << ": " << faults.front();
    }
};

TEST_F(BoardSequenceTest, OccupancyStaysSoundThroughLongSeededRuns) {
    for (unsigned seed : {7u, 1234u, 99991u}) {
        RebuildFromSave();
        rng.seed(seed);
        for (int op = 1; op <= 500; ++op) {
            const std::string where = "seed " + std::to_string(seed) + " op " + std::to_string(op);
            const int before = Count();
            const int delta = Operation(where);
            ASSERT_NO_FATAL_FAILURE(Check(where, "after the operation"));
            ASSERT_EQ(Count(), before + delta) << where;
            Step();
            ASSERT_NO_FATAL_FAILURE(Check(where, "after a frame"));
            if (op % 100 == 0) {
                // Settled before the snapshot because RebuildFromSave settles too, so both sides
                // of the comparison are boards at rest.
                Settle();
                const Items board = Snapshot();
                RebuildFromSave();
                ASSERT_EQ(Snapshot(), board) << where << ": the board built again from its save";
            }
        }
    }
}

} // namespace
