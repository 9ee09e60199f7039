/*
 * Checks the design validator from both sides: the shipped tables must pass, and a copy with one
 * thing broken must be reported at the right place. Each case of the two large tables changes a
 * fresh copy through a small function and then looks for a piece of text in the joined reports.
 * The last test sets all reward amounts to 0 at once and counts the reports. Cases name rows by id
 * or by position, so a change to the shipped design can mean that a case here has to follow.
 */
#include "Design/Utility/DesignLoader.h"
#include "Design/Utility/DesignValidator.h"
#include "Support/EngineTest.h"

#include <functional>

using namespace Tidewold;

namespace {

class DesignValidatorTest : public TestSupport::EngineTest {
protected:
    // Loads the shipped tables and expects no issue on the way, so that what a test finds later
    // comes from its own change. The message reads the first issue only when the check fails, so
    // an empty list is no problem.
    static DesignTables Shipped() {
        DesignTables tables;
        std::vector<DesignIssue> issues;
        EXPECT_TRUE(DesignLoader::LoadAll(tables, issues));
        EXPECT_TRUE(issues.empty()) << issues.front().ToString();
        return tables;
    }

    // Walks the rows instead of asking the table's index, because a copied table has no index
    // until Init has run. An unknown id throws, so a case cannot pass by changing nothing.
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

    // Finds a tile by its mark, the cell on the island's grid, and not by its place in the list.
    static DMapTile& Tile(DesignTables& t, const std::string& island, int x, int y) {
        for (DMapTile& tile : Island(t, island).tiles)
            if (tile.mark == Engine::Vector2Int(x, y)) return tile;
        throw std::runtime_error("no tile");
    }

    // One report to a line, both for searching and for showing in a failure message.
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
    // One way to break the design, with the text that must then turn up in the report.
    struct Case {
        const char* name;
        std::function<void(DesignTables&)> breakIt;
        const char* expected; // a piece of the report: table, row, field and what is wrong
    };
    // The expected texts hold places from the shipped tables, such as Goods[59] or Box[2], and
    // need adjusting when rows are added or moved there. Of two rows with the same id the later
    // one is reported: EP_B1 at 59 is renamed to EP_A1, which already stands at 54. Where a rule
    // links two tables, the report may name another row than the changed one: with the last
    // HomeBuild row gone, the complaint is about HOME_A4, which needed it.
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
             // Moves the castle to the island's edge. A large item also covers cells to the left
             // of and above its own tile, so at (0,8) it reaches (-1,9), where the island has no
             // tile.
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
        // A new copy for each case, so that no damage is carried over to the next one.
        DesignTables broken = shipped;
        c.breakIt(broken);
        std::string report = Joined(DesignValidator::Validate(broken));
        // The text must be found, but other reports may stand beside it, since one change can
        // break several rules.
        EXPECT_NE(report.find(c.expected), std::string::npos) << c.name << ":\n" << report;
    }
}

