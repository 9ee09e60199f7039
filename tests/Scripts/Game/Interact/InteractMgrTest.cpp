// The pop-up queue on the headless board: one entry at a time in push order, the names saved with the
// board and re-created at the next start, entries that fail to start, and the level-2 gift.
#include "Support/BoardFixture.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Scenes/GameHud.h"
#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Runtime/View/Activity.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/Task/TaskCompleteDlg.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/GUI/LvlUpgradeDlg.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Interact/InteractMgr.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/NpcMade/GWoldNpcMade.h"
#include "Scripts/Moject/GsNpcRole.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

using namespace Tidewold;
using Engine::Log;

namespace {

struct QueueActivity : Kelvo::Activity {};
// A queued dialog of the test's own, on the standard frame.
struct ProbeDlg : UIActionDialog {};
// A dialog class the scene has no template for.
struct UnlistedDlg : UIActionDialog {};

// The name InteractMgr::GoodsLv2Entry() gives its entry, as the tests of a waiting gift check.
constexpr const char* kGift = "AAGoodsLv2_EP_A1";
constexpr int kTaskId = 10001;

// Tests push entries that note their name and frame in started, then step with Frame() and
// compare. Only Frame() advances the frame number; StepSeconds moves the game on without it, so
// tests that compare frame numbers use Frame() or Frames().
class InteractMgrTest : public TestSupport::BoardFixture {
public:
    // Both pointers belong to the current scene and are set again by each Load, so a copy taken
    // earlier must not be used after it.
    InteractMgr* queue = nullptr;
    GWoldNpcMade* made = nullptr;
    // Which entry started in which frame of Frame().
    std::vector<std::pair<std::string, int>> started;
    int frame = 0;

    void SetUp() override {
        BoardFixture::SetUp();
        // Registered before Load, which instantiates the template by this name.
        Engine::Templates::Register("TestProbeDlg", [](Engine::SceneObject& o) {
            Content::Framework::BuildDialogFrame(o);
            o.AddComponent<ProbeDlg>();
        });
        Load();
    }

    // Adds one routine task to the small design, so that AAQuestComplete_10001 names a task that
    // exists while AAQuestComplete_77777 does not.
    static DesignTables Design() {
        DesignTables t = SmallDesign();
        DTaskItem task;
        task.id = kTaskId;
        task.mold = DTaskMold::Routine;
        task.type = DTaskType::Merge31;
        task.title = "task10001";
        t.XlsQuest.routine.push_back(task);
        return t;
    }

    // The board scene with the queue, the order dispatcher and the game's dialogs (and the probe's),
    // built from the save in the data directory.
    void Load() {
        LoadBoardScene(Design());
        auto* game = Engine::SceneObject::Create("Game");
        queue = game->AddComponent<InteractMgr>();
        made = game->AddComponent<GWoldNpcMade>();
        auto* act = Engine::SceneObject::Create("Act")->AddComponent<QueueActivity>();
        Content::Scenes::BuildGameHud(nullptr, act);
        {
            // A template, like the scene's own: made inactive, never woken.
            Engine::BuildScope scope;
            Engine::SceneObject* probe = Engine::Instantiate("TestProbeDlg", nullptr);
            probe->SetActive(false);
            // GetDlg looks dialogs up by type, so this entry is what lets it find ProbeDlg.
            // UnlistedDlg gets none on purpose.
            Kelvo::UIDlgMgr::Ins->dicByType.Put(std::type_index(typeid(ProbeDlg)), probe);
        }
        // The board is built only after the queue and the order dispatcher exist, so that NPCs
        // restored from the save can register with the dispatcher.
        map->Build();
        Step();
        // Drops what started while loading. The frame number is not reset and runs on through a
        // second Load.
        started.clear();
    }

    // The same on a new save.
    void Fresh() {
        WriteSave(Json::object());
        Load();
    }

