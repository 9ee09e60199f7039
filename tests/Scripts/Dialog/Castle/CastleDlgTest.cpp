// The castle's dialogs: the generator dialog's level, experience and foods, its gem skip of the rest,
// and the info dialog's pictures of the castle's line.
#include "Scripts/Moject/CastleGAFixture.h"

#include "Engine/UI/Image.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Scripts/Dialog/Castle/CastleGADlg.h"
#include "Scripts/Dialog/Castle/CastleTipDlg.h"

using namespace Tidewold;
using Status = GsHomeCastle::GsStatus;

namespace {

class CastleDlgTest : public CastleGAFixture {
protected:
    static CastleGADlg* Dialog() { return Kelvo::UIDlgMgr::GetDlg<CastleGADlg>(); }
    CastleGADlg* Open() {
        CastleGADlg* dlg = CastleGADlg::InitData(Castle());
        EXPECT_NE(dlg, nullptr);
        if (dlg) dlg->Show();
        Step();
        return dlg;
    }
    static std::string Stars(const CastleGADlg& dlg) {
        std::string s;
        for (const auto& star : dlg.stars) s += star ? star->GetText() : "?";
        return s;
    }
};

TEST_F(CastleDlgTest, TheGeneratorDialogShowsLevelExperienceAndFoods) {
    struct Case {
        int exp;
        const char* stars;
        const char* label;
        float fill;
    };
    const Case cases[] = {
        {25, "★☆☆☆☆", "25/80", 0.3125f},
        {100, "★★☆☆☆", "20/160", 0.125f},
        {800, "★★★★★", "", 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        BuildBuilt(c.exp, Status::GADoing);
        CastleGADlg* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(Stars(*dlg), c.stars);
        EXPECT_EQ(dlg->lblExp->GetText(), c.label);
        EXPECT_FLOAT_EQ(dlg->imgExp->GetFillAmount(), c.fill);
        EXPECT_EQ(dlg->lblTimer->GetText(), "00:09:00");
        EXPECT_EQ(dlg->lblPrice->original, "[2]3");
        // The line's chain without its last, the castle: HOME_A1; the other cells hidden.
        ASSERT_GE(dlg->foods.size(), 2u);
        EXPECT_TRUE(dlg->foods[0].root->ActiveSelf());
        EXPECT_EQ(dlg->foods[0].exp->GetText(), "+10");
        ASSERT_TRUE(dlg->foods[0].icon->GetSprite());
        EXPECT_EQ(dlg->foods[0].icon->GetSprite()->Name(), "ico_HOME_A1");
        EXPECT_FALSE(dlg->foods[1].root->ActiveSelf());
    }
    // Only the timer label follows the seconds.
    StepSeconds(1.f);
    EXPECT_EQ(Dialog()->lblTimer->GetText(), "00:08:59");
}

TEST_F(CastleDlgTest, EqualBandEdgesLeaveTheBarFull) {
    BuildBuilt(0, Status::GADoing);
    // The first band as wide as nothing, as tables handed in without the validator may have it.
    Castle()->DUpgrade = DHomeUpItem{"A", {{1, 0}, {2, 0}, {3, 240}, {4, 480}, {5, 800}}};
    CastleGADlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->lblExp->GetText(), "0/0");
    EXPECT_FLOAT_EQ(dlg->imgExp->GetFillAmount(), 1.f);
}

TEST_F(CastleDlgTest, BuyChargesOnceAFreeSkipChargesNothingAndShortGemsKeepItOpen) {
    BuildBuilt(0, Status::GADoing);
    GsHomeCastle* castle = Castle();
    OwnProfile::Ins().Gem = 2;
    CastleGADlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->OnBtnBuy();
    EXPECT_EQ(lackOf, (std::vector<std::pair<DReward::Type, int>>{{DReward::Type::Gem, 3}}));
    EXPECT_TRUE(dlg->IsShowing()) << "short of gems: the dialog stays";
    EXPECT_EQ(castle->Status, Status::GADoing);

    OwnProfile::Ins().Gem = 10;
    dlg->OnBtnBuy();
    dlg->OnBtnBuy();
    EXPECT_EQ(OwnProfile::Ins().Gem, 7) << "two taps, one charge";
    EXPECT_FALSE(dlg->IsShowing());
    StepSeconds(1.5f);
    EXPECT_EQ(castle->Status, Status::GAReward);
    EXPECT_EQ(OwnProfile::Ins().Gem, 7);

    // Under a minute left the skip is free.
    BuildBuilt(0, Status::GADoing);
    Engine::Clock::AdvanceSeconds(kRest - 59);
    Step();
    OwnProfile::Ins().Gem = 0;
    dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->lblPrice->original, "[2]0");
    dlg->OnBtnBuy();
    EXPECT_TRUE(lackOf.empty());
    EXPECT_EQ(OwnProfile::Ins().Gem, 0);
    StepSeconds(1.5f);
    EXPECT_EQ(Castle()->Status, Status::GAReward);
}

