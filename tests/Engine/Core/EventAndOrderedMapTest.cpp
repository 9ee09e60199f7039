/*
 * Checks the engine's event type and its insertion-ordered map. The event tests add handlers as
 * plain functions, as object and method pairs or with an owner, then raise the event and compare
 * what was written down. Most of them turn on one rule: a raise works through the handlers present
 * when it began, whatever those handlers add, remove or destroy meanwhile. The map test needs no
 * engine.
 */
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/SceneObject.h"
#include "Support/EngineTest.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Listener : Behaviour {
    std::vector<int>* Out = nullptr;
    int Id = 0;
    // The result tells both listener and value: Id 1 with value 5 gives 105, while a plain handler
    // writes just 5.
    void OnValue(int v) { Out->push_back(Id * 100 + v); }
};

class EventTest : public TestSupport::EngineTest {};

TEST_F(EventTest, OrderTokensAndMemberPairs) {
    Event<int> ev;
    std::vector<int> out;
    ev.Raise(1); // no handler: nothing happens
    EXPECT_FALSE(ev);

    auto* a = SceneObject::Create("a")->AddComponent<Listener>();
    a->Out = &out;
    a->Id = 1;
    EventToken t = ev.Add([&](int v) { out.push_back(v); });
    ev.Add(a, &Listener::OnValue);
    ev.Add(a, &Listener::OnValue); // the same pair twice runs twice
    EXPECT_TRUE(ev);
    ev.Raise(5);
    EXPECT_EQ(out, (std::vector<int>{5, 105, 105}));

    out.clear();
    ev.Remove(a, &Listener::OnValue); // removes the last matching pair only
    ev.Remove(t);
    ev.Remove(t); // twice is harmless
    // One of the two equal pairs is left after the removals, hence a single 107.
    ev.Raise(7);
    EXPECT_EQ(out, (std::vector<int>{107}));
}

TEST_F(EventTest, RaiseWorksOnASnapshotAndSkipsGoneOwners) {
    Event<> ev;
    std::vector<std::string> out;
    // Declared ahead and captured by reference, because the first handler needs a token that
    // exists only after the second has been added.
    EventToken later;
    ev.Add([&] {
        out.push_back("first");
        ev.Remove(later);                            // removed during the raise: skipped
        ev.Add([&] { out.push_back("added"); });     // added during the raise: next raise only
    });
    later = ev.Add([&] { out.push_back("later"); });
    auto* gone = SceneObject::Create("gone");
    ev.Add(gone, [&] { out.push_back("gone"); });
    DestroyImmediate(gone);
    ev.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"first"}));
}

TEST_F(EventTest, RunSnapshotPolicyStillRunsHandlersRemovedDuringTheRaise) {
    Event<> ev(EventRemoval::RunSnapshot);
    std::vector<std::string> out;
    EventToken later;
    ev.Add([&] {
        out.push_back("first");
        ev.Remove(later);
    });
    later = ev.Add([&] { out.push_back("later"); });
    ev.Raise();
    // The second raise takes a new snapshot, in which the removed handler is no longer present, so
    // it adds only "first".
    ev.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "later", "first"}));
}

// A click handler that destroys its own button at once takes the event with it mid-raise.
TEST_F(EventTest, AHandlerMayDestroyTheEventItIsRaisedFrom) {
    struct Holder {
        Event<> OnClick;
    };
    auto* holder = new Holder;
    int later = 0, removed = 0;
    EventToken gone;
    holder->OnClick.Add([&] {
        holder->OnClick.Remove(gone);
        // Frees the event while its Raise is still running. The handler touches nothing of the
        // holder afterwards, and the test must not delete it again.
        delete holder;
    });
    holder->OnClick.Add([&] { ++later; });
    gone = holder->OnClick.Add([&] { ++removed; });
    holder->OnClick.Raise();
    EXPECT_EQ(later, 1) << "the snapshot runs on";
    // Its removal came before the event was destroyed and still counts, even though the snapshot
    // outlives the event.
    EXPECT_EQ(removed, 0);
}

TEST_F(EventTest, ExceptionStopsTheRestAndReachesTheRaiser) {
    Event<> ev;
    int after = 0;
    ev.Add([] { throw std::runtime_error("handler failed"); });
    ev.Add([&] { ++after; });
    // The event does not catch: the exception leaves Raise, and the handler added after the
    // failing one is not reached.
    EXPECT_THROW(ev.Raise(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(OrderedMapTest, InsertionOrderReplaceAndReAdd) {
    OrderedMap<std::string, int> m;
    m.Put("b", 1);
    m.Put("a", 2);
    m.Put("c", 3);
    m.Put("b", 10); // keeps its place
    EXPECT_EQ(m.Keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(m.At("b"), 10);
    EXPECT_TRUE(m.Erase("b"));
    EXPECT_FALSE(m.Erase("b"));
    m["b"] = 4; // re-added after removal: at the end
    EXPECT_EQ(m.Keys(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(m.IndexOf("c"), 1);
    EXPECT_EQ(m.Find("zz"), nullptr);
    EXPECT_THROW(m.At("zz"), std::out_of_range);
    // Unlike Put, Insert leaves an existing key's value alone and reports false.
    EXPECT_FALSE(m.Insert("a", 9));
    EXPECT_EQ(m.At("a"), 2);
}

} // namespace
