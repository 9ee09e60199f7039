#include "Support/IslandsFixture.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIsletLock.h"
#include "Scripts/Game/Map/GMapTile.h"

#include <optional>
#include <string>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

class GMapIsletTest : public TestSupport::IslandsFixture {
protected:
    static MMIsland::DIslet& Record() { return OwnMapMajor::Ins().Island.Islet; }

    // The islet's cells the free-cell table holds, and those the islet reports open.
    std::vector<std::string> FreeIsletCells() const {
        std::vector<std::string> out;
        for (const DMapTile& tile : design->XlsMap.Islet.tiles)
            if (map->empties.Contains(GMapGrid::KeyOf(tile.coord)))
                out.push_back(GMapGrid::KeyOf(tile.coord));
        return out;
    }
    std::vector<std::string> OpenCells() const {
        std::vector<std::string> out;
        for (const DMapTile& tile : design->XlsMap.Islet.tiles)
            if (Islet()->IsTileUnlock(tile)) out.push_back(GMapGrid::KeyOf(tile.coord));
        return out;
    }
    // The islet's clouds as "cell:sprite", the three inner sprites (picked at random) shown as "in".
    std::vector<std::string> IsletClouds() const {
        std::vector<std::string> out;
        for (GIslandCloud* cloud : Clouds("Islet1")) {
            const int s = FogSprite(*cloud);
            out.push_back(GMapGrid::KeyOf(cloud->Data().coord) + ":" +
                          (s >= 0 && s <= 2 ? "in" : std::to_string(s)));
        }
        return out;
    }

    struct Panel {
        std::string cell, label, icon;
        float fill;
    };
    // The panel as shown, none when the islet has none; its cell is the tile under its position.
    std::optional<Panel> Shown() const {
        GIsletLock* lock = Islet()->m_FocusLock.Get();
        if (!lock) return std::nullopt;
        EXPECT_EQ(lock->GetObject()->GetTransform()->Parent(), map->TranLock.Get())
            << "panels stand under the lock parent";
        Panel p{"", lock->lblAmount->GetText(), "", lock->icoProgress->GetFillAmount()};
        if (const auto& sprite = lock->icoGoods->GetSprite()) p.icon = sprite->Name();
        const Engine::Vector3 at = lock->GetTransform()->Position();
        for (const auto& [key, tile] : map->grids)
            if (tile->Position().x == at.x && tile->Position().y == at.y) p.cell = key;
        return p;
    }

    static const DGoodsItem* Row(const std::string& id) { return ResFunc::Ins().GoodsById(id); }
    static void Own(const std::string& id, int count) {
        OwnMapMajor::Ins().Goods.OwnGoodsAdd(Row(id), count);
    }

