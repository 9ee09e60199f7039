// The sample design's order makers played by touches and clock steps. After every row the game quits
// through its save hook and starts again on the written file: the same state on the rebuilt board, and
// a save of the rebuilt board the same as the quit's, but for what a restore changes on purpose.
#include "App/NpcFixture.h"

#include "Engine/Host/ScriptedHost.h"
#include "Engine/Render/Screenshot.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsNpcUnit.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace PlayThrough {
namespace {

using Status = GsNpcRole::GsStatus;
using Badge = Engine::SpritePtr ResEMerge::*;

class NpcRoadTest : public NpcFixture {
protected:
    // The game quits, its hook saving; the tree written, then the start on that file (with a
    // scripted host in place of the platform when `host`, which the restart replaces).
    Json QuitAndRestartFromFile(Engine::ScriptedHost** host = nullptr) {
        Engine::Application::Quit();
        Json written = SavedTree();
        Restart(Content::RegisterAll, 0);
        if (host) *host = &Engine::ScriptedHost::Install();
        BootToBoard();
        return written;
    }
    // Frames until the second of the clock turns, so that the next steps start early in a second.
    void ToNextSecond() {
        const int64_t second = Clock();
        for (int i = 0; i < 120 && Clock() == second; ++i)
            Step();
    }
    // Frames until `done`, at most `seconds`.
    void StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += kFrame)
            Step();
    }
    void TapHudOrders() {
        ASSERT_TRUE(HudShown());
        TapButton(GWoldUINpcMade::Ins->GetObject()->GetComponent<Kelvo::UIButton>());
        StepSeconds(0.5f);
    }
};

// What one row leaves on the role, the HUD and the balances.
struct RoleState {
    Status status;
    const char* order; // none: no order
    Badge badge;       // of the role's bubble and of the HUD button; none: hidden
    int job;           // seconds of making left; 0: none running
    int cool;          // seconds of cool-down left; 0: not cooling
    int stock, gem, made;
};

