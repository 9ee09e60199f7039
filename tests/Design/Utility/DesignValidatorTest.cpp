#include "Design/Utility/DesignLoader.h"
#include "Design/Utility/DesignValidator.h"
#include "Support/EngineTest.h"

#include <functional>

using namespace Tidewold;

namespace {

class DesignValidatorTest : public TestSupport::EngineTest {
protected:
    static DesignTables Shipped() {
        DesignTables tables;
        std::vector<DesignIssue> issues;
        EXPECT_TRUE(DesignLoader::LoadAll(tables, issues));
        EXPECT_TRUE(issues.empty()) << issues.front().ToString();
        return tables;
    }

    static DGoodsItem& Goods(DesignTables& t, const std::string& id) {
        for (DGoodsItem& row : t.XlsGoods.Goods)
            if (row.id == id) return row;
        throw std::runtime_error("no goods " + id);
    }

    static DMapIsland& Island(DesignTables& t, const std::string& id) {
        for (DMapIsland& island : t.XlsMap.Islands)
            if (island.id == id) return island;
        throw std::runtime_error("no island " + id);
    }

    static DMapTile& Tile(DesignTables& t, const std::string& island, int x, int y) {
        for (DMapTile& tile : Island(t, island).tiles)
            if (tile.mark == Engine::Vector2Int(x, y)) return tile;
        throw std::runtime_error("no tile");
    }

