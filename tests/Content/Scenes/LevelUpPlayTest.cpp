// Level-ups in the game scene on the sample design: the top bar follows the record, each level
// crossed queues its own dialog (and level 2 its gift) on the pop-up queue, and the dialog shows its
// row, takes no tap in its first second, pays once and asks for a save by level.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/UI/UIAtlas.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvData.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/GUI/LvlUpgradeDlg.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/Interact/InteractMgr.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

#include <string>
#include <vector>

using namespace Tidewold;
using Type = DReward::Type;

namespace {

class LevelUpPlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Host = &Engine::ScriptedHost::Install();
        Content::RegisterAll();
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        ASSERT_TRUE(GUIProfile::Ins);
        m_SaveToken = EvData::Ins().SaveBefore.Add([this] { ++saves; });
    }
    void TearDown() override {
        EvData::Ins().SaveBefore.Remove(m_SaveToken);
        EngineTest::TearDown();
    }

    static std::vector<DLevelItem>& Rows() { return ResDesign::Ins->XlsShare.Levels; }
    static int RowCoins(int row) {
        int coins = 0;
        for (const DReward& r : Rows()[static_cast<size_t>(row)].Awards)
            if (r.type == Type::Coin) coins += r.num;
        return coins;
    }
    // Exp and the level it gives, as a load leaves them.
    static void SetExp(int exp) {
        OwnProfile::Ins().Exp = exp;
        OwnProfile::Ins().Level = ResDesign::Ins->XlsShare.LvlBuild(exp);
    }
    static void AwardExp(int exp) { GUIProfile::Ins->OnProfileAward(0, DReward{Type::Exp, exp, ""}, {}, true, 0, 1); }
    static LvlUpgradeDlg* Dlg() { return Kelvo::UIDlgMgr::GetDlg<LvlUpgradeDlg>(); }

    void TapClaim() {
        Engine::Camera* hud = GWoldAct::Ins->CamUI.Get();
        ASSERT_NE(hud, nullptr);
        Tap(hud->WorldToScreenPoint(Dlg()->btnClaim->GetTransform()->Position()).XY());
    }
    // The cells that show, as "icon amount".
    static std::vector<std::string> Cells() {
        std::vector<std::string> out;
        Engine::Transform* row = Dlg()->rewards.Get();
        for (int i = 0; i < row->ChildCount(); ++i) {
            Engine::SceneObject* cell = row->GetChild(i)->GetObject();
            if (!cell->ActiveSelf()) continue;
            auto* atlas = cell->GetComponent<Kelvo::UIAtlas>();
            const auto& sprite = atlas->icon->GetSprite();
            out.push_back((sprite ? sprite->Name() : std::string("none")) + " " + atlas->label->GetText());
        }
        return out;
    }
    // The entries the queue starts while stepping, by name; each level-up dialog is claimed once its
    // button takes taps. Stops once the queue is idle. `seen`: an entry already running.
    std::vector<std::string> RunQueue(InteractPtr seen = nullptr) {
        std::vector<std::string> started;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            Step();
            InteractMgr& queue = *InteractMgr::Ins.Get();
            if (queue.m_Current && queue.m_Current != seen) {
                seen = queue.m_Current;
                started.push_back(seen->name);
                if (seen->name.rfind("AALvlUpgrade_", 0) == 0) {
                    EXPECT_EQ("AALvlUpgrade_" + std::to_string(Dlg()->Level()), seen->name);
                    EXPECT_EQ(Dlg()->lblLvl->GetText(), std::to_string(Dlg()->Level()));
                    StepSeconds(1.05f);
                    TapClaim();
                }
            }
            if (!queue.m_Current && !started.empty() && NothingDue(queue)) break;
        }
        return started;
    }
    // Only entries waiting for a later time are left (a gift that found no free cell tries again).
    static bool NothingDue(const InteractMgr& queue) {
        const int64_t now = Kelvo::DateSys::CurrentTimeMillis();
        for (const InteractPtr& e : queue.actions)
            if (e->invokeTime <= now) return false;
        return true;
    }
    // A new start on this data folder, as after a kill, up to the built board.
    void RestartGame() {
        Restart(Content::RegisterAll);
        ASSERT_TRUE(BootUntil(2));
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded());
        ASSERT_TRUE(InteractMgr::Ins);
    }
    static std::vector<std::string> SavedInteractions() {
        const auto tree = nlohmann::ordered_json::parse(OwnArchive::MapMajorLoad());
        return tree.at("Island").at("Interactions").get<std::vector<std::string>>();
    }
    std::vector<std::string> Analytics() const {
        std::vector<std::string> out;
        for (const auto& call : m_Host->CallsTo("AppAnaly"))
            if (call.Args.at(0).rfind("LvlUpgrade-", 0) == 0) out.push_back(call.Args.at(0));
        return out;
    }

    int saves = 0;

