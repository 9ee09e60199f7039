/*
 * Checks how awards and spending change the player's balances and which events they raise. The
 * fixture loads a board with its own level table and records the events in counters and lists,
 * which the tests clear between cases where needed. Awards and spending go through GUIProfile,
 * while the results are read from the OwnProfile record. Most effects are checked right after the
 * call with no frame run; the announcement of awarded magic is the delayed one.
 */
#include "Support/BoardFixture.h"

#include "Design/DataAsset/ResDesign.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

using namespace Tidewold;
using Type = DReward::Type;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class GUIProfileTest : public TestSupport::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        DesignTables t = SmallDesign();
        // Levels begin at 0, 30, 80, 160, 280 and 450 exp.
        t.XlsShare.Levels.clear();
        const int starts[] = {0, 30, 80, 160, 280, 450};
        // Each level gets its number, its first exp and 10 coins per level as reward: level 3
        // starts at 80 and gives 30 coins.
        for (int i = 0; i < 6; ++i)
            t.XlsShare.Levels.push_back({i + 1, starts[i], {{Type::Coin, 10 * (i + 1), ""}}});
        LoadBoardScene(std::move(t));
        ASSERT_TRUE(GUIProfile::Ins);
        EvProfile& hub = EvProfile::Ins();
        // TearDown removes these by position, so the order here must match the indices there.
        m_Tokens = {
            hub.OnAwardMagic.Add([this] { ++magicEvents; }),
            hub.OnProfileUsed.Add([this](Type type, int n) { used.emplace_back(type, n); }),
            hub.OnLvlUpgrade.Add([this](int level) {
                levels.push_back(level);
                // Keeps the record's level as seen at the moment of the event, to compare it with
                // the level announced.
                levelInHandler.push_back(OwnProfile::Ins().Level);
            }),
        };
    }
    // The handlers capture this fixture, so they must leave the shared hub before the fixture is
    // destroyed.
    void TearDown() override {
        EvProfile& hub = EvProfile::Ins();
        hub.OnAwardMagic.Remove(m_Tokens[0]);
        hub.OnProfileUsed.Remove(m_Tokens[1]);
        hub.OnLvlUpgrade.Remove(m_Tokens[2]);
        BoardFixture::TearDown();
    }

    static GUIProfile& Profile() { return *GUIProfile::Ins.Get(); }
    // Exp and the level it gives, as a load leaves them.
    static void SetExp(int exp) {
        // Both fields are written so that they agree before an award: 100 exp lies between 80 and
        // 160, which is level 3.
        OwnProfile::Ins().Exp = exp;
        OwnProfile::Ins().Level = ResDesign::Design().XlsShare.LvlBuild(exp);
    }

    int magicEvents = 0;
    std::vector<std::pair<Type, int>> used;
    std::vector<int> levels;
    std::vector<int> levelInHandler;

private:
    std::vector<Engine::EventToken> m_Tokens;
};

TEST_F(GUIProfileTest, AnAwardChangesTheRecordAtOnceAndIgnoresWhatGivesNothing) {
    struct Case {
        DReward reward;
        // Chooses the balance that is both set beforehand and checked afterwards, so one loop
        // serves all types.
        int32_t OwnProfile::*field;
        int32_t before;
        int32_t after;
    };
    // Negative awards differ by type: coins go from 7 to 2 and gems from 0 to -2, but energy stays
    // at 1. An item leaves the coins alone. Near the top the sum stops at the limit, so kMax - 1
    // plus 5 gives kMax.
    const std::vector<Case> cases = {
        {{Type::Coin, 5, ""}, &OwnProfile::Coin, 0, 5},
        {{Type::Coin, 0, ""}, &OwnProfile::Coin, 7, 7},
        {{Type::Coin, -5, ""}, &OwnProfile::Coin, 7, 2},
        {{Type::Coin, 25, ""}, &OwnProfile::Coin, 7, 32},
        {{Type::Gem, -2, ""}, &OwnProfile::Gem, 0, -2},
        {{Type::Energy, 4, ""}, &OwnProfile::Energy, 1, 5},
        {{Type::Energy, -3, ""}, &OwnProfile::Energy, 1, 1},
        {{Type::Exp, 7, ""}, &OwnProfile::Exp, 0, 7},
        {{Type::Magic, 6, ""}, &OwnProfile::Magic, 0, 6},
        {{Type::Item, 9, "EP_A1"}, &OwnProfile::Coin, 7, 7},
        // A broken table cannot wrap a balance round.
        {{Type::Coin, 5, ""}, &OwnProfile::Coin, kMax - 1, kMax},
        {{Type::Gem, 3, ""}, &OwnProfile::Gem, kMax, kMax},
    };
    for (const Case& c : cases) {
        OwnProfile& p = OwnProfile::Ins();
        p.*c.field = c.before;
        Profile().OnProfileAward(0.5f, c.reward, {}, true, 0, 1);
        EXPECT_EQ(p.*c.field, c.after) << static_cast<int>(c.reward.type) << " " << c.reward.num;
    }
    // The list is not cleared between the cases, so this covers every award above.
    EXPECT_TRUE(used.empty()) << "an award is no spending, also a negative one";

    // Both list forms pay every reward, in order.
    OwnProfile::Ins().Coin = 0;
    // The three calls together give 10 + 2 = 12 coins and 1 + 3 + 5 = 9 gems.
    OwnProfile::Ins().Gem = 0;
    Profile().OnProfileAward(0, {{Type::Coin, 10, ""}, {Type::Gem, 1, ""}}, {}, true);
    Profile().OnProfileAward(0, DReward{Type::Coin, 2, ""}, DReward{Type::Gem, 3, ""}, {}, true);
    Profile().OnProfileAward(0, Type::Gem, 5, {}, true, 0, 1);
    EXPECT_EQ(OwnProfile::Ins().Coin, 12);
    EXPECT_EQ(OwnProfile::Ins().Gem, 9);
}