// Amounts the game pays out, charges, loops or divides by: each is refused one below its least value and
// taken at it, so a bound that is off by one either way shows.
TEST_F(DesignValidatorTest, EachAmountIsRefusedBelowItsLeastAndTakenAtIt) {
    // An amount, its least legal value, and a function that writes a given value to it.
    struct Case {
        const char* where; // table, row and field of the report
        int least;
        std::function<void(DesignTables&, int)> set;
    };
    // Rewards, loops and counts start at 1, because 0 would pay or do nothing; exp, energy and
    // most prices may be 0. The bound can depend on the row and not just on the field: energies[3]
    // must cost at least 1, while energies[4] may cost 0.
    const Case cases[] = {
        // Reward lists and single awards.
        {"goods.json Goods[0] (NPC_A1) achieve[0].num", 1,
         [](DesignTables& t, int v) { Goods(t, "NPC_A1").achieve[0].num = v; }},
        {"goods.json Goods[1] (NPC_A2) merge[0].num", 1,
         [](DesignTables& t, int v) { Goods(t, "NPC_A2").merge[0].num = v; }},
        {"goods.json Goods[54] (EP_A1) award.num", 1,
         [](DesignTables& t, int v) { Goods(t, "EP_A1").award.num = v; }},
        {"quest.json routine[0] (10001) reward[0].num", 1,
         [](DesignTables& t, int v) { t.XlsQuest.routine[0].reward[0].num = v; }},
        {"share.json Levels[0] Awards[1].num", 1,
         [](DesignTables& t, int v) { t.XlsShare.Levels[0].Awards[1].num = v; }},
        {"active.json ActivePkg[0] (1001) Awards[0].num", 1,
         [](DesignTables& t, int v) { t.XlsActive.ActivePkg[0].Awards[0].num = v; }},
        // Goods table: prices, recipes, crops, mines, castles.
        {"goods.json Goods[3] (NPC_B2) buyGem", 0,
         [](DesignTables& t, int v) { Goods(t, "NPC_B2").buyGem = v; }},
        {"goods.json Goods[0] (NPC_A1) buyCoin", 0,
         [](DesignTables& t, int v) { Goods(t, "NPC_A1").buyCoin = v; }},
        {"goods.json NpcMade[1] (EQ_B1) Awards[1].Count", 1,
         [](DesignTables& t, int v) { t.XlsGoods.NpcMade[1].Awards[1].Count = v; }},
        {"goods.json CropReaps[0] (MARK_A3) Exp", 0,
         [](DesignTables& t, int v) { t.XlsGoods.CropReaps[0].Exp = v; }},
        {"goods.json CropReaps[1] (MARK_B3) LastExp", 0,
         [](DesignTables& t, int v) { t.XlsGoods.CropReaps[1].LastExp = v; }},
        {"goods.json CropReaps[0] (MARK_A3) LastEnergy", 0,
         [](DesignTables& t, int v) { t.XlsGoods.CropReaps[0].LastEnergy = v; }},
        {"goods.json Mining1[0] Loop", 1, [](DesignTables& t, int v) { t.XlsGoods.Mining1[0].Loop = v; }},
        {"goods.json Mining2[0] Loop", 1, [](DesignTables& t, int v) { t.XlsGoods.Mining2[0].Loop = v; }},
        {"goods.json Mining2[0] Energy", 0, [](DesignTables& t, int v) { t.XlsGoods.Mining2[0].Energy = v; }},
        {"goods.json HomeBuild[1] Exp", 0, [](DesignTables& t, int v) { t.XlsGoods.HomeBuild[1].Exp.x = v; }},
        {"goods.json HomeBMax Coin", 0, [](DesignTables& t, int v) { t.XlsGoods.HomeBMax.Coin.y = v; }},
        {"goods.json HomeGA[2] Energy", 0, [](DesignTables& t, int v) { t.XlsGoods.HomeGA[2].Energy = v; }},
        {"goods.json HomeEatExp[0]", 0, [](DesignTables& t, int v) { t.XlsGoods.HomeEatExp[0] = v; }},
        {"goods.json HomeUpgrade[1] (C) Exp[2].y", 1,
         [](DesignTables& t, int v) {
             // Here the value is a distance from the band before and not an amount. 0 puts both
             // thresholds at the same exp and is refused; 1 is the narrowest band that is
             // accepted.
             auto& bands = t.XlsGoods.HomeUpgrade[1].Exp;
             bands[2].y = bands[1].y + v; // a band of no width
         }},
        // Gathering rows, islands.
        {"generate.json GA1[0] Energy", 0, [](DesignTables& t, int v) { t.XlsGen.GA1[0].Energy = v; }},
        {"generate.json GA3[1] Exp", 0, [](DesignTables& t, int v) { t.XlsGen.GA3[1].Exp = v; }},
        {"map.json Islands[1] (Fog2_1) exp", 0, [](DesignTables& t, int v) { Island(t, "Fog2_1").exp = v; }},
        // Market pages and shops.
        {"market.json products[0] number", 1,
         [](DesignTables& t, int v) { t.XlsMarket.products[0].number = v; }},
        {"market.json buildings[0] price.y", 0,
         [](DesignTables& t, int v) { t.XlsMarket.buildings[0].price.y = v; }},
        {"market.json others[3] number", 1, [](DesignTables& t, int v) { t.XlsMarket.others[3].number = v; }},
        {"market.json coins[1] number", 1, [](DesignTables& t, int v) { t.XlsMarket.coins[1].number = v; }},
        {"market.json coins[2] price.y", 0, [](DesignTables& t, int v) { t.XlsMarket.coins[2].price.y = v; }},
        {"market.json gems[5] number", 1, [](DesignTables& t, int v) { t.XlsMarket.gems[5].number = v; }},
        {"market.json energies[0] number", 1,
         [](DesignTables& t, int v) { t.XlsMarket.energies[0].number = v; }},
        {"market.json energies[3] price.y", 1,
         [](DesignTables& t, int v) { t.XlsMarket.energies[3].price.y = v; }},
        {"market.json energies[6] number", 1,
         [](DesignTables& t, int v) { t.XlsMarket.energies[6].number = v; }},
        {"market.json energies[4] price.y", 0,
         [](DesignTables& t, int v) { t.XlsMarket.energies[4].price.y = v; }},
        {"market.json energies[7] number", 1,
         [](DesignTables& t, int v) { t.XlsMarket.energies[7].number = v; }},
        // Level-target event.
        {"active.json type 1 Exp", 1, [](DesignTables& t, int v) { t.XlsActive.ActiveTarget[0].Exp = v; }},
        {"active.json ActiveTarget[0] (type 1) Award1.Number", 1,
         [](DesignTables& t, int v) { t.XlsActive.ActiveTarget[0].Award1.Number = v; }},
        {"active.json ActiveTarget[1] (type 1) Award2.Gems", 0,
         [](DesignTables& t, int v) { t.XlsActive.ActiveTarget[1].Award2.Gems = v; }},
    };

    const DesignTables shipped = Shipped();
    for (const Case& c : cases) {
        // Two separate copies, one for the value just below the bound and one for the bound
        // itself.
        DesignTables below = shipped, least = shipped;
        c.set(below, c.least - 1);
        c.set(least, c.least);
        std::string refused = Joined(DesignValidator::Validate(below));
        // The colon ends the field's path, so a longer path that merely begins with the same text
        // does not count as a match.
        EXPECT_NE(refused.find(std::string(c.where) + ":"), std::string::npos) << c.where << ":\n" << refused;
        // At the least value the whole report must be empty, so the change must not upset any
        // other rule either.
        auto taken = DesignValidator::Validate(least);
        EXPECT_TRUE(taken.empty()) << c.where << " = " << c.least << ":\n" << Joined(taken);
    }
}