// NPC_A2 cools down, takes EQ_A1 (its materials at hand), is paid in its dialog, makes it for 60 s and
// hands it out by a tap; the next order is hurried for a gem and claimed through the HUD's dialog.
TEST_F(NpcRoadTest, AnOrderTakenMadeAndClaimedByTapAndByTheDialog) {
    ASSERT_NO_FATAL_FAILURE(StartOnNpcFixture());
    ASSERT_NE(Role(), nullptr) << Errors();
    const int designEq = CountOf("EQ_A1");
    int stock = kStock, gem = kNpcGem, made = designEq;
    // The cell each claimed EQ_A1 was thrown to.
    std::vector<std::string> drops;

    auto claimedNear = [&](const std::set<std::string>& before) {
        const auto thrown = DropsSince(before);
        ASSERT_EQ(IdsOf(thrown), (std::multiset<std::string>{"EQ_A1"}));
        EXPECT_TRUE(OnNearestFree(thrown, kRoleCell, before));
        drops.push_back(thrown.begin()->first);
        ++made;
    };
    auto openDialog = [&] {
        LookAt(Role()->Position());
        TapItem(Role());
        StepSeconds(0.5f);
        ASSERT_NE(Dialog(), nullptr) << "a tap on the maker opens its order" << Errors();
        EXPECT_EQ(Dialog()->Selected(), Role());
    };
    auto make = [&] {
        ASSERT_TRUE(Shows(Dialog()->btnMade->GetObject()));
        TapButton(Dialog()->btnMade.Get());
        StepSeconds(0.9f);
        EXPECT_EQ(Stock(), stock) << "nothing is spent before its second";
        EXPECT_EQ(Role()->Status, Status::MadeWait);
        StepUntil([] { return Role()->Status == Status::Making; }, 0.3f);
        stock -= 2;
    };

    const std::vector<std::pair<std::string, std::function<void()>>> acts = {
        {"the cool-down over, EQ_A1 taken",
         [&] {
             EXPECT_EQ(Role()->Status, Status::CoolDown);
             EXPECT_EQ(BadgeOf(Role()), nullptr);
             StepUntil([] { return Role()->Status != Status::CoolDown; }, kCoolDown + 1.f);
             StepSeconds(0.2f);
             // For people: a maker with its order and the HUD button with its badge.
             LookAt(Role()->Position());
             EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("npc-order.png")));
         }},
        {"paid in its dialog, making",
         [&] {
             ASSERT_NO_FATAL_FAILURE(openDialog());
             EXPECT_EQ(Dialog()->lblTimer->GetText(), "01:00");
             ASSERT_NO_FATAL_FAILURE(make());
         }},
        {"made after its minute", [&] { ClockStep(Role()->Timer()->Last()); }},
        {"claimed by a tap",
         [&] {
             LookAt(Role()->Position());
             const std::set<std::string> before = FreeCells();
             TapItem(Role());
             StepSeconds(0.5f);
             ASSERT_NO_FATAL_FAILURE(claimedNear(before));
         }},
        {"the next order taken", [&] { StepUntil([] { return Role()->Status == Status::MadeWait; }, 16.f); }},
        {"paid and hurried for a gem",
         [&] {
             ASSERT_NO_FATAL_FAILURE(openDialog());
             // Early in a second, so that the whole minute is still left when the hurry is tapped.
             ToNextSecond();
             ASSERT_NO_FATAL_FAILURE(make());
             ASSERT_EQ(Role()->Timer()->Last(), 60);
             ASSERT_TRUE(Shows(Dialog()->btnMadding->GetObject()));
             EXPECT_EQ(Dialog()->lblSpeed->original, NpcMadeDlg::PriceText(1));
             TapButton(Dialog()->btnMadding.Get());
             gem -= 1;
             StepSeconds(0.3f);
             ASSERT_NE(Dialog(), nullptr);
             EXPECT_TRUE(Shows(Dialog()->btnRwd->GetObject())) << "the finish shows in the open dialog";
         }},
        {"claimed from the HUD's dialog",
         [&] {
             ASSERT_NO_FATAL_FAILURE(TapHudOrders());
             ASSERT_NE(Dialog(), nullptr);
             ASSERT_EQ(Dialog()->Selected(), Role());
             const std::set<std::string> before = FreeCells();
             TapButton(Dialog()->btnRwd.Get());
             StepSeconds(0.2f);
             EXPECT_EQ(Role()->Status, Status::MadeOk) << "handed out after the dialog has gone";
             StepSeconds(0.3f);
             EXPECT_EQ(Dialog(), nullptr);
             ASSERT_NO_FATAL_FAILURE(claimedNear(before));
         }},
    };
    const Badge yes = &ResEMerge::spBadgeYes, making = &ResEMerge::spBadgeMaking, finish = &ResEMerge::spBadgeFinish;
    const std::vector<RoleState> states = {
        {Status::MadeWait, "EQ_A1", yes, 0, 0, 4, 10, 0},
        {Status::Making, "EQ_A1", making, 60, 0, 2, 10, 0},
        {Status::MadeOk, "EQ_A1", finish, 0, 0, 2, 10, 0},
        {Status::CoolDown, nullptr, nullptr, 0, 15, 2, 10, 1},
        // Two left in stock: the same recipe is the one at hand.
        {Status::MadeWait, "EQ_A1", yes, 0, 0, 2, 10, 1},
        {Status::MadeOk, "EQ_A1", finish, 0, 0, 0, 9, 1},
        {Status::CoolDown, nullptr, nullptr, 0, 15, 0, 9, 2},
    };
    ASSERT_EQ(acts.size(), states.size());

    int64_t jobEnd = 0, coolOver = 0;
    for (size_t i = 0; i < acts.size(); ++i) {
        SCOPED_TRACE(acts[i].first);
        const RoleState& e = states[i];
        ASSERT_NO_FATAL_FAILURE(acts[i].second());
        EXPECT_EQ(stock, e.stock);
        EXPECT_EQ(gem, e.gem);
        EXPECT_EQ(made - designEq, e.made);
        auto expect = [&](bool restored) {
            SCOPED_TRACE(restored ? "after the restart" : "before the quit");
            GsNpcRole* role = Role();
            ASSERT_NE(role, nullptr) << Errors();
            EXPECT_EQ(role->Status, e.status);
            EXPECT_EQ(role->DOrder ? role->DOrder->Target : "", e.order ? e.order : "");
            const Engine::SpritePtr badge = e.badge ? Res().*e.badge : nullptr;
            EXPECT_EQ(BadgeOf(role), badge);
            EXPECT_EQ(HudBadge(), badge);
            EXPECT_TRUE(HudShown());
            const GsEleTimer* timer = role->Timer();
            ASSERT_NE(timer, nullptr);
            if (e.job > 0) {
                if (!restored) jobEnd = timer->EndTime();
                EXPECT_EQ(timer->EndTime(), jobEnd) << "the making keeps its end";
                EXPECT_LE(timer->Last(), e.job);
                EXPECT_GE(timer->Last(), e.job - 10);
            } else {
                EXPECT_LE(timer->Last(), 0);
            }
            if (e.cool > 0) {
                if (!restored) coolOver = role->CoolOver;
                EXPECT_EQ(role->CoolOver, coolOver) << "the cool-down keeps its end";
                EXPECT_LE(role->CoolOver - Clock(), e.cool);
                EXPECT_GT(role->CoolOver - Clock(), 0) << "still cooling";
            }
            EXPECT_EQ(Stock(), e.stock);
            EXPECT_EQ(Now().gem, e.gem);
            EXPECT_EQ(CountOf("EQ_A1"), designEq + e.made);
            for (const std::string& key : drops) {
                EXPECT_EQ(IdAt(Map().grids.At(key)->Coord()), "EQ_A1") << key;
            }
        };
        ASSERT_NO_FATAL_FAILURE(expect(false));
        const Json written = QuitAndRestartFromFile();
        const Json& saved = written["Island"]["MapGoods"][Key(kRoleCell)];
        EXPECT_EQ(saved["Status"], static_cast<int>(e.status));
        EXPECT_EQ(saved.contains("Order"), e.order != nullptr);
        EXPECT_EQ(saved.contains("Timer"), e.job > 0);
        StepSeconds(0.5f); // the restored tips are up
        ASSERT_NO_FATAL_FAILURE(expect(true));
        EXPECT_EQ(Steady(SaveNow()).dump(2), Steady(written).dump(2)) << "the rebuilt board saves the same";
    }
    EXPECT_EQ(Errors(), "");
}

