// The NPC order dialog: what it shows of the selected order, and that its make, hurry and claim act
// once per order and only on a maker still in the state they were pressed in.
#include "Support/BoardFixture.h"

#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/Activity.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/NpcMade/NpcMadeDlg.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GWoldUINpcMade.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/NpcMade/GWoldNpcMade.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsNpcRole.h"

#include <string>
#include <utility>
#include <vector>

using namespace Tidewold;
using Status = GsNpcRole::GsStatus;

namespace {

class SceneActivity : public Kelvo::Activity {};

// The small board with the order dispatcher, the order dialog and the words. Every order is the one
// recipe: EP_A2 from PRODUCT_A1 x 2 and PRODUCT_B1 x 1 in 60 s. Shortages and stock events are
// recorded.
class NpcMadeDlgTest : public TestSupport::BoardFixture {
protected:
    static constexpr Cell kRole{3, 1};
    static constexpr Cell kRole2{4, 1};
    static constexpr int kDelay = 60;

    std::vector<std::pair<DReward::Type, int>> lacks;
    std::vector<std::pair<std::string, int>> stockEvents;
    Engine::SceneObject* events = nullptr;

    void SetUp() override {
        BoardFixture::SetUp();
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
        BuildBoard(OrderDesign());
        OwnMapMajor::Ins().SetNpcMadeOpen(true);
        Engine::SceneObject::Create("NpcMade")->AddComponent<GWoldNpcMade>();
        auto* words = Engine::SceneObject::Create("MonoLocalize");
        words->SetActive(false);
        words->AddComponent<Kelvo::MonoLocalize>()->_localizedStringTable = {Kelvo::LocalR::Table::Word,
                                                                              Kelvo::LocalR::Table::UI};
        words->SetActive(true);
        for (int i = 0; i < 100 && !Kelvo::MonoLocalize::Ins->_stringTables.Find(Kelvo::LocalR::Table::UI); ++i)
            Step();
        {
            Engine::BuildScope scope;
            auto* root = Engine::SceneObject::Create("Root");
            root->AddComponent<SceneActivity>()->DlgMgr =
                Engine::SceneObject::Create<Engine::RectTransform>("DlgMgr", root);
            auto* mgr = root->AddComponent<Kelvo::UIDlgMgr>();
            Engine::SceneObject* t = Engine::Instantiate("NpcMadeDlg", root);
            ASSERT_TRUE(t);
            t->SetActive(false);
            mgr->dialogs.emplace_back(t);
        }
        events = Engine::SceneObject::Create("Events");
        EvProfile::Ins().OnLackOf.Add(events, [this](DReward::Type type, int n) { lacks.emplace_back(type, n); });
        EvMoject::Ins().OnProductAS.Add(events, [this](const DGoodsItem* goods, int n) {
            stockEvents.emplace_back(goods ? goods->id : "", n);
        });
        Profile().Gem = 10;
        Step();
    }

    static DesignTables OrderDesign() {
        DesignTables t = SmallDesign();
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        DesignRows::Append(t.XlsGoods, DesignRows::Row("PRODUCT_B1", DGoodsType::PRODUCT, "B", 1));
        DMakeInfo recipe;
        recipe.Target = "EP_A2";
        recipe.Delay = kDelay;
        recipe.Cereal = {{"PRODUCT_A1", 2}, {"PRODUCT_B1", 1}};
        t.XlsGoods.NpcMade = {recipe};
        return t;
    }

    static OwnProfile& Profile() { return OwnMapMajor::Ins().Profile; }
    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }
    static void Stock(int a, int b) {
        auto& stock = OwnMapMajor::Ins().Goods.OwnGoodsType(DGoodsType::PRODUCT);
        stock.Put("PRODUCT_A1", a);
        stock.Put("PRODUCT_B1", b);
    }
    static std::pair<int, int> StockNow() {
        const MMGoods& goods = OwnMapMajor::Ins().Goods;
        return {goods.OwnGoodsProduct("PRODUCT_A1"), goods.OwnGoodsProduct("PRODUCT_B1")};
    }

