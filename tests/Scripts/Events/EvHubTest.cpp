/*
 * Pins down how the event hubs behave when handlers are attached, removed, raised and reset.
 * Handlers write to a trace or fail the test, so both the order of calls and an unwanted call
 * become visible. The hubs are shared by the whole process, so the fixture resets them before each
 * test, and each test fetches its event after that.
 */
#include "Scripts/Events/EvActive.h"
#include "Scripts/Events/EvData.h"
#include "Scripts/Events/EvGuide.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Events/EvQuest.h"
#include "Support/EngineTest.h"

#include "Engine/Core/Log.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Tidewold;

namespace {

// Stands for an object attached with a member function. The trace is borrowed and shared between
// listeners, so it must outlive them.
struct Listener {
    std::vector<std::string>* trace = nullptr;
    std::string name;
    void OnUp(Goods*) { trace->push_back(name); }
};

class EvHubTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EvProfile::Reset();
        EvMoject::Reset();
        EvGuide::Reset();
        EvIsland::Reset();
        EvQuest::Reset();
        EvActive::Reset();
        EvData::Reset();
    }
};

TEST_F(EvHubTest, HandlersRunInAttachOrderAndPairsCountPerAttach) {
    auto& up = EvMoject::Ins().OnTapUp;
    EXPECT_FALSE(up);
    up.Raise(nullptr); // nobody listens: nothing happens

    std::vector<std::string> trace;
    Listener a{&trace, "a"}, b{&trace, "b"};
    up.Add(&a, &Listener::OnUp);
    up.Add(&b, &Listener::OnUp);
    up.Add(&a, &Listener::OnUp); // the same pair again runs twice
    up.Raise(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "a"}));

    trace.clear();
    // Taking the last match from a, b, a leaves a, b. Taking the first would leave b, a, which the
    // trace below would show.
    up.Remove(&a, &Listener::OnUp); // the last matching pair goes
    Listener stranger{&trace, "x"};
    up.Remove(&stranger, &Listener::OnUp); // no match: nothing changes
    up.Raise(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EvHubTest, RaiseRunsTheListAsItWasWhenItStarted) {
    auto& ev = EvQuest::Ins().OnProgress;
    std::vector<std::string> trace;
    // Declared before the first handler, which captures it by reference, and filled only when the
    // second one is attached.
    Engine::EventToken later;
    ev.Add([&](const DTaskItem*) {
        trace.push_back("first");
        // Removed while the raise is under way, yet it still runs this time; the handler added
        // next to it waits for the following raise.
        ev.Remove(later);
        ev.Add([&](const DTaskItem*) { trace.push_back("added"); });
    });
    later = ev.Add([&](const DTaskItem*) { trace.push_back("later"); });

    ev.Raise(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "later"}));
    trace.clear();
    ev.Raise(nullptr); // the first handler adds one more each time
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "added"}));
}

// The raise does not catch the exception, so handlers attached after the throwing one are skipped.
TEST_F(EvHubTest, AThrowingHandlerStopsTheRaiseAndReachesTheRaiser) {
    auto& ev = EvProfile::Ins().OnLackOf;
    bool afterRan = false;
    ev.Add([](DReward::Type, int) { throw std::runtime_error("boom"); });
    ev.Add([&](DReward::Type, int) { afterRan = true; });
    EXPECT_THROW(ev.Raise(DReward::Type::Gem, 5), std::runtime_error);
    EXPECT_FALSE(afterRan);
}

TEST_F(EvHubTest, ResetLeavesOnlyTheIslandLogHandler) {
    auto oldToken = EvIsland::Ins().OnFogUnlock.Add([](GMapIsland*) { FAIL() << "a handler of the old hub ran"; });
    EvMoject::Ins().OnTapDown.Add([](Goods*) { FAIL() << "a handler of the old hub ran"; });

    EvIsland::Reset();
    EvMoject::Reset();
    // The one handler left is the hub's own, which writes the log line checked at the end.
    EXPECT_EQ(EvIsland::Ins().OnFogUnlock.Count(), 1u);
    EXPECT_FALSE(EvMoject::Ins().OnTapDown);

    EvIsland::Ins().OnFogUnlock.Remove(oldToken); // a token of the old hub finds nothing
    EXPECT_EQ(EvIsland::Ins().OnFogUnlock.Count(), 1u);
    // A null island is accepted: the log handler still writes its line.
    EvIsland::Ins().OnFogUnlock.Raise(nullptr);
    EvMoject::Ins().OnTapDown.Raise(nullptr);
    EXPECT_TRUE(Engine::Log::CapturedContains("Island Unlock "));
}

} // namespace