// Before task 10003 the role's cool-down ends into Fetch with no order, saved so and restored to fetch
// again a second after the load; finishing the task serves it at once.
TEST_F(NpcRoadTest, ARoleWaitsInFetchUntilTheOrdersOpen) {
    ASSERT_NO_FATAL_FAILURE(StartOnNpcFixture(false));
    ASSERT_NE(Role(), nullptr) << Errors();
    EXPECT_FALSE(HudShown());
    auto waits = [&] {
        EXPECT_EQ(Role()->Status, Status::Fetch);
        EXPECT_FALSE(Role()->DOrder);
        EXPECT_EQ(BadgeOf(Role()), nullptr);
        EXPECT_FALSE(HudShown());
    };
    StepUntil([] { return Role()->Status != Status::CoolDown; }, kCoolDown + 1.f);
    StepSeconds(1.f);
    ASSERT_NO_FATAL_FAILURE(waits());

    const Json written = QuitAndRestartFromFile();
    const Json& saved = written["Island"]["MapGoods"][Key(kRoleCell)];
    EXPECT_EQ(saved["Status"], static_cast<int>(Status::Fetch));
    EXPECT_FALSE(saved.contains("Order"));
    // Restored from Fetch it cools down for a second, then waits again.
    ASSERT_NE(Role(), nullptr) << Errors();
    StepSeconds(1.5f);
    ASSERT_NO_FATAL_FAILURE(waits());
    Json again = Steady(SaveNow());
    Json& role = again["Island"]["MapGoods"][Key(kRoleCell)];
    EXPECT_GT(role["CoolD"].get<int64_t>(), saved["CoolD"].get<int64_t>()) << "its second after the load";
    role["CoolD"] = saved["CoolD"];
    EXPECT_EQ(again.dump(2), Steady(written).dump(2));

    // The task is finished, as the task dialog will do it: the role is served at once.
    OwnMapMajor::Ins().Quest.Finished.Put(OwnMapMajor::OpenReapTaskID, 2);
    EvIsland::Ins().OnNpcMadeOpen.Raise();
    Step();
    EXPECT_EQ(Role()->Status, Status::MadeWait);
    ASSERT_TRUE(Role()->DOrder);
    EXPECT_EQ(Role()->DOrder->Target, "EQ_A1");
    EXPECT_EQ(BadgeOf(Role()), Res().spBadgeYes);
    EXPECT_TRUE(HudShown());
    EXPECT_EQ(HudBadge(), Res().spBadgeYes);
    const Json open = QuitAndRestartFromFile();
    EXPECT_EQ(open["Island"]["MapGoods"][Key(kRoleCell)]["Status"], static_cast<int>(Status::MadeWait));
    StepSeconds(0.5f);
    EXPECT_EQ(Role()->Status, Status::MadeWait);
    EXPECT_EQ(BadgeOf(Role()), Res().spBadgeYes);
    EXPECT_TRUE(HudShown());
    EXPECT_EQ(Steady(SaveNow()).dump(2), Steady(open).dump(2));
    EXPECT_EQ(Errors(), "");
}