    static int ErrorsWith(const std::string& text) {
        int n = 0;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            n += line.Level == Engine::LogLevel::Error && line.Text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(GMapIsletTest, RestoresOpenCellsFogAndPanelFromTheSavedProgress) {
    const std::vector<std::string> none;
    const std::vector<std::string> fresh = {"0,4:6", "1,4:in", "0,5:4", "1,5:in", "2,4:in", "3,4:in"};
    struct Case {
        const char* what;
        int index, goods;
        std::vector<std::string> open, clouds;
        std::optional<Panel> panel;
        int errors;
    } cases[] = {
        {"new progress", 0, 0, none, fresh, Panel{"0,4", "0/3", "ico_EP_A1", 0.f}, 0},
        // (1,5): its lower neighbour is open; (2,4): its left one.
        {"two open",
         2,
         1,
         {"0,4", "1,4"},
         {"0,5:6", "1,5:3", "2,4:4", "3,4:in"},
         Panel{"0,5", "1/3", "ico_EP_A1", 1.f / 3},
         0},
        {"all open", 6, 0, {"0,4", "1,4", "0,5", "1,5", "2,4", "3,4"}, none, std::nullopt, 0},
        {"past the end", 9, 2, {"0,4", "1,4", "0,5", "1,5", "2,4", "3,4"}, none, std::nullopt, 0},
        {"negative index", -1, 0, none, fresh, Panel{"0,4", "0/3", "ico_EP_A1", 0.f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Log::ClearCaptured();
        // A new save: the first island's silent opening owns an EP_A1, which the islet does not count.
        BuildSaved(Json::object(), c.index, c.goods);
        EXPECT_EQ(OpenCells(), c.open);
        EXPECT_EQ(FreeIsletCells(), c.open) << "open cells without items are free, closed ones never";
        EXPECT_EQ(IsletClouds(), c.clouds);
        const std::optional<Panel> shown = Shown();
        ASSERT_EQ(shown.has_value(), c.panel.has_value());
        if (shown) {
            EXPECT_EQ(shown->cell, c.panel->cell);
            EXPECT_EQ(shown->label, c.panel->label);
            EXPECT_EQ(shown->icon, c.panel->icon);
            EXPECT_FLOAT_EQ(shown->fill, c.panel->fill);
            EXPECT_TRUE(Islet()->IsFocusTile(*Islet()->m_FocusTile));
        }
        EXPECT_EQ(ErrorsWith("negative"), c.errors);
    }
}

TEST_F(GMapIsletTest, OwnedFocusGoodsOpenOneCellAtATime) {
    BuildSaved(Json{{"Fog1_1", 2}}, 0, 2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->label, "2/3");
    EXPECT_FLOAT_EQ(Shown()->fill, 2.f / 3);

    // Other goods, nothing, and losses change nothing.
    Own("EP_A2", 1);
    Own("EP_A1", 0);
    Own("EP_A1", -2);
    EXPECT_EQ(Record().Goods, 2);
    EXPECT_EQ(Shown()->label, "2/3");
    EXPECT_TRUE(OpenCells().empty());

    // Reaching the count opens the cell at once: free, its cloud gone, the next cell the focus
    // haze; (0,5) above it is now an edge.
    Own("EP_A1", 2);
    EXPECT_EQ(OpenCells(), (std::vector<std::string>{"0,4"}));
    EXPECT_EQ(FreeIsletCells(), (std::vector<std::string>{"0,4"}));
    EXPECT_EQ(Record().Index, 1);
    EXPECT_EQ(Record().Goods, 0) << "the one counted beyond the need is not carried over";
    EXPECT_EQ(IsletClouds(), (std::vector<std::string>{"1,4:6", "0,5:5", "1,5:in", "2,4:in", "3,4:in"}));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->cell, "1,4");
    EXPECT_EQ(Shown()->label, "0/2");
    EXPECT_EQ(Shown()->icon, "ico_EP_A2");
    EXPECT_FLOAT_EQ(Shown()->fill, 0.f);

    // The label follows every count; the fill waits for the next focus.
    Own("EP_A2", 1);
    EXPECT_EQ(Shown()->label, "1/2");
    EXPECT_FLOAT_EQ(Shown()->fill, 0.f);

    // One increase opens one cell, however much it brings.
    Own("EP_A2", 1);
    Own("EP_A1", 9);
    EXPECT_EQ(Record().Index, 3);
    EXPECT_EQ(Record().Goods, 0);
    Own("EP_A2", 1);
    Own("EP_A1", 1);
    EXPECT_EQ(Record().Index, 5);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->cell, "3,4");

    // The last cell: the panel goes at once, the fog is gone, later adds are ignored.
    const Engine::Ref<GIsletLock> lock = Islet()->m_FocusLock;
    Own("EP_A1", 1);
    EXPECT_EQ(Record().Index, 6);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(lock->GetTransform()->Parent()) << "detached at once";
    EXPECT_TRUE(IsletClouds().empty());
    EXPECT_EQ(FreeIsletCells().size(), 6u);
    Own("EP_A1", 5);
    EXPECT_EQ(Record().Index, 6);
    EXPECT_EQ(Record().Goods, 0);
    Step();
    EXPECT_FALSE(lock) << "destroyed at the end of the frame";
}

TEST_F(GMapIsletTest, TheItemsOfALaterIslandUnlockCount) {
    BuildSaved(Json{{"Fog1_1", 2}}, 0, 0);
    // Fog2_1 places an EP_A1, the goods the islet's first cell asks for.
    Island("Fog2_1")->FogUnlock(false);
    EXPECT_EQ(Record().Goods, 1);
    EXPECT_EQ(Shown()->label, "1/3");
}

TEST_F(GMapIsletTest, ACellAskingForNothingShowsFullAndOpensOnTheFirstCount) {
    DesignTables t = Design();
    t.XlsMap.Islet.tiles[0].gather = 0;
    t.XlsMap.Islet.tiles[1].gather = -2;
    BuildSaved(Json{{"Fog1_1", 2}}, 0, 0, t);
    EXPECT_FLOAT_EQ(Shown()->fill, 1.f);
    EXPECT_EQ(Shown()->label, "0/0");
    Own("EP_A1", 1);
    EXPECT_EQ(Record().Index, 1);
    EXPECT_FLOAT_EQ(Shown()->fill, 1.f);
    Own("EP_A2", 1);
    EXPECT_EQ(Record().Index, 2);
}

TEST_F(GMapIsletTest, SavedProgressComesBackAfterARestart) {
    BuildSaved(Json{{"Fog1_1", 2}}, 0, 0);
    Own("EP_A1", 3);
    Own("EP_A2", 1);
    SaveAndRebuildIslands();
    EXPECT_EQ(Record().Index, 1);
    EXPECT_EQ(Record().Goods, 1);
    EXPECT_EQ(OpenCells(), (std::vector<std::string>{"0,4"}));
    EXPECT_EQ(Shown()->label, "1/2");
    EXPECT_FLOAT_EQ(Shown()->fill, 0.5f);
}

} // namespace