    // A restored maker on its cell; `secondsLeft` is its making time left when Making.
    GsNpcRole* Role(Cell c, Status status, int secondsLeft = kDelay) {
        Json data = {{"Status", static_cast<int>(status)}, {"CoolD", Now() + 600}, {"Produce", Now()}};
        if (status != Status::CoolDown) data["Order"] = "EP_A2";
        if (status == Status::Making) data["Timer"] = Now() + secondsLeft;
        auto* role = dynamic_cast<GsNpcRole*>(GWoldGameAR::BuildMojectStay(
            Goods::GenBy::Restore, *ResFunc::Ins().GoodsById("NPC_A1"), Key(c.x, c.y), data));
        Step();
        return role;
    }

    static NpcMadeDlg* Dialog() { return Kelvo::UIDlgMgr::GetDlg<NpcMadeDlg>(); }
    static Kelvo::GameApp* GameApp() { return Kelvo::GameApp::Ins.Get(); }
    template <typename T> static bool Shows(const T* c) { return c && c->GetObject()->ActiveInHierarchy(); }
    static bool Shows(const Engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    // The three buttons as "made speed claim" flags.
    static std::string Buttons() {
        NpcMadeDlg* d = Dialog();
        return std::string(Shows(d->btnMade.Get()) ? "M" : "-") + (Shows(d->btnMadding.Get()) ? "S" : "-") +
               (Shows(d->btnRwd.Get()) ? "C" : "-");
    }
    static void Press(const Engine::Ref<Kelvo::UIButton>& button) { button->OnClick.Raise(); }
    int ItemsOf(const char* id) const {
        int n = 0;
        for (const auto& [key, goods] : map->items)
            if (goods && !goods->IsRemoved() && goods->Data().id == id) ++n;
        return n;
    }
};

} // namespace