    void Frame() {
        // Raised before the step, so an entry started by the first call is recorded with frame 1.
        ++frame;
        Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    InteractPtr Action(const std::string& name) {
        // The last argument is autoComplete: with true the entry is over as soon as its callback
        // has run, and the queue can go on in the next frame.
        return std::make_shared<Interact>(
            name, [this](const InteractPtr& e) { started.emplace_back(e->name, frame); }, true);
    }
    InteractPtr Dialog(const std::string& name) {
        return std::make_shared<Interact>(
            name,
            [this](const InteractPtr& e) {
                started.emplace_back(e->name, frame);
                // GetDlg ties the entry to the dialog, whose closing then completes it. All these
                // entries share the one cached ProbeDlg.
                if (ProbeDlg* dlg = queue->GetDlg<ProbeDlg>(e)) dlg->Show();
            },
            false);
    }
    static ProbeDlg* Probe() { return Kelvo::UIDlgMgr::GetDlg<ProbeDlg>(); }

    // Holds waiting entries only; the one that has started is in m_Current and no longer in
    // actions.
    std::vector<std::string> Pending() const {
        std::vector<std::string> names;
        for (const InteractPtr& e : queue->actions)
            names.push_back(e->name);
        return names;
    }
    // Returns a reference into the current save data, so tests can assign to it. Call it again
    // after OwnMapMajor::Load instead of keeping the reference.
    static std::vector<std::string>& Saved() { return OwnMapMajor::Ins().Island.Interactions; }

    Goods* Put(const std::string& id, int x, int y) {
        return GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, *ResFunc::Ins().GoodsById(id), Key(x, y));
    }
    // Every open cell but the listed ones gets an item.
    void FillBoardBut(const std::vector<std::string>& keep) {
        // The keys are copied first because each build takes a cell out of map->empties, which
        // must not change while it is being walked.
        std::vector<std::string> free;
        for (const auto& entry : map->empties)
            if (std::find(keep.begin(), keep.end(), entry.first) == keep.end()) free.push_back(entry.first);
        for (const std::string& key : free)
            GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, *ResFunc::Ins().GoodsById("PRODUCT_A1"), key);
    }
    std::string IdAt(int x, int y) const {
        // A missing key and an emptied reference both give an empty string, so comparing with ""
        // asks whether the cell has no item.
        const Engine::Ref<Goods>* at = map->items.Find(Key(x, y));
        return at && *at ? (*at)->Data().id : std::string();
    }
    int CountOf(const std::string& id) const {
        int n = 0;
        for (const auto& entry : map->items)
            if (entry.second && entry.second->Data().id == id) ++n;
        return n;
    }
};

TEST_F(InteractMgrTest, TwoDialogsInOneFrameTheSecondStartsTheFrameAfterTheFirstHasClosed) {
    queue->Push(Dialog("A"));
    queue->Push(Dialog("B"));
    Frame();
    ASSERT_EQ(started, (decltype(started){{"A", 1}}));
    // Keeps the first entry alive, so its isComplete can still be read after the queue has moved
    // on to B.
    InteractPtr first = queue->m_Current;
    Frames(120);
    EXPECT_EQ(started.size(), 1u) << "nothing starts while a dialog shows";

    Probe()->Dismiss();
    int closedAt = 0;
    // Dismiss only begins the closing, so the loop steps until the entry is complete. Frame 121 is
    // reached by now, and the cap of 200 leaves at most 79 frames before the check on closedAt
    // fails.
    while (!first->isComplete && frame < 200) {
        Frame();
        if (first->isComplete)
            closedAt = frame;
        else
            EXPECT_EQ(started.size(), 1u) << "nor while it closes";
    }
    ASSERT_GT(closedAt, 0);
    Frame();
    ASSERT_EQ(started.size(), 2u);
    // If A completes in frame 130, B must start in 131, neither in the same frame nor later.
    EXPECT_EQ(started[1], std::make_pair(std::string("B"), closedAt + 1));
    // The cached dialog now belongs to the second entry: its dismissal completes that one.
    EXPECT_EQ(Probe()->emAction, queue->m_Current);
    EXPECT_TRUE(Probe()->IsShowing());
}

TEST_F(InteractMgrTest, AnActionIsOverAtOnceAndTheSameNameRunsTwice) {
    queue->Push(Action("X"));
    queue->Push(Action("X"));
    queue->Push(Dialog("D"));
    Frames(4);
    // Each action takes one frame, and equal names are not folded into one. The fourth frame has
    // nothing left to start.
    EXPECT_EQ(started, (decltype(started){{"X", 1}, {"X", 2}, {"D", 3}}));
}

