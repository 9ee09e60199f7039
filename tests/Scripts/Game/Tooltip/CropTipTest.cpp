// The reap and dig tips over crops and the crop speed-up dialog: what they show, what their buttons
// pay and start, and that they close and do nothing once their crop is gone.
#include "Support/BoardFixture.h"

#include "Content/Game/FuncTipTemplates.h"
#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/ToggleImage.h"
#include "Runtime/View/Activity.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/Moject/ReapTipDlg.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipGACountUI.h"
#include "Scripts/Game/Tooltip/GTipReapDig.h"
#include "Scripts/Game/Tooltip/GTipReapReap.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <string>
#include <utility>
#include <vector>

using namespace Tidewold;
using Status = GsCropReap::GsStatus;

namespace {

class SceneActivity : public Kelvo::Activity {};

// The small board with two free cells for crops of MARK_A2 (three reaps of a named draw that gives
// PRODUCT_A1, 300 s apart; its dig 60 s for 5 energy), the scene's function tips, the crop speed-up
// dialog, three worker avatars of which the player has two, and the words. Shortages are recorded.
class CropTipTest : public TestSupport::BoardFixture {
protected:
    static constexpr Cell kCrop{3, 1};
    static constexpr Cell kCrop2{4, 1};
    static constexpr int kTime = 300, kDigTime = 60, kDigEnergy = 5;

    GWoldFuncTip* tips = nullptr;
    GWoldWorker* workers = nullptr;
    std::vector<std::pair<DReward::Type, int>> lacks;
    int lackOfWorker = 0;

    void SetUp() override {
        BoardFixture::SetUp();
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
        BuildBoard(CropDesign());
        OwnMapMajor::Ins().SetNpcMadeOpen(true);
        auto* words = Engine::SceneObject::Create("MonoLocalize");
        words->SetActive(false);
        words->AddComponent<Kelvo::MonoLocalize>()->_localizedStringTable = {Kelvo::LocalR::Table::Word};
        words->SetActive(true);
        for (int i = 0; i < 100 && !Kelvo::MonoLocalize::Ins->_stringTables.Find(Kelvo::LocalR::Table::Word);
             ++i)
            Step();
        tips = Engine::SceneObject::Create("FuncTips")->AddComponent<GWoldFuncTip>();
        Content::Game::PlaceFuncTips(*tips);
        auto* pool = Engine::SceneObject::Create("Workers");
        workers = pool->AddComponent<GWoldWorker>();
        for (int i = 0; i < 3; ++i) {
            auto* avatar = Engine::SceneObject::Create("Worker", pool);
            workers->gTipWorkers.emplace_back(avatar->AddComponent<GTipWorker>());
            avatar->SetActive(false);
        }
        OwnProfile::Ins().Worker = 2;
        workers->OnCreate();
        {
            Engine::BuildScope scope;
            auto* root = Engine::SceneObject::Create("Root");
            root->AddComponent<SceneActivity>()->DlgMgr =
                Engine::SceneObject::Create<Engine::RectTransform>("DlgMgr", root);
            auto* mgr = root->AddComponent<Kelvo::UIDlgMgr>();
            Engine::SceneObject* t = Engine::Instantiate("ReapTipDlg", root);
            ASSERT_TRUE(t);
            t->SetActive(false);
            mgr->dialogs.emplace_back(t);
        }
        auto& profile = EvProfile::Ins();
        profile.OnLackOf.Add(tips, [this](DReward::Type type, int n) { lacks.emplace_back(type, n); });
        profile.OnLackOfWorker.Add(tips, [this] { ++lackOfWorker; });
        Profile().Energy = 20;
        Profile().Gem = 20;
        Step();
    }

