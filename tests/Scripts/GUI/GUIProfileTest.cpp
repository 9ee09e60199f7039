#include "Support/BoardFixture.h"

#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"

#include <cstdint>
#include <limits>
#include <vector>

using namespace Tidewold;
using Type = DReward::Type;

namespace {

class GUIProfileTest : public TestSupport::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        LoadBoardScene(SmallDesign());
        m_Token = EvProfile::Ins().OnAwardMagic.Add([this] { ++magicEvents; });
    }
    void TearDown() override {
        EvProfile::Ins().OnAwardMagic.Remove(m_Token);
        BoardFixture::TearDown();
    }

    int magicEvents = 0;

private:
    Engine::EventToken m_Token;
};

TEST_F(GUIProfileTest, AnAwardChangesTheRecordAtOnceAndIgnoresWhatGivesNothing) {
    struct Case {
        DReward reward;
        int32_t OwnProfile::*field;
        int32_t change;
    };
    const std::vector<Case> cases = {
        {{Type::Coin, 5, ""}, &OwnProfile::Coin, 5},      {{Type::Coin, 0, ""}, &OwnProfile::Coin, 0},
        {{Type::Gem, -2, ""}, &OwnProfile::Gem, -2},      {{Type::Energy, 4, ""}, &OwnProfile::Energy, 4},
        {{Type::Energy, -3, ""}, &OwnProfile::Energy, 0}, {{Type::Exp, 7, ""}, &OwnProfile::Exp, 7},
        {{Type::Magic, 6, ""}, &OwnProfile::Magic, 6},    {{Type::Item, 9, "EP_A1"}, &OwnProfile::Coin, 0},
    };
    for (const Case& c : cases) {
        OwnProfile& p = OwnProfile::Ins();
        const int32_t before = p.*c.field;
        GUIProfile::OnProfileAward(0.5f, c.reward, {}, true, 0, 1);
        EXPECT_EQ(p.*c.field - before, c.change) << static_cast<int>(c.reward.type) << " " << c.reward.num;
    }
    // A broken table cannot wrap a balance round.
    OwnProfile::Ins().Coin = std::numeric_limits<int32_t>::max() - 1;
    GUIProfile::OnProfileAward(0, {{Type::Coin, 10, ""}, {Type::Gem, 1, ""}}, {}, true);
    EXPECT_EQ(OwnProfile::Ins().Coin, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(OwnProfile::Ins().Gem, -1) << "the whole list is paid";
}

TEST_F(GUIProfileTest, AwardedMagicIsAnnouncedHalfASecondLaterAndSpentMagicAtOnce) {
    GUIProfile::OnProfileAward(0, DReward{Type::Magic, 3, ""}, {}, true, 0, 1);
    StepSeconds(0.45f);
    EXPECT_EQ(magicEvents, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(magicEvents, 1);
    GUIProfile::OnProfileAward(0, DReward{Type::Magic, -1, ""}, {}, true, 0, 1);
    EXPECT_EQ(magicEvents, 2);
    EXPECT_EQ(OwnProfile::Ins().Magic, 2);
}

} // namespace
