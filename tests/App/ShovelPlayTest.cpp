// The HUD shovel played by real touches on the sample design: its level gate, a tap for the help, a
// drag that asks about the item under the finger and removes it for good on Remove, the items it may
// not take, the nearer of two cells under it, and a dug crop whose worker goes back to the pool.
#include "App/PlayFixture.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/Image.h"
#include "Scripts/Dialog/Moject/ShovelHowDlg.h"
#include "Scripts/Dialog/Moject/ShovelSureDlg.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/GUI/GWoldUIShovel.h"
#include "Scripts/GUI/LvlUpgradeDlg.h"
#include "Scripts/GUI/ShovelTrigger.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <string>
#include <vector>

namespace {

using namespace PlayThrough;

class ShovelPlayTest : public PlayFixture {
protected:
    static constexpr int kExpLevel7 = 680, kExpLevel8 = 980;

    // The first seven islands (and `more`) open with their design's items, `extra` over them.
    void StartAt(int exp, const Json& extra = Json::object(), std::vector<std::string> more = {}) {
        Json fogs = Json::object(), goods = Json::object();
        std::vector<std::string> islands = {"Fog1_1", "Fog2_1", "Fog3_1", "Fog4_1",
                                            "Fog5_1", "Fog6_1", "Fog7_1"};
        islands.insert(islands.end(), more.begin(), more.end());
        for (const std::string& island : islands) {
            fogs[island] = 2;
            goods.update(DesignGoods(island));
        }
        goods.update(extra);
        WriteSave({{"Exp", exp}, {"Level", 1}, {"Energy", 50}, {"Gem", 50}, {"Coin", 300}},
                  {{"MapFogs", fogs}, {"MapGoods", goods}});
        Start();
    }

    static GWoldUIShovel* Shovel() {
        Engine::SceneObject* hud = Engine::SceneManager::ActiveScene()->FindRoot("GUIGame");
        return hud ? hud->GetComponentInChildren<GWoldUIShovel>(true) : nullptr;
    }
    static bool ShovelShown() { return Shovel() && Shovel()->GetObject()->ActiveInHierarchy(); }
    static ShovelSureDlg* Sure() { return Kelvo::UIDlgMgr::GetDlg<ShovelSureDlg>(); }
    static ShovelHowDlg* How() { return Kelvo::UIDlgMgr::GetDlg<ShovelHowDlg>(); }
    static bool Showing(Kelvo::UIDialog* dlg) { return dlg && dlg->IsShowing(); }

    Engine::Vector2 ShovelPoint() const {
        return GWoldAct::Ins->CamUI->WorldToScreenPoint(Shovel()->GetTransform()->Position()).XY();
    }
    Engine::Vector2 CellPoint(Cell c) const { return WorldToScreen(Map().grids.At(Key(c))->Position()); }

    // Down on the shovel, a few moves to `to`; `beforeUp` runs there, then the finger lifts.
    template <typename F> void DragShovelTo(Engine::Vector2 to, F beforeUp) {
        const Engine::Vector2 from = ShovelPoint();
        TouchDown(0, from);
        Step();
        for (int i = 1; i <= 6; ++i) {
            TouchMove(0, from + (to - from) * (float(i) / 6));
            Step();
        }
        StepFrames(3);
        beforeUp();
        TouchUp(0, to);
        Step();
    }
    void DragShovelTo(Engine::Vector2 to) {
        DragShovelTo(to, [] {});
    }

    // At rest: in its slot, caption shown, image opaque, trigger off.
    void ExpectAtRest(const Engine::Vector3& rest) {
        GWoldUIShovel* shovel = Shovel();
        EXPECT_EQ(shovel->GetTransform()->Position(), rest);
        EXPECT_TRUE(shovel->m_Text->ActiveSelf());
        EXPECT_EQ(shovel->m_Image->GetColor(), Engine::Color(1, 1, 1, 1));
        EXPECT_FALSE(shovel->m_Trigger->GetObject()->ActiveSelf());
        EXPECT_TRUE(shovel->m_Trigger->mInside.empty());
        EXPECT_FALSE(shovel->isTapDown);
    }