    static DesignTables CropDesign() {
        DesignTables t = SmallDesign();
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        const int base = static_cast<int>(t.XlsGoods.Goods.size());
        for (DGoodsItem r : {DesignRows::Row("MARK_A1", DGoodsType::MARK, "A", 1, base + 1),
                             DesignRows::Row("MARK_A2", DGoodsType::MARK, "A", 2)}) {
            r.Template = "Moj";
            DesignRows::Append(t.XlsGoods, r);
        }
        DGenID draw;
        draw.Id = "GEN_CROP";
        draw.Weights.emplace_back("PRODUCT_TYPE_1", 1, 0);
        t.XlsGen.GenIds = {draw};
        DReapItem reap;
        reap.GoodsId = "MARK_A2";
        reap.Time = kTime;
        reap.Limit = 3;
        reap.Exp = 2;
        reap.GenX = {{"GEN_CROP", {2, 2}}};
        reap.GenLast = {"EP_A1", {1, 1}};
        reap.LastEnergy = kDigEnergy;
        reap.LastTime = kDigTime;
        reap.LastExp = 7;
        t.XlsGoods.CropReaps = {reap};
        return t;
    }

    static OwnProfile& Profile() { return OwnMapMajor::Ins().Profile; }
    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }

    // A crop on its cell: cooling with `secondsLeft` to go and `remain` reaps, or withered.
    GsCropReap* Cooling(Cell c, int secondsLeft, int remain = 2) {
        return Place(c,
                     {{"Id", "MARK_A2"}, {"Remain", remain}, {"Status", 1}, {"Timer", Now() + secondsLeft}});
    }
    GsCropReap* Withered(Cell c = kCrop) {
        return Place(c, {{"Id", "MARK_A2"}, {"Remain", 0}, {"Status", 2}});
    }
    GsCropReap* Place(Cell c, const Json& data) {
        auto* crop = dynamic_cast<GsCropReap*>(GWoldGameAR::BuildMojectStay(
            Goods::GenBy::Restore, *ResFunc::Ins().GoodsById("MARK_A2"), Key(c.x, c.y), data));
        Step();
        return crop;
    }
    static void Remove(Goods* goods) {
        GWoldGameAR::MojTileRemove(goods);
        goods->DeSpawn();
    }

    GTipReapReap& ReapTip() const { return *tips->gTipReapReap.Get(); }
    GTipReapDig& DigTip() const { return *tips->gTipReapDig.Get(); }
    static ReapTipDlg* Dialog() { return Kelvo::UIDlgMgr::GetDlg<ReapTipDlg>(); }
    static bool DialogShows() { return Dialog() && Dialog()->IsShowing(); }
    static Engine::SpritePtr IconOf(const char* id) {
        return Engine::SpriteLibrary::Get(ResFunc::Ins().GoodsById(id)->icon);
    }
    static bool Closed(const Engine::Behaviour& tip) { return !tip.GetObject()->ActiveSelf(); }

    // Segments shown by the count row, and of them those still filled.
    std::pair<int, int> CountRow() const {
        int shown = 0, filled = 0;
        for (const auto& toggle : ReapTip().mTipCount->progress) {
            if (!toggle->GetObject()->ActiveSelf()) continue;
            ++shown;
            filled += toggle->img->IsEnabled() ? 1 : 0;
        }
        return {shown, filled};
    }
    static void SetReapBuff(bool on) {
        auto& buffer = OwnMapMajor::Ins().Active.Buffer;
        buffer.Id = on ? BufferType::ReapUp : BufferType::Empty;
        buffer.Trigger = Now() - 1;
        buffer.Time = on ? Now() + 3600 : 0;
    }
    // Every worker the pool allows taken by jobs elsewhere.
    void TakeAllWorkers(Goods* elsewhere) {
        while (GTipWorker* w = workers->AllotWorker(false))
            w->Bind(elsewhere, elsewhere->Timer());
    }
};

