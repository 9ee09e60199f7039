/*
 * Checks how quest tasks are found by id, how repeated ids are settled and how a daily task is
 * swapped to suit the player's level. Tasks are put into the lists first and Init is called after
 * that, since the lookups read what Init gathered from them.
 */
#include "Design/DataXls/XlsQuest.h"
#include "Support/EngineTest.h"

#include "Engine/Core/Log.h"

using namespace Tidewold;

namespace {

DTaskItem Task(int id, DTaskMold mold, std::string item = "") {
    DTaskItem t;
    t.id = id;
    t.mold = mold;
    t.item = std::move(item);
    return t;
}

class XlsQuestTest : public TestSupport::EngineTest {};

TEST_F(XlsQuestTest, TaskByIdSearchesRoutineFirstAndLogsMisses) {
    XlsQuest quest;
    quest.routine = {Task(7, DTaskMold::Routine)};
    // Id 7 stands in both lists on purpose, to show that the routine task wins. The task inside
    // the order group shows that nested lists are searched too.
    quest.daily = {Task(7, DTaskMold::Daily), Task(8, DTaskMold::Daily)};
    DTaskOrder group;
    group.items = {Task(9, DTaskMold::RdmInOrder)};
    quest.orders = {group};
    quest.Init();

    EXPECT_EQ(quest.TaskById(7)->mold, DTaskMold::Routine);
    EXPECT_EQ(quest.TaskById(8)->mold, DTaskMold::Daily);
    EXPECT_EQ(quest.TaskById(9)->mold, DTaskMold::RdmInOrder);
    EXPECT_EQ(quest.TaskById(404), nullptr);
    EXPECT_TRUE(Engine::Log::CapturedError("GetTaskById null 404"));
}

TEST_F(XlsQuestTest, InitInsertsOrReplacesById) {
    XlsQuest quest;
    DTaskItem first = Task(5, DTaskMold::Routine);
    first.title = "first";
    DTaskItem second = Task(5, DTaskMold::Routine);
    second.title = "second";
    quest.routine = {first, second};
    quest.unlocks = {{5, "EP_A1", ""}, {5, "", "Fog2_1"}};
    quest.Init();
    // The second Init must leave one entry for id 5, not two. Both the tasks and the unlock rows
    // keep the last row of an id.
    quest.Init();
    EXPECT_EQ(quest.OriginTaskRoutine.Size(), 1u);
    EXPECT_EQ(quest.TaskById(5)->title, "second");
    EXPECT_EQ(quest.OriginTaskUnlocks.At(5)->fog, "Fog2_1");
}

TEST_F(XlsQuestTest, DailyFixSwapsTheFirstMatchingTaskForTheLevel) {
    XlsQuest quest;
    quest.daily = {Task(1, DTaskMold::Daily, "EP_A2"), Task(2, DTaskMold::Daily, "EP_A2")};
    quest.Init();

    // The calls build on one another: each starts from the items the last one left.
    quest.DailyFix(13);
    // Found through the lookup, which shows that the swap reaches the indexed task and not a copy.
    EXPECT_EQ(quest.TaskById(1)->item, "EP_A3");
    EXPECT_EQ(quest.daily[1].item, "EP_A2");
    quest.DailyFix(20); // the first EP_A2 left is the second task
    EXPECT_EQ(quest.daily[1].item, "EP_A3");

    // Level 12 swaps the other way, and again just the first match changes: the first task goes
    // back to EP_A2 while the second keeps EP_A3.
    quest.DailyFix(12);
    EXPECT_EQ(quest.daily[0].item, "EP_A2");
    EXPECT_EQ(quest.daily[1].item, "EP_A3");

    XlsQuest settled;
    settled.daily = {Task(3, DTaskMold::Daily, "EP_A3")};
    // With no EP_A2 left to swap, the list stays as it is.
    settled.DailyFix(20);
    EXPECT_EQ(settled.daily[0].item, "EP_A3");
}

} // namespace