TEST_F(InteractMgrTest, ADelayedEntryWaitsItsTimeAndALaterDueEntryGoesFirst) {
    const int64_t pushed = Engine::Clock::UnixMillis();
    InteractPtr late = Action("late");
    // 2.0009 s is 2000.9 ms, and the fraction is cut off, not rounded up to 2001. The exact
    // comparison relies on the clock standing still between the two reads.
    late->Delay(2.0009f);
    EXPECT_EQ(late->invokeTime, pushed + 2000) << "whole milliseconds";
    queue->Push(late);
    queue->Push(Action("now"));
    Frame();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "now");
    // Both bounds allow 17 ms. Counting from the push, the frame that starts the entry may begin
    // no earlier than 1983 ms, and a frame that does not start it must end before 2017 ms.
    while (started.size() < 2 && frame < 300) {
        const int64_t before = Engine::Clock::UnixMillis();
        Frame();
        if (started.size() == 2)
            EXPECT_GE(before, pushed + 2000 - 17);
        else
            EXPECT_LT(Engine::Clock::UnixMillis(), pushed + 2000 + 17);
    }
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].first, "late");
}

// What the save keeps of the queue, at the last level that saves names and the first that does not.
TEST_F(InteractMgrTest, SavedNamesArePendingOnesThenAShowingCurrentDialog) {
    // setUp brings a fresh queue into the state to be saved. atLevel6 is what the file must then
    // hold at level 6; at level 7 the list must be empty.
    struct Row {
        const char* what;
        std::function<void(InteractMgrTest&)> setUp;
        std::vector<std::string> atLevel6;
    };
    const std::vector<Row> rows = {
        {"pending only",
         [](InteractMgrTest& t) {
             t.queue->Push(t.Dialog("AALvlUpgrade_3"));
             t.queue->Push(t.Dialog("AppReview"));
         },
         {"AALvlUpgrade_3", "AppReview"}},
        {"a showing current dialog goes last",
         [](InteractMgrTest& t) {
             // The first dialog starts in the one frame and leaves the pending list, so its name
             // is written behind the two still waiting.
             t.queue->Push(t.Dialog("AALvlUpgrade_3"));
             t.queue->Push(t.Dialog("AALvlUpgrade_4"));
             t.queue->Push(t.Dialog("AAQuestComplete_10001"));
             t.Frame();
         },
         {"AALvlUpgrade_4", "AAQuestComplete_10001", "AALvlUpgrade_3"}},
        {"a closing current dialog is left out",
         [](InteractMgrTest& t) {
             t.queue->Push(t.Dialog("AALvlUpgrade_3"));
             t.queue->Push(t.Dialog("AALvlUpgrade_4"));
             t.Frame();
             // The dialog shows for 30 frames before it is dismissed, and the single frame after
             // that leaves it closing when the save is made.
             t.Frames(30);
             Probe()->Dismiss();
             t.Frame();
         },
         {"AALvlUpgrade_4"}},
        {"a current action is left out",
         [](InteractMgrTest& t) {
             t.queue->Push(t.Action(kGift));
             t.queue->Push(t.Dialog("AALvlUpgrade_3"));
             t.Frame();
         },
         {"AALvlUpgrade_3"}},
    };
    for (const Row& row : rows) {
        for (int level : {6, 7}) {
            SCOPED_TRACE(std::string(row.what) + " at level " + std::to_string(level));
            // Every row and level gets its own new save and scene, so no entry or dialog is
            // carried over from the last one.
            Fresh();
            row.setUp(*this);
            OwnMapMajor::Ins().Profile.Level = level;
            // A leftover name that the save must overwrite, even at level 7, where an empty list
            // has to replace it.
            Saved() = {"stale"};
            // Through the save: the board's hook writes the names, and they are in the file.
            OwnMapMajor::Ins().Save();
            // Reads the file back over the data in memory, so the comparison sees what was written
            // and not what the hook left behind.
            OwnMapMajor::Load();
            EXPECT_EQ(Saved(), level == 6 ? row.atLevel6 : std::vector<std::string>{});
        }
    }
}