    void TapRemove() {
        StepSeconds(0.5f); // the enter animation is over
        TapButton(Sure()->btnYes.Get());
        StepSeconds(0.5f);
    }
};

TEST_F(ShovelPlayTest, BelowLevelEightNoShovelUntilTheLevelEightRewardIsClaimed) {
    StartAt(kExpLevel7);
    ASSERT_EQ(Now().level, 7);
    ASSERT_NE(Shovel(), nullptr);
    EXPECT_FALSE(ShovelShown());

    GUIProfile::Ins->OnProfileAward(0, DReward{DReward::Type::Exp, kExpLevel8 - kExpLevel7, ""}, {}, true, 0,
                                    1);
    LvlUpgradeDlg* dlg = nullptr;
    for (int i = 0; i < 60 * 10 && !Showing(dlg); ++i) {
        Step();
        dlg = Kelvo::UIDlgMgr::GetDlg<LvlUpgradeDlg>();
    }
    ASSERT_TRUE(Showing(dlg)) << Errors();
    EXPECT_FALSE(ShovelShown()) << "shown before the reward was claimed";
    StepSeconds(1.05f); // the claim takes no tap in the dialog's first second
    TapButton(dlg->btnClaim.Get());
    Step();
    EXPECT_TRUE(ShovelShown());
}

TEST_F(ShovelPlayTest, ATapOpensTheHelpAndAPressThatBecameADragOpensNothingOverFreeLand) {
    StartAt(kExpLevel8);
    ASSERT_TRUE(ShovelShown()) << Errors();
    const Engine::Vector3 rest = Shovel()->GetTransform()->Position();

    // A plain tap, and a short press that wandered less than the drag distance: both the help.
    for (const float wander : {0.f, 8.f}) {
        SCOPED_TRACE(wander);
        const Engine::Vector2 at = ShovelPoint();
        TouchDown(0, at);
        Step();
        TouchMove(0, at + Engine::Vector2{wander, 0});
        Step();
        TouchUp(0, at + Engine::Vector2{wander, 0});
        Step();
        ASSERT_TRUE(Showing(How()));
        EXPECT_FALSE(Showing(Sure()));
        ExpectAtRest(rest);
        StepSeconds(0.5f);
        TapButton(How()->btnOk.Get());
        StepSeconds(0.5f);
        ASSERT_FALSE(Showing(How()));
    }

    // Held past the hang time without moving: a drag, let go where it was pressed.
    TouchDown(0, ShovelPoint());
    StepSeconds(GWoldUIShovel::HangTime + 0.05f);
    EXPECT_TRUE(Shovel()->isTapHang);
    TouchUp(0, ShovelPoint());
    Step();
    EXPECT_FALSE(Showing(How()));
    ExpectAtRest(rest);

    // Dragged onto a free cell: the button rode under the finger and comes back; nothing opens.
    const Cell free{1, 3};
    ASSERT_TRUE(IsFree(free)) << IdAt(free);
    DragShovelTo(CellPoint(free), [&] {
        EXPECT_NEAR(ShovelPoint().x, CellPoint(free).x, 1.f);
        EXPECT_FALSE(Shovel()->m_Text->ActiveSelf());
        EXPECT_EQ(Shovel()->m_Image->GetColor().a, 0.f);
        EXPECT_TRUE(Shovel()->m_Trigger->GetObject()->ActiveSelf());
    });
    EXPECT_FALSE(Showing(How()));
    EXPECT_FALSE(Showing(Sure()));
    ExpectAtRest(rest);

    // A press whose release never reaches the button is let go after the frame the finger left.
    Engine::PointerEventData lost;
    Shovel()->OnTapDown(lost);
    Step();
    EXPECT_TRUE(Showing(How())) << "a short press that ended is a tap";
    ExpectAtRest(rest);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ShovelPlayTest, DraggedOntoABoxItAsksAndRemoveTakesTheBoxForGood) {
    StartAt(kExpLevel8);
    const Cell boxCell{6, 3};
    Goods* box = At(boxCell);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Data().id, "BOX_A1");
    GWoldCamera::Ins->SetTarget(box->Position());
    StepSeconds(1.f);
    Engine::Ref<Goods> ref(box);