// A tap on a cooling crop opens its tip: the product its draw yields, its reaps left, the time left,
// and the price; the button ripens a crop at no price at once and opens the dialog for one with a
// price.
TEST_F(CropTipTest, TheReapTipShowsTheCropAndItsButtonRipensFreeOrOpensTheDialog) {
    const struct {
        const char* name;
        int secondsLeft;
        const char* time;
        std::string price;
        bool dialog;
    } cases[] = {
        {"free", 20, "00:20", "Reap now", false},
        {"for gems", kTime, "05:00", "[2]3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GsCropReap* crop = Cooling(kCrop, c.secondsLeft);
        ASSERT_TRUE(crop);
        crop->OnTapClick();
        ASSERT_TRUE(ReapTip().IsShown());
        EXPECT_EQ(ReapTip().m_Reap.Get(), crop);
        ASSERT_TRUE(ReapTip().m_Icon->GetSprite());
        EXPECT_EQ(ReapTip().m_Icon->GetSprite(), IconOf("PRODUCT_A1")) << "the draw's product, not the draw";
        EXPECT_EQ(CountRow(), std::make_pair(3, 2));
        EXPECT_EQ(ReapTip().lblTimer->GetText(), c.time);
        EXPECT_EQ(ReapTip().lblPrice->original, c.price);
        EXPECT_FALSE(ReapTip().lblObsolete->GetObject()->ActiveSelf());

        ReapTip().OnBtnReap();
        EXPECT_TRUE(Closed(ReapTip())) << "the button closes the tip at once";
        EXPECT_EQ(DialogShows(), c.dialog);
        EXPECT_EQ(Profile().Gem, 20) << "the tip charges nothing";
        Step();
        EXPECT_EQ(crop->Status, c.dialog ? Status::CoolDown : Status::REAP);
        if (c.dialog) Dialog()->Dismiss();
        Remove(crop);
        StepSeconds(0.5f);
    }
}

// Under the reap buff a crop of 125 s cools down for 62 s; its tip shows that time with the normal
// time struck out above it.
TEST_F(CropTipTest, UnderTheReapBuffTheTipShowsTheHalvedTimeAndStrikesOutTheNormalOne) {
    GsCropReap* crop = Place(kCrop, {{"Id", "MARK_A2"}});
    ASSERT_TRUE(crop);
    crop->DReap.Time = 125;
    SetReapBuff(true);
    crop->OnTapClick();
    ASSERT_EQ(crop->Status, Status::CoolDown);
    EXPECT_EQ(crop->Timer()->Last(), 62);
    crop->OnTapClick();
    ASSERT_TRUE(ReapTip().IsShown());
    EXPECT_EQ(ReapTip().lblTimer->GetText(), "01:02");
    EXPECT_TRUE(ReapTip().lblObsolete->GetObject()->ActiveSelf());
    EXPECT_EQ(ReapTip().lblObsolete->GetText(), "02:05");
    EXPECT_EQ(CountRow(), std::make_pair(3, 2));
}

// Opened for one crop, then another, then closed and opened again: each time it shows only the crop
// it serves, its count row reused; the end of that crop's cool-down closes it.
TEST_F(CropTipTest, TheReapTipFollowsOnlyTheCropItServesAndClosesWhenItIsRipe) {
    GsCropReap* first = Cooling(kCrop, kTime, 2);
    GsCropReap* second = Cooling(kCrop2, 90, 1);
    ASSERT_TRUE(first && second);
    first->OnTapClick();
    EXPECT_EQ(CountRow(), std::make_pair(3, 2));
    second->OnTapClick();
    ASSERT_TRUE(ReapTip().IsShown());
    EXPECT_EQ(ReapTip().m_Reap.Get(), second);
    EXPECT_EQ(CountRow(), std::make_pair(3, 1));
    EXPECT_EQ(ReapTip().lblTimer->GetText(), "01:30");
    EXPECT_EQ(ReapTip().lblPrice->original, "[2]1");
    first->Timer()->Refresh();
    EXPECT_EQ(ReapTip().lblTimer->GetText(), "01:30") << "the first crop's timer is no longer heard";

    tips->TipReapHide();
    EXPECT_TRUE(Closed(ReapTip()));
    first->OnTapClick();
    EXPECT_EQ(CountRow(), std::make_pair(3, 2)) << "the row comes back for the next crop";
    EXPECT_EQ(ReapTip().lblTimer->GetText(), "05:00");
    second->OnTapClick();
    Engine::Clock::AdvanceSeconds(90);
    // The one-second tick.
    second->Timer()->Refresh();
    EXPECT_TRUE(Closed(ReapTip())) << "its crop's time is over";
    Step();
    EXPECT_EQ(second->Status, Status::REAP);
}

// A tap on a withered crop opens the dig tip: the dig's time and energy and a blinking bar. Its
// button tests the energy before the worker, pays only once both are there, and starts the dig;
// under infinite energy it pays nothing.
TEST_F(CropTipTest, TheDigButtonPaysEnergyThenTakesAWorkerAndStartsTheDig) {
    const struct {
        const char* name;
        int energy;
        bool infinite;
        bool workersTaken;
        int energyAfter;
        bool started;
        bool lackOfEnergy;
    } cases[] = {
        {"enough energy", 20, false, false, 20 - kDigEnergy, true, false},
        {"short of energy", kDigEnergy - 1, false, false, kDigEnergy - 1, false, true},
        {"no worker", 20, false, true, 20, false, false},
        {"infinite energy", 0, true, false, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GsCropReap* crop = Withered(kCrop);
        GsCropReap* other = Withered(kCrop2);
        ASSERT_TRUE(crop && other);
        Profile().Energy = c.energy;
        OwnMapMajor::Ins().Active.Infinite = c.infinite ? 600 : 0;
        if (c.workersTaken) TakeAllWorkers(other);
        lacks.clear();
        lackOfWorker = 0;

        crop->OnTapClick();
        ASSERT_TRUE(DigTip().IsShown());
        EXPECT_EQ(DigTip().lblTimer->GetText(), "01:00");
        EXPECT_EQ(DigTip().lblPrice->GetText(), std::to_string(kDigEnergy));
        StepSeconds(0.5f);
        EXPECT_LT(DigTip().progress->GetColor().a, 1.f) << "the bar blinks";
        EXPECT_GE(DigTip().progress->GetColor().a, GTipReapDig::BlinkAlpha);

        DigTip().OnBtnDig();
        EXPECT_EQ(Profile().Energy, c.energyAfter);
        EXPECT_EQ(crop->Status, c.started ? Status::Cutting : Status::Perish);
        EXPECT_EQ(crop->Timer()->Last(), c.started ? kDigTime : 0);
        GTipWorker* worker = crop->Timer()->TipWorker();
        EXPECT_EQ(worker && worker->IsBusy(), c.started);
        EXPECT_EQ(Closed(DigTip()), c.started) << "a started dig closes the tip, a refusal keeps it";
        using Lacks = std::vector<std::pair<DReward::Type, int>>;
        EXPECT_EQ(lacks, (c.lackOfEnergy ? Lacks{{DReward::Type::Energy, kDigEnergy}} : Lacks{}));
        EXPECT_EQ(lackOfWorker, c.workersTaken ? 1 : 0);

        tips->TipReapHide();
        Remove(crop);
        Remove(other);
        StepSeconds(0.5f);
        OwnMapMajor::Ins().Active.Infinite = 0;
    }
}

// Both crop tips close at once, with no closing animation, when their crop is dragged or covered or
// the empty map is tapped.
TEST_F(CropTipTest, TheCropTipsCloseAtOnceOnDragCoverOrATapBeside) {
    GsCropReap* cooling = Cooling(kCrop, kTime);
    GsCropReap* withered = Withered(kCrop2);
    ASSERT_TRUE(cooling && withered);
    const struct {
        const char* name;
        void (*close)(GWoldFuncTip&, GsCropReap*);
    } ways[] = {
        {"drag", [](GWoldFuncTip&, GsCropReap* crop) { EvMoject::Ins().OnTapMoveBegin.Raise(crop); }},
        {"cover",
         [](GWoldFuncTip&, GsCropReap* crop) { EvMoject::Ins().OnTapOverCover.Raise(nullptr, crop); }},
        {"tap beside", [](GWoldFuncTip& t, GsCropReap*) { t.HideTipOnTapDown(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        cooling->OnTapClick();
        ASSERT_TRUE(ReapTip().IsShown());
        way.close(*tips, cooling);
        EXPECT_TRUE(Closed(ReapTip()));
        withered->OnTapClick();
        ASSERT_TRUE(DigTip().IsShown());
        way.close(*tips, withered);
        EXPECT_TRUE(Closed(DigTip()));
    }
}

// A crop that leaves the board while its tip or the dialog is open: a button pressed in that same
// frame only closes, the next frame closes whatever is still open, and nothing is paid or started.
TEST_F(CropTipTest, ACropGoneWhileItsTipOrDialogIsOpenLeavesButtonsThatOnlyClose) {
    const struct {
        const char* name;
        bool withered;
        bool dialog;
        bool pressBeforeFrame;
    } cases[] = {
        {"reap tip, pressed", false, false, true}, {"reap tip, next frame", false, false, false},
        {"dig tip, pressed", true, false, true},   {"dig tip, next frame", true, false, false},
        {"dialog, pressed", false, true, true},    {"dialog, next frame", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Log::ClearCaptured();
        GsCropReap* crop = c.withered ? Withered(kCrop) : Cooling(kCrop, kTime);
        ASSERT_TRUE(crop);
        crop->OnTapClick();
        if (c.dialog) {
            ReapTip().OnBtnReap();
            ASSERT_TRUE(DialogShows());
        }
        const int energy = Profile().Energy, gems = Profile().Gem;
        Remove(crop);
        const auto press = [&] {
            if (c.dialog)
                Dialog()->OnBtnReap();
            else if (c.withered)
                DigTip().OnBtnDig();
            else
                ReapTip().OnBtnReap();
        };
        if (c.pressBeforeFrame) press();
        Step();
        EXPECT_TRUE(Closed(ReapTip()));
        EXPECT_TRUE(Closed(DigTip()));
        EXPECT_FALSE(DialogShows());
        press();
        StepSeconds(0.5f);
        EXPECT_EQ(Profile().Energy, energy);
        EXPECT_EQ(Profile().Gem, gems);
        EXPECT_TRUE(lacks.empty());
        EXPECT_FALSE(DialogShows());
        EXPECT_FALSE(Engine::Log::CapturedError("")) << "no error line";
        for (const auto& w : workers->gTipWorkers)
            EXPECT_FALSE(w->IsBusy());
    }
}

// The dialog charges the price once and the crop is ripe on its next frame; short of gems it reports
// the price and stays; re-opened for another crop it shows and charges only that crop.
TEST_F(CropTipTest, TheDialogChargesOnceMakesTheCropRipeAndAShortageKeepsItOpen) {
    GsCropReap* crop = Cooling(kCrop, kTime);
    ASSERT_TRUE(crop);
    Profile().Gem = 2;
    ASSERT_TRUE(ReapTipDlg::Show(crop));
    Step();
    EXPECT_EQ(Dialog()->lblTimer->GetText(), "05:00");
    EXPECT_EQ(Dialog()->lblPrice->original, "[2]3");
    Dialog()->OnBtnReap();
    EXPECT_EQ(lacks, (std::vector<std::pair<DReward::Type, int>>{{DReward::Type::Gem, 3}}));
    EXPECT_TRUE(DialogShows()) << "short of gems: the dialog stays";
    EXPECT_EQ(crop->Status, Status::CoolDown);

    Profile().Gem = 20;
    Dialog()->OnBtnReap();
    EXPECT_FALSE(DialogShows());
    // A second press while the dialog plays its exit animation.
    Dialog()->OnBtnReap();
    EXPECT_EQ(Profile().Gem, 17);
    Step();
    EXPECT_EQ(crop->Status, Status::REAP);
    StepSeconds(0.5f);

    GsCropReap* first = Cooling(kCrop2, kTime);
    crop->OnTapClick();
    Step();
    GsCropReap* second = crop->Status == Status::CoolDown ? crop : nullptr;
    ASSERT_TRUE(first && second);
    second->Timer()->SetDuration(600);
    ReapTipDlg::Show(first);
    Step();
    Dialog()->Dismiss();
    // Opened again during the exit animation, for the other crop.
    ReapTipDlg::Show(second);
    Step();
    EXPECT_EQ(Dialog()->lblTimer->GetText(), "10:00");
    EXPECT_EQ(Dialog()->lblPrice->original, "[2]6");
    first->Timer()->Refresh();
    EXPECT_EQ(Dialog()->lblTimer->GetText(), "10:00") << "the first crop's timer is no longer heard";
    Dialog()->OnBtnReap();
    EXPECT_EQ(Profile().Gem, 11);
    Step();
    EXPECT_EQ(second->Status, Status::REAP);
    EXPECT_EQ(first->Status, Status::CoolDown);
}

} // namespace
