#include "Support/IslandsFixture.h"

#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/Grid/GMapGrid.h"

#include <string>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

class GMapIsletTest : public TestSupport::IslandsFixture {
protected:
    static MMIsland::DIslet& Record() { return OwnMapMajor::Ins().Island.Islet; }

    // The islet's cells the free-cell table holds.
    std::vector<std::string> FreeIsletCells() const {
        std::vector<std::string> out;
        for (const DMapTile& tile : design->XlsMap.Islet.tiles) {
            const std::string key = GMapGrid::KeyOf(tile.coord);
            if (map->empties.Contains(key)) out.push_back(key);
        }
        return out;
    }
};

TEST_F(GMapIsletTest, ANewSaveStartsWithEveryCellClosedUnderFog) {
    BuildSaved(Json::object());
    ASSERT_NE(Islet(), nullptr);
    EXPECT_TRUE(Island("Fog1_1")->IsUnlock());
    EXPECT_TRUE(Island("Fog2_1")->IsLocked());
    EXPECT_TRUE(Island("Fogep2")->IsPreview());
    EXPECT_EQ(Clouds("Islet1").size(), 6u);
    for (const DMapTile& tile : design->XlsMap.Islet.tiles) EXPECT_FALSE(Islet()->IsTileUnlock(tile));
    EXPECT_TRUE(FreeIsletCells().empty());
    EXPECT_EQ(Record().Index, 0);
    EXPECT_EQ(Record().Goods, 0);
}

} // namespace