    DragShovelTo(CellPoint(boxCell), [&] {
        EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("shovel-drag.png")));
        EXPECT_EQ(Shovel()->m_Trigger->m_Hover(), Map().grids.At(Key(boxCell)).Get());
    });
    ASSERT_TRUE(Showing(Sure()));
    EXPECT_EQ(Sure()->m_Goods.Get(), box);
    ASSERT_TRUE(ref) << "asking removed nothing yet";

    TapRemove();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(IsFree(boxCell));

    Engine::Application::Quit();
    const Json saved = Json::parse(OwnArchive::MapMajorLoad());
    EXPECT_FALSE(saved["Island"]["MapGoods"].contains(Key(boxCell))) << saved["Island"]["MapGoods"].dump();
    Restart(Content::RegisterAll, 0);
    BootToBoard();
    EXPECT_TRUE(IsFree(boxCell)) << IdAt(boxCell);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ShovelPlayTest, ItemsTheShovelMayNotTakeOpenNothing) {
    // The design's fixed source stands on a later island, opened here.
    const Cell gather{4, 10}, fixed{13, 2}, npc{2, 2};
    StartAt(
        kExpLevel8,
        {{Key(gather),
          {{"Id", "GA_AX2"}, {"Status", 1}, {"Remain", 2}, {"Timer", Engine::Clock::UnixSeconds() + 600}}},
         {Key(npc), {{"Id", "NPC_A2"}}}},
        {"Fog11_1"});
    const Cell mine{4, 6};
    ASSERT_TRUE(At(mine) && At(mine)->IsFour()) << IdAt(mine);
    Cell mineOther = mine;
    for (const auto& [key, goods] : Map().items)
        if (goods.Get() == At(mine) && key != Key(mine)) mineOther = GMapGrid::CoordOfKey(key);
    ASSERT_NE(mineOther, mine);
    struct Case {
        const char* what;
        Cell cell;
        const char* id;
    };
    const std::vector<Case> cases = {
        {"a mine, on its anchor", mine, "RE_A1"},
        {"a mine, on another of its cells", mineOther, "RE_A1"},
        {"an NPC order maker", npc, "NPC_A2"},
        {"a gathering source at work", gather, "GA_AX2"},
        {"a fixed gathering source", fixed, "FIXGA_A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(IdAt(c.cell), c.id);
        DragShovelTo(CellPoint(c.cell));
        EXPECT_FALSE(Showing(Sure()));
        if (Showing(Sure())) Sure()->Dismiss();
        EXPECT_FALSE(Showing(How()));
        EXPECT_EQ(IdAt(c.cell), c.id);
        EXPECT_FALSE(Shovel()->m_Trigger->GetObject()->ActiveSelf());
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(ShovelPlayTest, OfTwoCellsUnderTheTriggerTheNearerOneIsAskedAbout) {
    StartAt(kExpLevel8);
    const Cell a{2, 3}, b{3, 3};
    ASSERT_TRUE(At(a) && At(b) && At(a) != At(b));
    struct Case {
        float towardB;
        Cell asked;
    };
    for (const Case& c : {Case{0.42f, a}, Case{0.58f, b}}) {
        SCOPED_TRACE(c.towardB);
        const Engine::Vector3 pa = Map().grids.At(Key(a))->Position(),
                              pb = Map().grids.At(Key(b))->Position();
        DragShovelTo(WorldToScreen(pa + (pb - pa) * c.towardB), [&] {
            EXPECT_EQ(Shovel()->m_Trigger->mInside.size(), 2u) << "the trigger touches both";
        });
        ASSERT_TRUE(Showing(Sure()));
        EXPECT_EQ(Sure()->m_Goods.Get(), At(c.asked));
        StepSeconds(0.5f);
        TapButton(Sure()->btnNo.Get());
        StepSeconds(0.5f);
        ASSERT_FALSE(Showing(Sure()));
    }
}

// A crop being dug is shovelled: the dig's worker goes back under the pool, idle and counted free, and
// the energy the dig cost stays spent.
TEST_F(ShovelPlayTest, ShovellingACropBeingDugFreesItsWorker) {
    const Cell cropCell{6, 4};
    StartAt(kExpLevel8, {{Key(cropCell), {{"Id", "MARK_A3"}, {"Remain", 0}, {"Status", 2}}}});
    auto* crop = dynamic_cast<GsCropReap*>(At(cropCell));
    ASSERT_NE(crop, nullptr) << IdAt(cropCell);
    GWoldWorker* pool = GWoldWorker::Ins.Get();
    Engine::Ref<GTipWorker> avatar(pool->AllotWorker(false));
    ASSERT_TRUE(avatar);
    crop->Timer()->OnWorkerStart(avatar.Get(), 60);
    Step();
    ASSERT_EQ(crop->Status, GsCropReap::GsStatus::Cutting);
    ASSERT_TRUE(avatar->IsBusy());
    ASSERT_EQ(pool->WorkerNum(), 1);
    const Balances before = Now();
    Engine::Ref<Goods> ref(crop);

    DragShovelTo(CellPoint(cropCell));
    ASSERT_TRUE(Showing(Sure())) << "a crop being dug may still be shovelled";
    TapRemove();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(IsFree(cropCell));
    ASSERT_TRUE(avatar) << "the avatar went with the crop";
    EXPECT_FALSE(avatar->IsBusy());
    EXPECT_EQ(avatar->GetObject()->Parent(), pool->GetObject());
    EXPECT_EQ(pool->WorkerNum(), 0);
    EXPECT_EQ(Now(), before) << "nothing refunded";

    // The dig's end passes with nothing left to run.
    Engine::Clock::AdvanceSeconds(61);
    StepSeconds(1.5f);
    EXPECT_FALSE(avatar->IsBusy());
    EXPECT_EQ(Errors(), "");
}

} // namespace