TEST_F(CastleDlgTest, TheInfoDialogShowsTheLineBelowTheCastleAndHidesAMissingRow) {
    Build();
    const DGoodsItem* castle = ResFunc::Ins().GoodsById("HOME_A5");
    ASSERT_NE(castle, nullptr);
    CastleTipDlg* dlg = CastleTipDlg::Show(*castle);
    ASSERT_NE(dlg, nullptr);
    Step();
    const DGoodsItem* f1 = ResFunc::Ins().GoodsByIndex(castle->index - 1);
    const DGoodsItem* f2 = ResFunc::Ins().GoodsByIndex(castle->index - 2);
    ASSERT_TRUE(f1 && f2);
    ASSERT_EQ(dlg->iconHomeF1.size(), 4u);
    for (const auto& image : dlg->iconHomeF1) {
        ASSERT_TRUE(image && image->GetSprite());
        EXPECT_EQ(image->GetSprite()->Name(), f1->icon);
    }
    ASSERT_TRUE(dlg->iconHomeF2[0]->GetSprite());
    EXPECT_EQ(dlg->iconHomeF2[0]->GetSprite()->Name(), f2->icon);
    EXPECT_EQ(dlg->iconCastle->GetSprite()->Name(), castle->icon);

    // A row first in the table has no rows below it: those pictures hide.
    dlg->Dismiss();
    StepSeconds(0.5f);
    dlg = CastleTipDlg::Show(*ResFunc::Ins().GoodsByIndex(0));
    ASSERT_NE(dlg, nullptr);
    Step();
    EXPECT_FALSE(dlg->iconHomeF1[0]->GetObject()->ActiveSelf());
    EXPECT_FALSE(dlg->iconHomeF2[0]->GetObject()->ActiveSelf());
    EXPECT_TRUE(dlg->iconCastle->GetObject()->ActiveSelf());
}

} // namespace

namespace {

// A tap on the castle opens the dialog of its state: the info dialog while it waits for its units,
// the generator dialog while its generator rests.
TEST_F(CastleDlgTest, ATapOpensTheInfoDialogBeforeTheFillAndTheGeneratorDialogDuringTheRest) {
    Build();
    ASSERT_EQ(Castle()->Status, Status::Original);
    Castle()->OnTapClick();
    Step();
    CastleTipDlg* tip = Kelvo::UIDlgMgr::GetDlg<CastleTipDlg>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_EQ(tip->m_Goods, "HOME_A5");

    BuildBuilt(25, Status::GADoing);
    Castle()->OnTapClick();
    Step();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsShowing());
    EXPECT_EQ(Dialog()->m_Castle.Get(), Castle());
    EXPECT_EQ(Dialog()->lblExp->GetText(), "25/80");
}

} // namespace