// One event per level crossed, ascending, at the moment of the award; nothing past the table and
// nothing when the level goes down.
TEST_F(GUIProfileTest, AnExpAwardAnnouncesEachLevelItCrosses) {
    struct Case {
        int from;
        int award;
        std::vector<int> events;
        int level;
    };
    // Reaching a level's first exp is enough: 0 + 80 gives level 3 and announces 2 and 3. 30 + 470
    // = 500 passes 450 and stops at level 6, the end of the table. 100 - 50 drops from level 3 to
    // 2 in silence.
    const std::vector<Case> cases = {
        {29, 1, {2}, 2},
        {0, 80, {2, 3}, 3},
        {30, 470, {3, 4, 5, 6}, 6},
        {160, 100000, {5, 6}, 6},
        {450, 1000, {}, 6},
        {100, -50, {}, 2},
        {10, 5, {}, 1},
    };
    for (const Case& c : cases) {
        SetExp(c.from);
        levels.clear();
        levelInHandler.clear();
        Profile().OnProfileAward(0, DReward{Type::Exp, c.award, ""}, {}, true, 0, 1);
        EXPECT_EQ(levels, c.events) << c.from << " + " << c.award;
        EXPECT_EQ(OwnProfile::Ins().Level, c.level) << c.from << " + " << c.award;
        // For 0 + 80 the handler told of level 2 already reads level 3, so handlers must take the
        // crossed level from the argument and not from the record.
        for (int seen : levelInHandler) EXPECT_EQ(seen, c.level) << "the level is final in every handler";
    }
}

// The balance is not checked first: spending 5 magic from 3 leaves -2. A negative amount gives
// back, so energy goes from 3 to 4, and neither that nor zero is reported as spending.
TEST_F(GUIProfileTest, ASpendChangesTheRecordWithoutTestAndReportsWhatWasSpent) {
    struct Case {
        Type type;
        int delta;
        int32_t OwnProfile::*field;
        int32_t after; // from 3
        int magic;
        std::vector<std::pair<Type, int>> used;
    };
    const std::vector<Case> cases = {
        {Type::Magic, 5, &OwnProfile::Magic, -2, 1, {{Type::Magic, 5}}},
        {Type::Coin, 0, &OwnProfile::Coin, 3, 0, {}},
        {Type::Energy, -1, &OwnProfile::Energy, 4, 0, {}},
        {Type::Gem, 2, &OwnProfile::Gem, 1, 0, {{Type::Gem, 2}}},
    };
    for (const Case& c : cases) {
        OwnProfile& p = OwnProfile::Ins();
        // Every case starts from 3 with the counters cleared, so the expected events belong to
        // that case alone.
        p.*c.field = 3;
        magicEvents = 0;
        used.clear();
        Profile().OnProfileConsume(c.type, c.delta);
        EXPECT_EQ(p.*c.field, c.after) << static_cast<int>(c.type) << " " << c.delta;
        EXPECT_EQ(magicEvents, c.magic) << static_cast<int>(c.type) << " " << c.delta;
        EXPECT_EQ(used, c.used) << static_cast<int>(c.type) << " " << c.delta;
    }
    OwnProfile::Ins().Coin = 0;
    // Taking the lowest value from 0 would give 2147483648, one more than the type can hold.
    Profile().OnProfileConsume(Type::Coin, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(OwnProfile::Ins().Coin, kMax) << "giving back the lowest amount saturates instead of overflowing";
}

TEST_F(GUIProfileTest, AwardedMagicIsAnnouncedHalfASecondLaterAndSpentMagicAtOnce) {
    Profile().OnProfileAward(0, DReward{Type::Magic, 10, ""}, {}, true, 0, 1);
    // Checked on both sides of the half second: nothing after 0.45 s, one event after 0.55 s.
    StepSeconds(0.45f);
    EXPECT_EQ(magicEvents, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(magicEvents, 1);
    // A negative award counts as spent magic here: its event comes within the call, and the
    // balance goes from 10 to 9.
    Profile().OnProfileAward(0, DReward{Type::Magic, -1, ""}, {}, true, 0, 1);
    EXPECT_EQ(magicEvents, 2);
    EXPECT_EQ(OwnProfile::Ins().Magic, 9);
}

} // namespace