TEST_F(InteractMgrTest, SavedNamesComeBackInOrderAndUnknownOnesAreDropped) {
    Saved() = {"AALvlUpgrade_4",
               "AALvlUpgrade_x",
               "AALvlUpgrade",
               "AALvlUpgrade_99",
               "AAQuestUnlock_3",
               "AppReview",
               "新手2",
               "AAFoo",
               "AAGoodsLv2_x",
               "AAQuestComplete_10001",
               "AAQuestComplete_77777",
               "AALvlUpgrade_2"};
    // Cleared so that the checks below see only what Restore logs.
    Log::ClearCaptured();
    queue->Restore();
    // Four of the twelve names survive. AAGoodsLv2_x comes back under the standard gift name, so
    // its ending is not kept.
    ASSERT_EQ(Pending(),
              (std::vector<std::string>{"AALvlUpgrade_4", kGift, "AAQuestComplete_10001", "AALvlUpgrade_2"}));
    EXPECT_FALSE(queue->actions[0]->autoComplete);
    EXPECT_TRUE(queue->actions[1]->autoComplete);
    EXPECT_FALSE(queue->actions[2]->autoComplete);
    // A known name with a missing, malformed or unknown number is logged as an error, while the
    // names in the next loop are dropped without a word. The colon keeps "AALvlUpgrade:" from
    // matching the longer names.
    for (const char* dropped :
         {"AALvlUpgrade_x:", "AALvlUpgrade:", "AALvlUpgrade_99:", "AAQuestComplete_77777:"})
        EXPECT_TRUE(Log::CapturedError(std::string("ParseOne ") + dropped)) << dropped;
    for (const char* quiet : {"AAQuestUnlock_3", "AppReview", "新手2", "AAFoo"})
        EXPECT_FALSE(Log::CapturedContains(quiet)) << quiet;

    // Each dialog shows what its name says.
    Frame();
    LvlUpgradeDlg* lvl = Kelvo::UIDlgMgr::GetDlg<LvlUpgradeDlg>();
    ASSERT_NE(lvl, nullptr);
    EXPECT_TRUE(lvl->IsShowing());
    EXPECT_EQ(lvl->Level(), 4);
    lvl->Dismiss();
    // One second covers the closing of the level dialog, the gift, which is over at once, and the
    // start of the task dialog behind it.
    StepSeconds(1);
    TaskCompleteDlg* task = Kelvo::UIDlgMgr::GetDlg<TaskCompleteDlg>();
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(task->IsShowing()) << "after the gift";
    ASSERT_NE(task->Task(), nullptr);
    EXPECT_EQ(task->Task()->id, kTaskId);
}

TEST_F(InteractMgrTest, AnEntryThatFailsToStartLetsTheNextOneStartTheNextFrame) {
    // Both failing entries have autoComplete false, so they would stay current for good if the
    // queue did not end them itself. Thrower uses up frame 1 without a record, Unlisted gets no
    // dialog in frame 2, and "next" follows in frame 3.
    queue->Push(std::make_shared<Interact>(
        "Thrower", [](const InteractPtr&) { throw std::runtime_error("boom"); }, false));
    queue->Push(std::make_shared<Interact>(
        "Unlisted",
        [this](const InteractPtr& e) {
            started.emplace_back(e->name, frame);
            EXPECT_EQ(queue->GetDlg<UnlistedDlg>(e), nullptr);
        },
        false));
    queue->Push(Action("next"));
    Frames(3);
    EXPECT_EQ(started, (decltype(started){{"Unlisted", 2}, {"next", 3}}));
    EXPECT_TRUE(Log::CapturedError("Interact Thrower"));
    EXPECT_TRUE(Log::CapturedError("InteractMgr Unlisted"));
}

TEST_F(InteractMgrTest, OrderMakersRegisterOnceInOrderAndGoneOnesAreLeftOut) {
    GsNpcRole* first = dynamic_cast<GsNpcRole*>(Put("NPC_A1", 4, 1));
    GsNpcRole* second = dynamic_cast<GsNpcRole*>(Put("NPC_A1", 4, 3));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Building the role has already registered it, so this second announcement must leave the list
    // at two.
    made->OnNpcBuild(first, Goods::GenBy::Map);
    ASSERT_EQ(made->npcRoles.size(), 2u);
    EXPECT_EQ(made->npcRoles[0].Get(), first);
    EXPECT_EQ(made->FirstRole(), first);

    GWoldGameAR::MojTileRemove(first);
    first->DeSpawn();
    // The removed role was first in the list, so FirstRole has to pass over it to reach the
    // second.
    EXPECT_EQ(made->FirstRole(), second);

    // Restored from the save, the role registers again in the new scene.
    OwnMapMajor::Ins().Save();
    // Replaces the scene, so first and second are not used from here on. Only the role still on
    // the board at the save comes back, and made now points to the new dispatcher.
    Load();
    ASSERT_EQ(made->npcRoles.size(), 1u);
    EXPECT_EQ(made->FirstRole()->Coord(), Key(4, 3));
}