namespace {

// From the HUD with no order anywhere: only "No orders yet". Then the first maker with an order
// shows, or the one tapped: its materials with the stock green when enough, red when short, the
// making time or the time left, and the one button of its state.
TEST_F(NpcMadeDlgTest, ShowsTheSelectedOrderOrNoOrder) {
    ASSERT_TRUE(NpcMadeDlg::TapShow(nullptr));
    Step();
    NpcMadeDlg* dlg = Dialog();
    EXPECT_TRUE(Shows(dlg->tipNoOrder.Get()));
    EXPECT_EQ(dlg->tipNoOrder->GetComponent<Engine::Text>()->GetText(), "No orders yet");
    EXPECT_FALSE(Shows(dlg->topIcon.Get()));
    EXPECT_EQ(Buttons(), "---");
    dlg->Dismiss();
    StepSeconds(0.5f);

    Stock(3, 0);
    GsNpcRole* waiting = Role(kRole, Status::MadeWait);
    GsNpcRole* making = Role(kRole2, Status::Making, 30);
    const struct {
        const char* name;
        GsNpcRole* tapped;
        GsNpcRole* shown;
        const char* time;
        const char* buttons;
    } cases[] = {
        {"from the HUD", nullptr, waiting, "01:00", "M--"},
        {"a tapped maker", making, making, nullptr, "-S-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NpcMadeDlg::TapShow(c.tapped);
        Step();
        EXPECT_EQ(dlg->Selected(), c.shown);
        EXPECT_FALSE(Shows(dlg->tipNoOrder.Get()));
        EXPECT_TRUE(Shows(dlg->topIcon.Get()));
        EXPECT_EQ(dlg->topMats[0].label->GetText(), "<color=#A6FF00>3</color> / 2");
        EXPECT_EQ(dlg->topMats[1].label->GetText(), "<color=#FF2741>0</color> / 1");
        EXPECT_FALSE(Shows(dlg->topMats[2].root.Get()));
        // While making, the time left.
        EXPECT_EQ(dlg->lblTimer->GetText(),
                  c.time ? c.time : Kelvo::ExtSysBaseType::TimerToHHMMSS(making->Timer()->Last(), false));
        EXPECT_EQ(Buttons(), c.buttons);
        dlg->Dismiss();
        StepSeconds(0.5f);
    }
}

// Make pays once per order, one second after the tap, and only while the stock still suffices:
// otherwise nothing is spent and the order keeps waiting.
TEST_F(NpcMadeDlgTest, MakeSpendsOnceAndOnlyWhatTheStockStillHolds) {
    const struct {
        const char* name;
        Cell cell;
        std::pair<int, int> stock;
        std::pair<int, int> stockDuringTheSecond; // {-1, -1}: unchanged
        std::pair<int, int> stockAfter;
        Status status;
        bool spent;
    } cases[] = {
        {"three taps", {3, 1}, {4, 1}, {-1, -1}, {2, 0}, Status::Making, true},
        {"stock gone before the second ends", {4, 1}, {4, 1}, {4, 0}, {4, 0}, Status::MadeWait, false},
        {"too little at the tap", {3, 2}, {1, 1}, {-1, -1}, {1, 1}, Status::MadeWait, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stockEvents.clear();
        Stock(c.stock.first, c.stock.second);
        GsNpcRole* role = Role(c.cell, Status::MadeWait);
        NpcMadeDlg::TapShow(role);
        Step();
        NpcMadeDlg* dlg = Dialog();
        Press(dlg->btnMade);
        Step();
        Press(dlg->btnMade);
        StepSeconds(0.5f);
        Press(dlg->btnMade);
        if (c.stockDuringTheSecond.first >= 0) Stock(c.stockDuringTheSecond.first, c.stockDuringTheSecond.second);
        EXPECT_EQ(role->Status, Status::MadeWait) << "nothing before the second ends";
        StepSeconds(0.6f);
        EXPECT_EQ(StockNow(), c.stockAfter);
        EXPECT_EQ(role->Status, c.status);
        if (c.spent) {
            EXPECT_EQ(stockEvents, (std::vector<std::pair<std::string, int>>{{"PRODUCT_A1", -2}, {"PRODUCT_B1", -1}}));
            EXPECT_EQ(role->Timer()->Last(), kDelay);
            EXPECT_EQ(Buttons(), "-S-");
        } else {
            EXPECT_TRUE(stockEvents.empty());
            EXPECT_EQ(Buttons(), "M--");
        }
        StepSeconds(1.5f);
        EXPECT_EQ(StockNow(), c.stockAfter) << "spent once";
        dlg->Dismiss();
        StepSeconds(0.5f);
    }
}

// Hurrying costs the minute band's price of the time left: a full minute 1 gem, under one free. Short
// of gems the shortage is reported and the making goes on; else the maker finishes on its next frame
// and the open dialog turns to Claim.
TEST_F(NpcMadeDlgTest, SpeedPaysTheTimeLeftsPriceAndTheDialogFollowsTheFinish) {
    const struct {
        const char* name;
        Cell cell;
        int secondsLeft, gems;
        const char* label;
        int gemsAfter;
        bool lack, finished;
    } cases[] = {
        {"a minute", {3, 1}, 60, 10, "[2]1", 9, false, true},
        {"under a minute", {4, 1}, 59, 10, "Free", 10, false, true},
        {"short of gems", {3, 2}, 60, 0, "[2]1", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lacks.clear();
        Profile().Gem = c.gems;
        GsNpcRole* role = Role(c.cell, Status::Making, c.secondsLeft);
        NpcMadeDlg::TapShow(role);
        Step();
        NpcMadeDlg* dlg = Dialog();
        EXPECT_EQ(dlg->lblSpeed->original, c.label);
        Press(dlg->btnMadding);
        Step();
        Step();
        EXPECT_EQ(Profile().Gem, c.gemsAfter);
        using Lacks = std::vector<std::pair<DReward::Type, int>>;
        const Lacks expected = c.lack ? Lacks{{DReward::Type::Gem, 1}} : Lacks{};
        EXPECT_EQ(lacks, expected);
        EXPECT_EQ(role->Status, c.finished ? Status::MadeOk : Status::Making);
        EXPECT_EQ(Buttons(), c.finished ? "--C" : "-S-");
        dlg->Dismiss();
        StepSeconds(0.5f);
    }
}

// Claim closes the dialog and hands the product out 0.3 s later, unless the maker was claimed on the
// board meanwhile: one product either way.
TEST_F(NpcMadeDlgTest, ClaimHandsOutOnceEvenWhenTheBoardClaimedFirst) {
    const struct {
        const char* name;
        Cell cell;
        bool claimedOnTheBoard;
    } cases[] = {
        {"from the dialog", {3, 1}, false},
        {"the board first", {4, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = ItemsOf("EP_A2");
        GsNpcRole* role = Role(c.cell, Status::MadeOk);
        NpcMadeDlg::TapShow(role);
        Step();
        NpcMadeDlg* dlg = Dialog();
        EXPECT_EQ(Buttons(), "--C");
        Press(dlg->btnRwd);
        EXPECT_FALSE(dlg->IsShowing());
        if (c.claimedOnTheBoard) role->OnTapAward(false);
        const int64_t coolOver = role->CoolOver;
        StepSeconds(0.5f);
        EXPECT_EQ(role->Status, Status::CoolDown);
        EXPECT_FALSE(role->DOrder);
        if (c.claimedOnTheBoard) {
            EXPECT_EQ(role->CoolOver, coolOver) << "no second claim";
        }
        StepSeconds(1.f);
        EXPECT_EQ(ItemsOf("EP_A2"), before + 1);
    }
}

// A make or a claim waiting for its moment does nothing once its maker has left the board, whether
// it went earlier or in that very frame: nothing is spent, nothing is thrown out, and the next
// maker's make goes through.
TEST_F(NpcMadeDlgTest, APendingMakeOrClaimDoesNothingOnceItsMakerIsGone) {
    constexpr float kMake = 1.0f, kClaim = 0.3f;
    const struct {
        const char* name;
        Status status;
        Cell cell;
        bool sameFrame;
    } cases[] = {
        {"make, gone before its second ends", Status::MadeWait, {3, 1}, false},
        {"make, gone in its frame", Status::MadeWait, {4, 1}, true},
        {"claim, gone before it is handed out", Status::MadeOk, {3, 2}, false},
        {"claim, gone in its frame", Status::MadeOk, {4, 2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stockEvents.clear();
        Stock(4, 1);
        const int products = ItemsOf("EP_A2");
        Engine::Ref<GsNpcRole> role(Role(c.cell, c.status));
        ASSERT_TRUE(role);
        NpcMadeDlg::TapShow(role.Get());
        Step();
        NpcMadeDlg* dlg = Dialog();
        const bool make = c.status == Status::MadeWait;
        const auto leave = [role] {
            if (GsNpcRole* r = role.Get()) {
                GWoldGameAR::MojTileRemove(r);
                r->DeSpawn();
            }
        };
        // Posted ahead of the dialog's own step, so it runs first in the frame that step is due.
        if (c.sameFrame) GameApp()->PostDelayed(make ? kMake : kClaim, leave);
        Press(make ? dlg->btnMade : dlg->btnRwd);
        if (!c.sameFrame) {
            Step();
            leave();
        }
        StepSeconds(1.5f);
        EXPECT_FALSE(role);
        EXPECT_EQ(StockNow(), (std::pair<int, int>{4, 1}));
        EXPECT_TRUE(stockEvents.empty());
        EXPECT_EQ(ItemsOf("EP_A2"), products);
        dlg->Dismiss();
        StepSeconds(0.5f);
    }

    // No make is left waiting: another maker's goes through.
    GsNpcRole* next = Role({3, 3}, Status::MadeWait);
    NpcMadeDlg::TapShow(next);
    Step();
    Press(Dialog()->btnMade);
    StepSeconds(1.1f);
    EXPECT_EQ(next->Status, Status::Making);
    EXPECT_EQ(StockNow(), (std::pair<int, int>{2, 0}));
}

} // namespace
