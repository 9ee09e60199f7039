/*
 * Checks the yes-or-no answers an island and an islet give: purchase island or not by id, locked,
 * preview or open by status, and open or closed for one islet cell.
 */
#include "../Grid/BoardGridFixture.h"

using namespace Tidewold;
using BoardGrid::Cell;

namespace {

using GMapIslandTest = BoardGrid::BoardGridTest;

TEST_F(GMapIslandTest, PurchaseIslandsAreTheIdsContainingEp) {
    // The match is case-sensitive and takes "ep" at any place: "Fogep2" and "ep" pass, "FogEP2"
    // and "Fog_Ep" do not.
    const std::pair<const char*, bool> rows[] = {
        {"Fogep2", true}, {"ep", true}, {"FogEP2", false}, {"Fog1_1", false}, {"Fog_Ep", false}};
    auto* island = Engine::SceneObject::Create("Island")->AddComponent<GMapIsland>();
    for (const auto& r : rows) {
        island->data.id = r.first;
        EXPECT_EQ(island->IsEP(), r.second) << r.first;
    }
}

TEST_F(GMapIslandTest, TheCentreIsInGridCellsAndTheStatusHasOneAnswer) {
    UseMap({BoardGrid::Island("Fog1_1", 2, 3, 4, 5)});
    auto* island = BuildIslands({GMapIsland::Status::Locked})[0];
    EXPECT_EQ(island->Center(), Cell(2, 3));

    struct Row {
        GMapIsland::Status status;
        bool locked, preview, unlock;
    };
    const Row rows[] = {{GMapIsland::Status::Locked, true, false, false},
                        {GMapIsland::Status::Half, false, true, false},
                        {GMapIsland::Status::Unlock, false, false, true}};
    // The field is written directly, so the three answers must be worked out from it on each call.
    for (const Row& r : rows) {
        island->mStatus = r.status;
        EXPECT_EQ(island->IsLocked(), r.locked);
        EXPECT_EQ(island->IsPreview(), r.preview);
        EXPECT_EQ(island->IsUnlock(), r.unlock);
    }
}

TEST_F(GMapIslandTest, AnIsletCellIsOpenByCellAndByDesignRow) {
    DMapIslet data;
    data.id = "Islet1";
    data.tiles = {BoardGrid::Tile("Islet1", {5, 6}), BoardGrid::Tile("Islet1", {6, 6})};
    UseMap({}, {8, 8}, data);
    // With one cell open, the first row in the list, (5,6), passes and (6,6) fails; (-5,6) is no
    // islet cell and counts as closed.
    BoardGrid::TestIslet* islet = BuildIslet(1);
    const DMapIslet& built = design->XlsMap.Islet;
    EXPECT_TRUE(islet->IsTileUnlock(built.tiles[0]));
    EXPECT_TRUE(islet->IsTileUnlock(Cell{5, 6}));
    EXPECT_FALSE(islet->IsTileUnlock(built.tiles[1]));
    EXPECT_FALSE(islet->IsTileUnlock(Cell{-5, 6}));
}

} // namespace