TEST_F(InteractMgrTest, TheGiftFliesFromTheNpcToAFreeCellBesideIt) {
    Put("NPC_A1", 4, 1);
    // Asked before the gift is pushed, because the answer depends on which cells are free at that
    // moment.
    const std::string cell = GMapGrid::GridMakeGet(Key(4, 1));
    ASSERT_TRUE(map->empties.Contains(cell));
    int lack = 0;
    EvIsland::Ins().OnLackOfTile.Add([&] { ++lack; });
    queue->Push(InteractMgr::GoodsLv2Entry());
    Frame();
    const Engine::Ref<Goods>* gift = map->items.Find(cell);
    ASSERT_TRUE(gift && *gift);
    EXPECT_EQ((*gift)->Data().id, "EP_A1");
    EXPECT_EQ((*gift)->Origin(), Goods::GenBy::NpcMade);
    EXPECT_EQ(IdAt(4, 1), "NPC_A1");
    EXPECT_TRUE(queue->actions.empty());
    EXPECT_EQ(lack, 0);
}

// Without a free cell or without an NPC nothing is built; the gift is queued again 10 s on.
TEST_F(InteractMgrTest, AGiftWithNowhereToGoWaitsAndArrivesOnceACellIsFree) {
    // lack is how often OnLackOfTile must fire: once on a full board, not at all when there is no
    // NPC to throw from.
    struct Row {
        const char* what;
        bool npc;
        bool full;
        int lack;
    };
    for (const Row& row : {Row{"full board", true, true, 1}, Row{"no NPC", false, false, 0}}) {
        SCOPED_TRACE(row.what);
        Fresh();
        // The NPC goes down before the filling, which would otherwise take its cell.
        if (row.npc) Put("NPC_A1", 4, 1);
        if (row.full) FillBoardBut({});
        const size_t itemsBefore = map->items.Size();
        int lack = 0;
        EvIsland::Ins().OnLackOfTile.Add([&] { ++lack; });
        Log::ClearCaptured();
        queue->Push(InteractMgr::GoodsLv2Entry());
        // The clock is read on both sides of the frame because the exact moment of the retry is
        // not known. With 5000 before and 5016 after, invokeTime must lie from 15000 to 15016.
        const int64_t before = Engine::Clock::UnixMillis();
        Frame();
        const int64_t after = Engine::Clock::UnixMillis();
        EXPECT_EQ(map->items.Size(), itemsBefore);
        EXPECT_EQ(lack, row.lack);
        EXPECT_EQ(Log::CapturedCount("the gift comes later"), 1u);
        ASSERT_EQ(Pending(), std::vector<std::string>{kGift});
        EXPECT_GE(queue->actions[0]->invokeTime, before + 10000);
        EXPECT_LE(queue->actions[0]->invokeTime, after + 10000);
        if (row.npc) {
            EXPECT_EQ(IdAt(4, 1), "NPC_A1");
            // The failed try must not harm the NPC, on the board or in the save, and the waiting
            // gift has to be written with it.
            OwnMapMajor::Ins().Save();
            EXPECT_EQ(OwnMapMajor::Ins().Island.MapGoods.At(Key(4, 1)).at("Id"), "NPC_A1");
            EXPECT_EQ(Saved(), std::vector<std::string>{kGift}) << "a waiting gift is saved";
        }
    }

    // Full board, then a cell frees up: the next try throws the gift there.
    Fresh();
    Put("NPC_A1", 4, 1);
    FillBoardBut({});
    queue->Push(InteractMgr::GoodsLv2Entry());
    Frame();
    // The board is full, so this cell beside the NPC surely holds an item. Once that is removed it
    // is the only free cell, and the gift can go nowhere else.
    Goods* blocker = map->items.Find(Key(3, 1))->Get();
    GWoldGameAR::MojTileRemove(blocker);
    blocker->DeSpawn();
    // Freeing the cell does not bring the retry forward: after 9.5 s the cell is still empty, and
    // 0.6 s more passes the 10 s mark.
    StepSeconds(9.5f);
    EXPECT_EQ(IdAt(3, 1), "");
    StepSeconds(0.6f);
    EXPECT_EQ(IdAt(3, 1), "EP_A1");
    EXPECT_EQ(IdAt(4, 1), "NPC_A1");
    EXPECT_TRUE(queue->actions.empty());
}

} // namespace