    static std::string Joined(const std::vector<DesignIssue>& issues) {
        std::string all;
        for (const DesignIssue& i : issues) all += i.ToString() + "\n";
        return all;
    }
};

TEST_F(DesignValidatorTest, TheShippedDesignIsValid) {
    auto issues = DesignValidator::ValidateAssets();
    EXPECT_TRUE(issues.empty()) << Joined(issues);
}

TEST_F(DesignValidatorTest, EachBrokenInvariantIsReportedWhereItIs) {
    struct Case {
        const char* name;
        std::function<void(DesignTables&)> breakIt;
        const char* expected; // a piece of the report: table, row, field and what is wrong
    };
    const Case cases[] = {
        {"duplicate id", [](DesignTables& t) { Goods(t, "EP_B1").id = "EP_A1"; }, "goods.json Goods[59] (EP_A1) id: duplicate id"},
        {"index", [](DesignTables& t) { Goods(t, "BOX_A2").index = 7; }, "(BOX_A2) index: is 7, the row stands at 45"},
        {"next", [](DesignTables& t) { Goods(t, "EP_A1").next = 60; }, "(EP_A1) next: the next level must be the following row"},
        {"hard-coded id", [](DesignTables& t) { Goods(t, "BOX_HHH2").id = "BOX_HHH9"; }, "missing goods BOX_HHH2"},
        {"product before its marks",
         [](DesignTables& t) { Goods(t, "PRODUCT_B1").grade = "Z"; }, "no MARK chain of grade Z precedes it"},
        {"role order", [](DesignTables& t) { std::swap(t.XlsGoods.NpcRoles[1], t.XlsGoods.NpcRoles[2]); },
         "NpcRoles[1]: is NPC_C4 but NPC chain 1 ends with NPC_B4"},
        {"castle band", [](DesignTables& t) { t.XlsGoods.HomeUpgrade[0].Exp.pop_back(); }, "HomeUpgrade[0] (A) Exp: 4 bands"},
        {"crop row", [](DesignTables& t) { t.XlsGoods.CropReaps.pop_back(); }, "(MARK_B3) id: top-level MARK without a CropReaps row"},
        {"mine rows", [](DesignTables& t) { t.XlsGoods.Mining1.clear(); }, "(RE_A1) level: no Mining1 row for mine level 1"},
        {"unit without building row", [](DesignTables& t) { t.XlsGoods.HomeBuild.pop_back(); },
         "(HOME_A4) level: a home unit of level 4 has no HomeBuild row"},
        {"TYPE id without trigger grade",
         [](DesignTables& t) { t.XlsGen.Box[2].Gens[0].Item1 = "PRODUCT_TYPE_1"; },
         "Box[2] (general1) Gens[0]: \"PRODUCT_TYPE_1\" resolves to PRODUCT_H1 for BOX_HHH1, which is missing"},
        {"EPHOME level id", [](DesignTables& t) { t.XlsGen.GA1[0].GensX[0].Item1 = "EPHOME_LEVEL_1"; },
         "GA1[0] GensX[0]: \"EPHOME_LEVEL_1\" needs EPHOME_A9"},
        {"draw inside a draw", [](DesignTables& t) { t.XlsGen.GenIds[0].Weights[0].Goods = "GEN_NPC"; },
         "weight entry \"GEN_NPC\" of GEN_EP_LOW"},
        {"gathering rows", [](DesignTables& t) { t.XlsGen.GA1.pop_back(); }, "GA1: 5 rows for gathering points of 6 uses"},
        {"chest tip", [](DesignTables& t) { t.XlsGen.Box[2].Gens[0].Item1 = "EP_A1"; },
         "FreeChest sell: BOX_A1 holds \"EP_A1\""},
        {"task never opens", [](DesignTables& t) { t.XlsQuest.unlocks.erase(t.XlsQuest.unlocks.begin()); },
         "routine[0] (10001) previous: neither a previous task nor an unlock row"},
        {"dialogue id", [](DesignTables& t) { t.XlsQuest.routine[0].dialogue = "x"; }, "(10001) dialogue: \"x\" is no decimal id"},
        {"feature task", [](DesignTables& t) { t.XlsQuest.routine[7].id = 10030; }, "missing task 10029"},
        {"tile position", [](DesignTables& t) { Tile(t, "Fog3_1", 1, 5).position.x += 0.3f; },
         "Islands[2] (Fog3_1).tiles[6] position"},
        {"island centre", [](DesignTables& t) { Island(t, "Fog2_1").center = {0, 0}; }, "(Fog2_1) center: (0,0) is none"},
        {"castle footprint", [](DesignTables& t) {
             Tile(t, "Fog4_2", 2, 8).goods = "";
             Tile(t, "Fog4_2", 0, 8).goods = "HOME_A5";
         },
         "HOME_A5 covers cell (-1,9), which is no tile of Fog4_2"},
        {"tutorial group", [](DesignTables& t) { Tile(t, "Fog1_1", 1, 1).goods = "EP_A1"; },
         "Guide2 step 2 (0,3)->(0,1): merges 4 items, the tutorial expects 3"},
        {"gnome", [](DesignTables& t) { Tile(t, "Fog7_1", 9, 3).goods = "EP_E1"; }, "Guide5: (9,3) must hold a gnome"},
        {"levels", [](DesignTables& t) { t.XlsShare.Levels[3].Exp = 10; }, "share.json Levels[3] Exp: thresholds must ascend"},
        {"gem products", [](DesignTables& t) { t.XlsMarket.gems[2].id = 10099; }, "gems[2] id: is 10099, the store product is 10007"},
        {"wheel", [](DesignTables& t) { t.XlsMarket.pkgWelfare.pop_back(); }, "pkgWelfare: 10 sectors"},
        {"gift pack", [](DesignTables& t) { t.XlsActive.ActivePkg.pop_back(); }, "missing pack 1019"},
        {"target levels", [](DesignTables& t) { t.XlsActive.ActiveTarget.pop_back(); }, "type 103 ActiveTarget: 9 rows"},
        {"fallback icon", [](DesignTables& t) { t.AssetShare.currency.Erase(0); }, "assetshare.json currency: no entry 0"},
    };

    const DesignTables shipped = Shipped();
    for (const Case& c : cases) {
        DesignTables broken = shipped;
        c.breakIt(broken);
        std::string report = Joined(DesignValidator::Validate(broken));
        EXPECT_NE(report.find(c.expected), std::string::npos) << c.name << ":\n" << report;
    }
}

} // namespace
