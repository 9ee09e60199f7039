/*
 * Checks small rules of four tables: random counts and reward sums, the level reached with some
 * exp, the grouping of event targets, and the dialogue that belongs to newly unlocked tasks. Each
 * test fills its table by hand with just the rows it needs.
 */
#include "Design/DataXls/XlsActive.h"
#include "Design/DataXls/XlsBase.h"
#include "Design/DataXls/XlsMap.h"
#include "Design/DataXls/XlsShare.h"
#include "Support/EngineTest.h"

#include "Engine/Core/Random.h"

#include <set>

using namespace Tidewold;

namespace {

class XlsTablesTest : public TestSupport::EngineTest {};

TEST_F(XlsTablesTest, CountRangesAndRewardArithmetic) {
    EXPECT_EQ(XlsBase::Random({3, 3}), 3);
    // A range given the wrong way round yields its first number.
    EXPECT_EQ(XlsBase::Random({5, 2}), 5);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(XlsBase::Random({0, 2}));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})); // both ends reachable, nothing outside

    DReward coins{DReward::Type::Coin, 5, "x"};
    EXPECT_EQ(coins * 3, (DReward{DReward::Type::Coin, 15, "x"}));
    // Three times 2000000000 is 6000000000, more than an int holds, so the product stops at the
    // largest int.
    EXPECT_EQ((DReward{DReward::Type::Coin, 2000000000, ""} * 3).num, 2147483647); // saturates
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    EXPECT_EQ((DReward{DReward::Type::Coin, -2000000000, ""} * 3).num, -2147483647 - 1);
    // 9 is not the number of Exp, which is 0; an unknown number falls back to it.
    EXPECT_EQ(DReward::NameToType("9"), DReward::Type::Exp);
    EXPECT_EQ(DReward::NameToType("4"), DReward::Type::Magic);
    EXPECT_EQ(DReward::Default().type, DReward::Type::Empty);
}

TEST_F(XlsTablesTest, LevelsFromExp) {
    XlsShare share;
    share.Levels = {{1, 0, {}}, {2, 50, {}}, {3, 150, {}}};
    struct {
        int exp, level;
    } cases[] = {{-10, 1}, {49, 1}, {50, 2}, {149, 2}, {150, 3}, {1000000, 3}};
    for (auto c : cases) EXPECT_EQ(share.LvlBuild(c.exp), c.level) << c.exp;
    // LvlItem clamps at both ends: 0 gives the first level and 99 the last.
    EXPECT_EQ(&share.LvlItem(0), &share.Levels[0]);
    EXPECT_EQ(&share.LvlItem(1), &share.Levels[0]);
    EXPECT_EQ(&share.LvlItem(99), &share.Levels[2]);
    EXPECT_THROW(XlsShare{}.LvlBuild(0), std::out_of_range);
}

TEST_F(XlsTablesTest, TargetRowsGroupByRunsOfType) {
    // Level is the row's place counted from 1, so a test can tell which rows ended up in a group.
    auto rows = [](std::vector<int> types) {
        XlsActive active;
        for (size_t i = 0; i < types.size(); ++i) {
            DActiveTarget t;
            t.Type = types[i];
            t.Level = static_cast<int>(i) + 1;
            active.ActiveTarget.push_back(t);
        }
        return active;
    };

    XlsActive grouped = rows({1, 1, 2, 101, 101});
    grouped.Init();
    // Types 1 and 2 go to the first list and 101 to the second, each type once however many rows
    // it has.
    EXPECT_EQ(grouped.ListTarget1, (std::vector<int>{1, 2}));
    EXPECT_EQ(grouped.ListTarget2, (std::vector<int>{101}));
    EXPECT_EQ(grouped.DicTarget.At(1).size(), 2u);
    EXPECT_EQ(grouped.DicTarget.At(101).size(), 2u);

    // The second run of type 1 replaces the first instead of joining it, so the rows of a type
    // must stand together.
    XlsActive split = rows({1, 2, 1});
    split.Init();
    ASSERT_EQ(split.DicTarget.At(1).size(), 1u);
    EXPECT_EQ(split.DicTarget.At(1)[0]->Level, 3); // only the last run stays

    XlsActive zeroFirst = rows({0, 1});
    EXPECT_THROW(zeroFirst.Init(), std::runtime_error);
}

TEST_F(XlsTablesTest, StoryDialogueOfUnlockedTasks) {
    XlsMap map;
    map.Dialogue = {{1, {}, {}}, {7, {}, {}}, {9, {}, {}}};
    map.Init();
    DTaskItem none, seven, nine, eight, word;
    seven.dialogue = "7";
    nine.dialogue = "9";
    eight.dialogue = "8";
    word.dialogue = "x";
    // The first task that names a dialogue decides; the one naming 9 is not reached.
    EXPECT_EQ(map.DialogueTaskUnlock({&none, &seven, &nine})->id, 7);
    EXPECT_EQ(map.DialogueTaskUnlock({&none, &eight})->id, 1); // an unknown id: the first dialogue
    EXPECT_EQ(map.DialogueTaskUnlock({&none}), nullptr);
    // The text of the first named dialogue must be a number. The valid 7 behind it does not help.
    EXPECT_THROW(map.DialogueTaskUnlock({&word, &seven}), std::invalid_argument);
    EXPECT_EQ(map.DialogueById(9).id, 9);
}

} // namespace