private:
    Engine::ScriptedHost* m_Host = nullptr;
    Engine::EventToken m_SaveToken{};
};

TEST_F(LevelUpPlayTest, TheTopBarShowsTheRecordAfterTheLoadAndAtOnceAfterEachChange) {
    GUIProfile& bar = *GUIProfile::Ins.Get();
    const OwnProfile& p = OwnProfile::Ins();
    EXPECT_EQ(bar.lblCoin->label->GetText(), std::to_string(p.Coin));
    EXPECT_EQ(bar.lblLvl->GetText(), std::to_string(p.Level));

    SetExp(29); // level 1, one short of 30
    OwnProfile::Ins().Energy = 5;
    bar.OnProfileAward(0, DReward{Type::Coin, 25, ""}, {}, true, 0, 1);
    bar.OnProfileConsume(Type::Gem, 1);
    bar.OnProfileAward(0, DReward{Type::Magic, 3, ""}, {}, true, 0, 1);
    EXPECT_EQ(bar.lblCoin->label->GetText(), std::to_string(p.Coin));
    EXPECT_EQ(bar.lblGem->label->GetText(), std::to_string(p.Gem));
    EXPECT_EQ(bar.lblMagic->label->GetText(), std::to_string(p.Magic));
    EXPECT_EQ(bar.lblEnergy->label->GetText(), "5/81");
    EXPECT_EQ(bar.lblAmount->GetText(), "29/30");
    AwardExp(11); // level 2 from 30, level 3 from 80
    EXPECT_EQ(bar.lblLvl->GetText(), "2");
    EXPECT_EQ(bar.lblAmount->GetText(), "10/50");
    EXPECT_EQ(bar.lblEnergy->label->GetText(), "5/82") << "the cap follows the level";
}

// Each level crossed gets its dialog, one at a time and from the frame after the award, showing the
// level it was queued for; level 2's gift runs after the level-2 dialog has closed. Every dialog
// pays its own row once.
TEST_F(LevelUpPlayTest, EachLevelCrossedQueuesItsDialogAndLevelTwoItsGift) {
    struct Case {
        int from;
        int award;
        std::vector<std::string> started;
        std::vector<std::string> analytics;
        std::vector<int> rows;
    };
    const std::vector<Case> cases = {
        {29, 1, {"AALvlUpgrade_2", "AAGoodsLv2_EP_A1"}, {"LvlUpgrade-2"}, {0}},
        {79, 1, {"AALvlUpgrade_3"}, {"LvlUpgrade-3"}, {1}},
        {0, 80, {"AALvlUpgrade_2", "AAGoodsLv2_EP_A1", "AALvlUpgrade_3"}, {"LvlUpgrade-2", "LvlUpgrade-3"}, {0, 1}},
    };
    size_t analyticsBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " + " + std::to_string(c.award));
        ASSERT_TRUE(InteractMgr::Ins) << "the game scene has no pop-up queue";
        InteractMgr& queue = *InteractMgr::Ins.Get();
        queue.actions.clear(); // a gift of the last case may still wait for a free cell
        SetExp(c.from);
        const int coins = OwnProfile::Ins().Coin;
        AwardExp(c.award);
        Step();
        ASSERT_TRUE(queue.m_Current);
        EXPECT_TRUE(Dlg()->IsShowing()) << "the first dialog shows on the frame after the award";
        std::vector<std::string> started = {queue.m_Current->name};
        StepSeconds(1.05f);
        TapClaim();
        for (const std::string& name : RunQueue(queue.m_Current)) started.push_back(name);
        EXPECT_EQ(started, c.started);
        std::vector<std::string> analytics = Analytics();
        analytics.erase(analytics.begin(), analytics.begin() + static_cast<long>(analyticsBefore));
        analyticsBefore += analytics.size();
        EXPECT_EQ(analytics, c.analytics);
        int paid = 0;
        for (int row : c.rows) paid += RowCoins(row);
        EXPECT_EQ(OwnProfile::Ins().Coin, coins + paid);
    }
}