// With every amount of every reward list at 0, each paid reward is reported once and nothing else: a list
// the check skips would come up short. Empty rewards (a goods row without an award) stand for none.
TEST_F(DesignValidatorTest, EveryRewardListNeedsItsAmounts) {
    // A reward list missing from the loops below keeps its shipped amounts and adds nothing to
    // either count, so the test would not notice it. A new list in the design needs a loop here
    // too.
    DesignTables t = Shipped();
    size_t paid = 0;
    // Counts the reward if it is a real one, then clears its amount. Empty rewards are cleared as
    // well, which shows that they cause no report.
    auto zeroOne = [&](DReward& r) {
        paid += r.type != DReward::Type::Empty;
        r.num = 0;
    };
    auto zero = [&](std::vector<DReward>& rewards) {
        for (DReward& r : rewards)
            zeroOne(r);
    };
    for (DGoodsItem& row : t.XlsGoods.Goods) {
        zero(row.merge);
        zero(row.achieve);
        // A goods row has a single award beside its two lists, so it goes through the function for
        // one reward.
        zeroOne(row.award);
    }
    // The three lists have the same type, so pointers to them let one loop change the tables
    // themselves and not copies.
    for (auto* list : {&t.XlsQuest.routine, &t.XlsQuest.random, &t.XlsQuest.daily})
        for (DTaskItem& task : *list)
            zero(task.reward);
    // Tasks in order groups lie one level deeper and need a loop of their own.
    for (DTaskOrder& order : t.XlsQuest.orders)
        for (DTaskItem& task : order.items)
            zero(task.reward);
    for (DLevelItem& level : t.XlsShare.Levels)
        zero(level.Awards);
    for (DActivePkg& pack : t.XlsActive.ActivePkg)
        zero(pack.Awards);
    zero(t.XlsActive.LanternVideo);
    // Without a paid reward the comparison below would be 0 against 0 and would prove nothing.
    ASSERT_GT(paid, 0u);

    auto issues = DesignValidator::Validate(t);
    // Fewer reports than paid rewards mean a list that is not checked; more mean a reward reported
    // twice or some other rule broken.
    EXPECT_EQ(issues.size(), paid) << Joined(issues);
    // The count alone could be right by chance, so each report must also be about an amount.
    for (const DesignIssue& i : issues)
        EXPECT_TRUE(i.Field.ends_with("num")) << i.ToString();
}

} // namespace