// Three NPC_B3 merged by a drag make NPC_B4: owned once, one store review a second later, and the
// NPC_B1 and NPC_B2 on the board turn into their replacements half a second later, immovable
// meanwhile. Quit within that half second, the file keeps the pieces and the restart builds their
// replacements, the review being gone with the quit.
struct MergeCase {
    const char* name;
    float beforeQuit; // after the merge and a drag of a piece
    bool converted;   // before the quit
    size_t reviews;
};

class NpcMergeRoadTest : public NpcRoadTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(NpcMergeRoadTest, MergingTheLastPiecesOwnsTheNpcAndConvertsItsPieces) {
    const MergeCase& c = GetParam();
    Engine::ScriptedHost* host = &Engine::ScriptedHost::Install();
    ASSERT_NO_FATAL_FAILURE(StartOnNpcFixture());
    ASSERT_EQ(Owned("NPC_B4"), 0);
    LookAt(Map().grids.At(Key(kLine[1]))->Position());
    ASSERT_NO_FATAL_FAILURE(DragByTouch(kLine[2], kLine[1]));
    ASSERT_EQ(CountOf("NPC_B3"), 0) << Errors();
    ASSERT_EQ(CountOf("NPC_B4"), 1);
    EXPECT_EQ(Owned("NPC_B4"), 1);
    for (Cell piece : {kPieceB1, kPieceB2}) {
        auto* unit = dynamic_cast<GsNpcUnit*>(At(piece));
        ASSERT_NE(unit, nullptr) << Key(piece);
        EXPECT_TRUE(unit->isNpcBuild);
        EXPECT_FALSE(unit->CanMove());
    }
    // Pending, a piece does not follow the finger: the drag pans the board instead.
    const Cell beside{7, 6};
    ASSERT_TRUE(IsFree(beside));
    ASSERT_NO_FATAL_FAILURE(DragByTouch(kPieceB2, beside));
    EXPECT_EQ(IdAt(kPieceB2), "NPC_B2");
    EXPECT_TRUE(IsFree(beside));
    StepSeconds(c.beforeQuit);
    EXPECT_EQ(IdAt(kPieceB1), c.converted ? "EP_A1" : "NPC_B1");
    EXPECT_EQ(IdAt(kPieceB2), c.converted ? "EP_A2" : "NPC_B2");
    EXPECT_EQ(host->CallsTo("AppReview").size(), c.reviews);

    const Json written = QuitAndRestartFromFile(&host);
    const Json& goods = written["Island"]["MapGoods"];
    EXPECT_EQ(goods[Key(kPieceB1)]["Id"], c.converted ? "EP_A1" : "NPC_B1");
    EXPECT_EQ(goods[Key(kPieceB2)]["Id"], c.converted ? "EP_A2" : "NPC_B2");
    StepSeconds(1.5f);
    EXPECT_EQ(IdAt(kPieceB1), "EP_A1") << "a piece of an owned NPC is built as its replacement";
    EXPECT_EQ(IdAt(kPieceB2), "EP_A2");
    EXPECT_EQ(CountOf("NPC_B4"), 1);
    EXPECT_EQ(Owned("NPC_B4"), 1);
    EXPECT_TRUE(host->CallsTo("AppReview").empty()) << "a restored NPC_B4 asks for no review";
    const Json again = Steady(SaveNow());
    Json expected = Steady(written);
    if (!c.converted) {
        Json& board = expected["Island"]["MapGoods"];
        board[Key(kPieceB1)]["Id"] = "EP_A1";
        board[Key(kPieceB2)]["Id"] = "EP_A2";
        // Saved in its first cool-down, which had passed by the load: it cools a second more, then
        // takes its order.
        const std::string role = Find("NPC_B4")->Coord();
        const Json& restored = again["Island"]["MapGoods"][role];
        EXPECT_EQ(board[role]["Status"], static_cast<int>(Status::CoolDown));
        EXPECT_EQ(restored["Status"], static_cast<int>(Status::MadeWait));
        EXPECT_EQ(restored["Order"], "EQ_A1");
        EXPECT_GT(restored["CoolD"].get<int64_t>(), board[role]["CoolD"].get<int64_t>());
        board[role] = restored;
    }
    EXPECT_EQ(again.dump(2), expected.dump(2));
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Quits, NpcMergeRoadTest,
                         ::testing::Values(MergeCase{"AfterTheConversion", 1.5f, true, 1},
                                           // The drag of a piece took a fifth of a second already.
                                           MergeCase{"WithTheConversionPending", 0.1f, false, 0}),
                         [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

} // namespace
} // namespace PlayThrough