TEST_F(LevelUpPlayTest, TheDialogShowsTheRowOfTheLevelJustCompleted) {
    for (auto [level, row] : {std::pair{1, 0}, {2, 0}, {5, 3}}) {
        Dlg()->SetData(level);
        EXPECT_EQ(Dlg()->data.Level, Rows()[static_cast<size_t>(row)].Level) << level;
    }

    // An empty row hides every cell but keeps the template for the next dialog; an item is not
    // offered, since the currency award cannot give it.
    Rows()[0].Awards.clear();
    Rows()[1].Awards = {{Type::Coin, 100, ""}, {Type::Item, 1, "BOX_A1"}, {Type::Gem, 2, ""}};
    Dlg()->SetData(2)->Show();
    EXPECT_TRUE(Cells().empty());
    EXPECT_GE(Dlg()->rewards->ChildCount(), 1);
    Dlg()->Dismiss();
    StepSeconds(0.5f);
    Dlg()->SetData(3)->Show();
    StepSeconds(0.5f);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"icon_coin 100", "icon_gem 2"}));
    bool logged = false;
    for (const Engine::LogLine& line : Engine::Log::Captured())
        logged |= line.Level == Engine::LogLevel::Error && line.Text.find("BOX_A1") != std::string::npos;
    EXPECT_TRUE(logged) << "the item of the row is named in the log";
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("level-up-dialog-cells.png")));
}

// The claim button takes no tap in the first second; two quick taps pay once. The claim saves at
// once from level 4 on, below that only by the 30 s rule.
TEST_F(LevelUpPlayTest, TheClaimPaysOnceAfterTheFirstSecondAndSavesByLevel) {
    struct Case {
        int exp;
        bool savedAtOnce;
    };
    for (const Case& c : {Case{80, false}, Case{160, true}}) {
        SetExp(c.exp);
        const int level = OwnProfile::Ins().Level;
        SCOPED_TRACE(level);
        const int coins = OwnProfile::Ins().Coin;
        saves = 0;
        Dlg()->SetData(level)->Show();
        StepSeconds(0.5f);
        EXPECT_FALSE(Dlg()->btnClaim->IsInteractable());
        EXPECT_TRUE(Dlg()->btnClaim->GetComponent<Engine::Image>()->GetMaterial() == Engine::Material::Grey);
        TapClaim();
        EXPECT_TRUE(Dlg()->IsShowing());
        EXPECT_EQ(OwnProfile::Ins().Coin, coins);
        StepSeconds(0.6f);
        EXPECT_TRUE(Dlg()->btnClaim->IsInteractable());
        TapClaim();
        TapClaim();
        EXPECT_EQ(OwnProfile::Ins().Coin, coins + RowCoins(level - 2));
        EXPECT_EQ(saves, c.savedAtOnce ? 1 : 0);
        StepSeconds(0.5f);
        EXPECT_FALSE(Dlg()->GetObject()->ActiveSelf());
        if (!c.savedAtOnce) {
            // The scene's last local save was at its start.
            StepSeconds(25.f, 0.25f);
            EXPECT_EQ(saves, 0);
        }
    }
}

} // namespace

namespace {

// A level-up dialog still showing when a save was made comes back at the next start and pays its
// row once on its claim.
TEST_F(LevelUpPlayTest, ADialogShowingAtASaveShowsAgainAfterARestart) {
    SetExp(29);
    AwardExp(1);
    Step();
    ASSERT_TRUE(Dlg()->IsShowing());
    StepSeconds(31.f, 0.25f); // the 30 s tick writes the file
    ASSERT_GE(saves, 1);
    const std::vector<std::string> saved = SavedInteractions();
    ASSERT_NE(std::find(saved.begin(), saved.end(), "AALvlUpgrade_2"), saved.end())
        << ::testing::PrintToString(saved);

    RestartGame();
    const int coins = OwnProfile::Ins().Coin;
    const std::vector<std::string> started = RunQueue();
    EXPECT_EQ(std::count(started.begin(), started.end(), "AALvlUpgrade_2"), 1) << ::testing::PrintToString(started);
    EXPECT_EQ(OwnProfile::Ins().Coin, coins + RowCoins(0));
}

// The claim from level 4 saves at once, before its dialog has closed: that file must not hold the
// dialog, or a kill before the close would pay the row again at the next start.
TEST_F(LevelUpPlayTest, AClaimSavedBeforeItsDialogClosedIsNotPaidAgainAfterARestart) {
    SetExp(159);
    AwardExp(1);
    Step();
    ASSERT_TRUE(Dlg()->IsShowing());
    ASSERT_EQ(Dlg()->Level(), 4);
    StepSeconds(1.05f);
    const int paid = OwnProfile::Ins().Coin + RowCoins(2);
    saves = 0;
    TapClaim();
    ASSERT_EQ(saves, 1) << "the claim saves at once from level 4";
    ASSERT_EQ(OwnProfile::Ins().Coin, paid);
    const std::vector<std::string> saved = SavedInteractions();
    EXPECT_EQ(std::find(saved.begin(), saved.end(), "AALvlUpgrade_4"), saved.end());

    RestartGame();
    StepSeconds(2.f);
    EXPECT_FALSE(InteractMgr::Ins->m_Current) << InteractMgr::Ins->m_Current->name;
    EXPECT_FALSE(Dlg()->IsShowing());
    EXPECT_EQ(OwnProfile::Ins().Coin, paid);
}

} // namespace
