// A crop of the sample design reaped, hurried, withered and dug by touches and clock steps; after
// every row the game quits through its save hook and the same state is asserted on the rebuilt board.
#include "App/ProducerFixture.h"

#include "Scripts/Dialog/Moject/ReapTipDlg.h"
#include "Scripts/Game/Tooltip/GTipReapDig.h"
#include "Scripts/Game/Tooltip/GTipReapReap.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GsCropReap.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace PlayThrough {
namespace {

using CropRoadTest = ProducerFixture;
// MARK_A3: three reaps with 120 s cool-downs, the second hurried through the speed-up dialog for gems;
// withered after the third, dug up by the dig tip's worker for 5 energy and 60 s; the last tap throws
// its last drop onto its own cell and the crop goes.
TEST_F(CropRoadTest, CropReapedHurriedWitheredAndDug) {
    ASSERT_NO_FATAL_FAILURE(StartOnFixture());
    auto crop = [] { return dynamic_cast<GsCropReap*>(Find("MARK_A3")); };
    ASSERT_NE(crop(), nullptr) << Errors();
    const std::string key = crop()->Coord();
    const Cell cell = crop()->Grid();
    LookAt(crop()->Position());
    auto tips = [] { return GWoldFuncTip::Ins.Get(); };

    int exp = kExp, energy = kEnergy, gem = kGem;
    const int products = Owned("PRODUCT_A1");
    // A tap on the ripe crop throws its prepared products onto the free cells nearest it.
    auto reap = [&](bool last) {
        GsCropReap* c = crop();
        const std::multiset<std::string> prepared = Expanded(c->m_GenAwards);
        const int gain = last ? c->DReap.LastExp : c->DReap.Exp;
        std::set<std::string> before = FreeCells();
        if (last) before.insert(key);
        TapItem(c);
        StepSeconds(2.f);
        const auto drops = DropsSince(before);
        EXPECT_EQ(IdsOf(drops), prepared);
        EXPECT_TRUE(OnNearestFree(drops, cell, before, last));
        if (last) {
            EXPECT_TRUE(drops.count(key)) << "the last drop takes the crop's cell";
        }
        exp += gain;
    };

    struct Row {
        std::string name;
        std::function<void()> act;
        GsCropReap::GsStatus status;
        int remain, job;
        std::string counter;
        bool bubble;
        int countBar;
        bool worker;
    };
    using S = GsCropReap::GsStatus;
    const std::vector<Row> rows = {
        {"first reap", [&] { reap(false); }, S::CoolDown, 2, 120, "2/2", false, 0, false},
        {"ripe again", [&] { ClockStep(crop()->Timer()->Last()); }, S::REAP, 2, 0, "2/2", true, 0, false},
        {"second reap", [&] { reap(false); }, S::CoolDown, 1, 120, "2/2", false, 0, false},
        {"hurried for gems",
         [&] {
             TapItem(crop());
             StepSeconds(0.3f);
             ASSERT_TRUE(tips()->gTipReapReap && Shows(tips()->gTipReapReap->GetObject())) << Errors();
             const int price = crop()->Timer()->Price();
             ASSERT_GT(price, 0) << "a cool-down this long is paid in the dialog";
             TapTipButton(tips()->gTipReapReap.Get());
             StepSeconds(0.5f);
             ReapTipDlg* dlg = Kelvo::UIDlgMgr::GetDlg<ReapTipDlg>();
             ASSERT_TRUE(dlg && dlg->IsShowing()) << Errors();
             TapButton(dlg->btnReap.Get());
             StepSeconds(0.5f);
             EXPECT_FALSE(dlg->IsShowing());
             gem -= price;
         },
         S::REAP, 1, 0, "2/2", true, 0, false},
        {"third reap, withered", [&] { reap(false); }, S::Perish, 0, 0, "2/2", false, 1, false},
        {"dig started",
         [&] {
             TapItem(crop());
             StepSeconds(0.3f);
             ASSERT_TRUE(tips()->gTipReapDig && Shows(tips()->gTipReapDig->GetObject())) << Errors();
             TapTipButton(tips()->gTipReapDig.Get());
             StepSeconds(0.3f);
             energy -= crop()->DReap.LastEnergy;
         },
         // The withered count bar is left as it was: shown since the withering, none after a restart.
         S::Cutting, 0, 60, "1/2", false, -1, true},
        {"dug", [&] { ClockStep(crop()->Timer()->Last()); }, S::Dig, 0, 0, "2/2", true, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(r.act());
        Expect e{static_cast<int>(r.status), r.remain, r.job, energy, exp, r.counter, r.bubble, r.countBar};
        e.gem = gem;
        e.avatar = e.timerTip = r.worker;
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass ? "after the restart" : "before the quit");
            if (pass) {
                if (r.status == S::Cutting) {
                    // A restored dig runs on its timer alone: the avatar stays in the pool.
                    e.avatar = false;
                    e.counter = "2/2";
                }
                ASSERT_NO_FATAL_FAILURE(RestartAndExpect("MARK_A3", e));
            } else {
                ASSERT_NO_FATAL_FAILURE(ExpectState(crop(), e));
            }
            EXPECT_EQ(crop()->Coord(), key);
            EXPECT_EQ(Owned("PRODUCT_A1"), products) << "products are not counted as owned";
        }
        LookAt(crop()->Position());
    }

    // The last tap: the last drop on its cell, the crop gone, in the file too.
    ASSERT_NO_FATAL_FAILURE(reap(true));
    EXPECT_EQ(crop(), nullptr);
    EXPECT_EQ(Now().exp, exp);
    ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
    EXPECT_EQ(crop(), nullptr);
    EXPECT_NE(SavedItem(key)["Id"], "MARK_A3");
    EXPECT_EQ(Now().exp, exp);
    EXPECT_EQ(Now().energy, energy);
    EXPECT_EQ(Now().gem, gem);
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace PlayThrough
