/*
 * Checks how a weighted entry is drawn from a list, and how a goods row is matched to its box or
 * gathering row. The draws take scripted floats from Engine::Random, so a band's edge can be hit
 * exactly instead of by luck. The table tests fill a fresh XlsGenerate by hand and tell the chosen
 * row by its id or its Time.
 */
#include "Design/DataXls/XlsGenerate.h"
#include "Design/Utility/WeightUtil.h"
#include "Design/TestDesignRows.h"
#include "Support/EngineTest.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

using namespace Tidewold;
using DesignRows::Row;

namespace {

class XlsGenerateTest : public TestSupport::EngineTest {};

// A minimal entry for the weighted draw. With broken set, Weighting throws, so the draw meets an
// unreadable weight in the middle of a list.
struct Weighted {
    int w;
    bool broken = false;
    int Weighting(bool) const {
        if (broken) throw std::runtime_error("unreadable weight");
        return w;
    }
};

TEST_F(XlsGenerateTest, WeightedPickOwnsHalfOpenBandsAndFallsBackToTheFirst) {
    // The weights 1, 1 and 2 of a total of 4 give the bands [0, 0.25), [0.25, 0.5) and [0.5, 1). A
    // draw of 1 lies in none of them, so the first entry is taken.
    std::vector<DWightReplace> list = {{"a", 1, 9}, {"b", 1, 9}, {"c", 2, 0}};
    struct {
        float r;
        const char* expected;
    } cases[] = {{0.f, "a"}, {0.2499f, "a"}, {0.25f, "b"}, {0.5f, "c"}, {0.999f, "c"}, {1.f, "a"}};
    for (auto c : cases) {
        Engine::Random::ScriptFloats({c.r});
        EXPECT_EQ(WeightUtil::Random(list, 4.f).Goods, c.expected) << c.r;
    }

    // The total passed in is 20 but the weights add up to 10, so the bands end at 0.5 and the
    // upper half of the draws belongs to nobody.
    std::vector<Weighted> overCounted = {{5}, {5}};
    Engine::Random::ScriptFloats({0.4f, 0.6f});
    EXPECT_EQ(&WeightUtil::Random(overCounted, 20.f), &overCounted[1]); // below 0.5 as usual
    EXPECT_EQ(&WeightUtil::Random(overCounted, 20.f), &overCounted[0]); // 0.6 lies past every band

    // A weight of 0 has a band of no width and is not picked even at 1, where the fallback takes
    // the first entry.
    std::vector<Weighted> zeroSecond = {{2}, {0}};
    for (float r : {0.f, 0.5f, 0.999f, 1.f}) {
        Engine::Random::ScriptFloats({r});
        EXPECT_EQ(&WeightUtil::Random(zeroSecond, 2.f), &zeroSecond[0]);
    }

    // 0.9 of 2 is 1.8, past the first band, so the draw has to read the second weight. Its
    // exception is logged and the first entry returned.
    std::vector<Weighted> broken = {{1}, {1, true}};
    Engine::Random::ScriptFloats({0.9f});
    EXPECT_EQ(&WeightUtil::Random(broken, 2.f), &broken[0]);
    EXPECT_TRUE(Engine::Log::CapturedError("unreadable weight"));

    EXPECT_THROW(WeightUtil::Random(std::vector<Weighted>{}, 1.f), std::invalid_argument);
}

TEST_F(XlsGenerateTest, BoxDataUsesOwnRowsElseTheGeneralRowOfTheLevel) {
    XlsGenerate gen;
    gen.Box = {{"BOX_SPECIAL", {}}, {"general1", {}}, {"general2", {}}, {"general3", {}}};
    gen.Init();
    EXPECT_EQ(gen.BoxData(Row("BOX_SPECIAL", DGoodsType::BOX, "S", 7)).Goods, "BOX_SPECIAL");
    EXPECT_EQ(gen.BoxData(Row("BOX_A1", DGoodsType::BOX, "A", 1)).Goods, "general1");
    EXPECT_EQ(gen.BoxData(Row("BOX_A2", DGoodsType::BOX, "A", 2)).Goods, "general2");
    EXPECT_EQ(gen.BoxData(Row("BOX_A3", DGoodsType::BOX, "A", 3)).Goods, "general3");
    EXPECT_THROW(gen.BoxData(Row("BOX_A4", DGoodsType::BOX, "A", 4)), std::out_of_range);
}

TEST_F(XlsGenerateTest, GatherRowsByKindAndUses) {
    XlsGenerate gen;
    gen.GA1 = {{1, 1, 10, 0, 0, {}, {}}, {1, 2, 11, 0, 0, {}, {}}};
    gen.GA2 = {{2, 1, 20, 0, 0, {}, {}}};
    gen.GA3 = {{3, 1, 30, 0, 0, {}, {}}};
    // The grade picks the list: AX reads GA1 and XX reads GA3, while a FIXGA row of grade A reads
    // GA2. The second argument is a position in that list; -1 is raised to 0, but one past the end
    // throws.
    EXPECT_EQ(gen.GetGAItem(Row("GA_AX1", DGoodsType::GA, "AX", 1), 1).Time, 11);
    EXPECT_EQ(gen.GetGAItem(Row("GA_AX1", DGoodsType::GA, "AX", 1), -1).Time, 10);
    EXPECT_EQ(gen.GetGAItem(Row("GA_XX1", DGoodsType::GA, "XX", 1), 0).Time, 30);
    EXPECT_EQ(gen.GetGAItem(Row("FIXGA_A1", DGoodsType::FIXGA, "A", 1), 0).Time, 20);
    EXPECT_THROW(gen.GetGAItem(Row("GA_AX1", DGoodsType::GA, "AX", 1), 2), std::out_of_range);
    EXPECT_THROW(gen.GetGAItem(Row("BOX_A1", DGoodsType::BOX, "A", 1), 0), std::invalid_argument);

    // Grade and level are the same in all five rows, so the differing counts can come from the id
    // alone.
    struct {
        const char* id;
        int uses;
    } counts[] = {{"GA_AXX2", 6}, {"GA_AX2", 4}, {"GA_XX1", 2}, {"GA_A2", 2}, {"GA_X2B", 2}};
    for (auto c : counts) EXPECT_EQ(XlsGenerate::GACount(Row(c.id, DGoodsType::GA, "A", 1)), c.uses) << c.id;
}

} // namespace
