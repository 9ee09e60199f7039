/*
 * Checks the lookups of the goods table: achievement chains, castles, castle levels, mines and
 * building rows. The fixture appends a small table and calls Init last, because lookups by id work
 * on an index that Init builds from the rows. Append numbers the rows in the order they come, so
 * the next values and the positions used in the tests depend on that order. Many lookups answer a
 * miss with a fallback, a clamped row or null, others throw, and the tests pin down which does
 * what.
 */
#include "Design/DataXls/XlsGoods.h"
#include "Design/TestDesignRows.h"
#include "Support/EngineTest.h"

#include "Engine/Core/Log.h"

#include <memory>

using namespace Tidewold;
using DesignRows::Append;
using DesignRows::Row;

namespace {

class XlsGoodsTest : public TestSupport::EngineTest {
protected:
    XlsGoods goods;

    void SetUp() override {
        EngineTest::SetUp();
        // The MARK rows of a grade must come before the PRODUCT row of that grade, which joins
        // their chain. The rows marked true carry an achievement reward and so enter the chains.
        Append(goods, Row("MARK_B1", DGoodsType::MARK, "B", 1, 1, true));
        Append(goods, Row("MARK_B2", DGoodsType::MARK, "B", 2, 0, true));
        Append(goods, Row("PRODUCT_B1", DGoodsType::PRODUCT, "B", 1, 0, true));
        Append(goods, Row("GA_XX1", DGoodsType::GA, "XX", 1, 0, true));
        Append(goods, Row("GA_X1", DGoodsType::GA, "X", 1, 0, true));
        // Next is 6, the position of HOME_A2, so this row can still grow. A next of 0 ends a
        // chain, which makes a HOME row a castle.
        Append(goods, Row("HOME_A1", DGoodsType::HOME, "A", 1, 6));
        Append(goods, Row("HOME_A2", DGoodsType::HOME, "A", 2, 0)); // a castle
        Append(goods, Row("HOME_A9", DGoodsType::HOME, "A", 9, 0)); // a later castle of A wins
        Append(goods, Row("RE_C1", DGoodsType::RE, "C", 1));
        Append(goods, Row("RE_A1", DGoodsType::RE, "A", 1));

        goods.HomeBuild = {{3, {10, 20}, {1, 2}, {5, 6}}, {4, {30, 40}, {3, 4}, {7, 8}}};
        goods.HomeBMax = {9, {100, 200}, {10, 20}, {50, 60}};
        goods.HomeGA = {{1, 60, 1, 1, {}}, {2, 50, 2, 2, {}}, {3, 40, 3, 3, {}}};
        goods.HomeEatExp = {5, 10, 20};
        DHomeUpItem c;
        c.Grade = "C";
        // The second number of each pair is the exp at which a castle level starts: 0, 100, 300,
        // 600 and 1000 for levels 1 to 5.
        c.Exp = {{0, 0}, {0, 100}, {0, 300}, {0, 600}, {0, 1000}};
        goods.HomeUpgrade = {c};
        DMakeInfo first, other;
        first.Target = "EQ_A1";
        other.Target = "EQ_B1";
        goods.NpcMade = {first, other};
        // The two lists differ in their capacities, 3 and 4 against 5, so the mine test can tell
        // which list and row it was given.
        goods.Mining1 = {{1, 1, 0, 3, 0, 0, {}, {}, 0}, {1, 2, 0, 4, 0, 0, {}, {}, 0}};
        goods.Mining2 = {{2, 1, 0, 5, 0, 0, {}, {}, 0}};
        goods.Init();
    }
};

TEST_F(XlsGoodsTest, InitGroupsAchieveChainsByKindAndGrade) {
    const auto& marks = goods.GoodsAchieve(DGoodsType::MARK);
    ASSERT_TRUE(marks.Contains("B"));
    std::vector<std::string> ids;
    for (const DGoodsItem* row : marks.At("B")) ids.push_back(row->id);
    // The product comes last in the chain of its grade's marks and gets no chain of its own.
    EXPECT_EQ(ids, (std::vector<std::string>{"MARK_B1", "MARK_B2", "PRODUCT_B1"}));

    const auto& gathers = goods.GoodsAchieve(DGoodsType::GA);
    EXPECT_EQ(gathers.Keys(), std::vector<std::string>{"X"}); // "XX" counts by its first letter
    EXPECT_EQ(gathers.At("X").size(), 2u);
    EXPECT_FALSE(goods.GoodsAchieve(DGoodsType::MARK).Contains("PRODUCT"));
    EXPECT_THROW(goods.GoodsAchieve(DGoodsType::EPHOME), std::out_of_range);

    // No MARK row of grade Z comes before this product, so there is no chain to join and Init
    // throws.
    XlsGoods orphan;
    Append(orphan, Row("PRODUCT_Z1", DGoodsType::PRODUCT, "Z", 1, 0, true));
    EXPECT_THROW(orphan.Init(), std::runtime_error);
}

TEST_F(XlsGoodsTest, CastlesAndFourCellItems) {
    EXPECT_TRUE(XlsGoods::GoodsIsFour(*goods.GoodsById("HOME_A2")));
    EXPECT_FALSE(XlsGoods::GoodsIsFour(*goods.GoodsById("HOME_A1")));
    EXPECT_TRUE(XlsGoods::GoodsIsFour(*goods.GoodsById("RE_C1")));
    EXPECT_EQ(goods.GoodsCastleByGrade("A")->id, "HOME_A9");
    EXPECT_EQ(goods.GoodsCastleByGrade("Q"), nullptr);
    EXPECT_TRUE(Engine::Log::CapturedError("GoodsCastleByGrade Q null"));
    // Positions just outside either end give null and do not throw.
    EXPECT_EQ(goods.GoodsByIndex(-1), nullptr);
    EXPECT_EQ(goods.GoodsByIndex(static_cast<int>(goods.Goods.size())), nullptr);
    EXPECT_EQ(goods.GoodsByIndex(1)->id, "MARK_B2");
}

TEST_F(XlsGoodsTest, CastleLevelBands) {
    const DHomeUpItem& bands = goods.HomeUpItem(*goods.GoodsById("HOME_A9")); // no row of A: the C row
    EXPECT_EQ(bands.Grade, "C");
    // A level starts exactly at its threshold: 99 is still level 1 and 100 is level 2. Exp below 0
    // stays at level 1, and exp beyond the last threshold stays at level 5.
    struct {
        int exp, level;
    } cases[] = {{-1, 1}, {0, 1}, {99, 1}, {100, 2}, {999, 4}, {1000, 5}, {50000, 5}};
    for (auto c : cases) EXPECT_EQ(XlsGoods::HomeGALvlByExp(bands, c.exp), c.level) << c.exp;
    // ExpNeed gives the start and end of a level's band. Five thresholds make four bands, so level
    // 0 is read as 1 and level 5 as 4.
    EXPECT_EQ(XlsGoods::ExpNeed(bands, 0), XlsGoods::ExpNeed(bands, 1));
    EXPECT_EQ(XlsGoods::ExpNeed(bands, 1), Engine::Vector2Int(0, 100));
    EXPECT_EQ(XlsGoods::ExpNeed(bands, 5), XlsGoods::ExpNeed(bands, 4));
    EXPECT_EQ(XlsGoods::ExpNeed(bands, 4), Engine::Vector2Int(600, 1000));

    // Level 4 needs the fifth threshold, and this row has two. The clamp on the level does not
    // shorten itself to the row, so the lookup throws.
    DHomeUpItem shortBands;
    shortBands.Exp = {{0, 0}, {0, 10}};
    EXPECT_THROW(XlsGoods::ExpNeed(shortBands, 4), std::out_of_range);
}

TEST_F(XlsGoodsTest, LookupsThatFallBackOrClamp) {
    EXPECT_EQ(goods.HomeGAByLvl(0).Level, 1);
    EXPECT_EQ(goods.HomeGAByLvl(99).Level, 3);
    EXPECT_EQ(goods.HomeExpByEat(*goods.GoodsById("HOME_A9")), 20); // beyond the list: the last entry
    EXPECT_EQ(goods.HomeExpByEat(*goods.GoodsById("HOME_A1")), 5);
    EXPECT_EQ(goods.NpcMadeByCookID("EQ_B1").Target, "EQ_B1");
    // An unknown id gets the first recipe, so a caller that must know whether the recipe exists
    // has to compare Target.
    EXPECT_EQ(goods.NpcMadeByCookID("EQ_none").Target, "EQ_A1");
    EXPECT_EQ(goods.GetBuildItem(7, false), nullptr);
    EXPECT_EQ(goods.GetBuildItem(4, false)->Time.y, 40);
    // With true the maximum row is returned whatever the level, although a row for level 4 exists.
    EXPECT_EQ(goods.GetBuildItem(4, true), &goods.HomeBMax);

    // Clamping and falling back need at least one row; on empty tables these lookups throw.
    XlsGoods empty;
    EXPECT_THROW(empty.NpcMadeByCookID("EQ_A1"), std::out_of_range);
    EXPECT_THROW(empty.HomeGAByLvl(1), std::out_of_range);
    EXPECT_THROW(empty.CropReapById("MARK_B2"), std::out_of_range);
}

TEST_F(XlsGoodsTest, MinesAndBuildingsByGrade) {
    // Mine levels count from 1, so level 2 is the second row of Mining1.
    EXPECT_EQ(goods.GetMiningData(*goods.GoodsById("RE_A1"), 2).Capacity, 4); // grade A: the first list
    EXPECT_EQ(goods.GetMiningData(*goods.GoodsById("RE_C1"), 1).Capacity, 5);
    EXPECT_THROW(goods.GetMiningData(*goods.GoodsById("RE_C1"), 2), std::out_of_range);
    EXPECT_THROW(goods.GetMineBuild(*goods.GoodsById("RE_A1"), 1), std::out_of_range);

    EXPECT_FALSE(goods.IsNeedBuild(*goods.GoodsById("HOME_A1"))); // below the first building level
    EXPECT_TRUE(goods.IsNeedBuild(*goods.GoodsById("HOME_A9")));
    // Level 9 is high enough for a HOME row, yet a MARK row needs no building: the kind counts as
    // well as the level.
    DGoodsItem highMark = Row("MARK_B9", DGoodsType::MARK, "B", 9);
    EXPECT_FALSE(goods.IsNeedBuild(highMark));
}

TEST(DGoodsTypeNames, ValuesWithoutANameTravelAsNumbers) {
    EXPECT_EQ(DGoodsTypeName(DGoodsType::EPHOME), "EPHOME");
    EXPECT_EQ(DGoodsTypeName(static_cast<DGoodsType>(42)), "42");
    struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"EPHOME", true, 10}, {"42", true, 42}, {"0", true, 0}, {"Home", false, 0}, {"", false, 0}, {"4x", false, 0}};
    for (auto c : cases) {
        DGoodsType t = DGoodsType::None;
        EXPECT_EQ(DGoodsTypeFromName(c.text, t), c.ok) << c.text;
        // The output value is compared only after success; what a failed call leaves in it is not
        // part of the check.
        if (c.ok) {
            EXPECT_EQ(static_cast<int>(t), c.value) << c.text;
        }
    }
}

TEST_F(XlsGoodsTest, ACopyMustBeIndexedAgain) {
    // Held by pointer so that the original can be destroyed while its copy lives on.
    auto original = std::make_unique<XlsGoods>(goods);
    XlsGoods copy = *original;
    original.reset(); // nothing of the copy may point into the original
    // The copy starts without an index, so even an id it holds is not found until Init has run on
    // it.
    EXPECT_EQ(copy.GoodsById("HOME_A1"), nullptr);
    copy.Init();
    EXPECT_EQ(copy.GoodsById("HOME_A1"), &copy.Goods[5]);

    // A move hands over the vector's storage, so the indexed pointers stay valid and no second
    // Init is needed.
    XlsGoods moved = std::move(copy);
    EXPECT_EQ(moved.GoodsById("HOME_A1"), &moved.Goods[5]);
}

} // namespace
