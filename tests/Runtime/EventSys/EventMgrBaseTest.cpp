/*
 * Exercises a static table that maps a key to callbacks of one exact argument list: adding,
 * removing, broadcasting and the errors for wrong types or missing keys. The table outlives a
 * single test, so the fixtures clear it around their tests. Most cases need no engine; the last
 * one uses a scene to see what happens to callbacks whose component was destroyed.
 */
#include "Runtime/EventSys/EventMgrBase.h"

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/SceneObject.h"
#include "Support/EngineTest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Kelvo;

namespace {

// The value 3 is shared with a plain integer key used below, which shows that the two kinds of key
// stay apart.
enum class Ev { Start = 3 };

class EventMgrBaseTest : public ::testing::Test {
protected:
    void SetUp() override { EventMgrBase::Clear(); }
    void TearDown() override { EventMgrBase::Clear(); }

    // Returns the message of a std::runtime_error, or an empty text if nothing was thrown. Any
    // other kind of exception passes through and fails the test.
    template <typename F> static std::string ErrorOf(F f) {
        try {
            f();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
};

// A free function can't capture a local variable, so the calls are recorded in a global that the
// test has to clear first.
std::vector<std::string> g_Calls;
void FreeHandler(int v) {
    g_Calls.push_back("free " + std::to_string(v));
}

TEST_F(EventMgrBaseTest, AddingAnotherCallbackTypeFailsAndKeepsTheFirst) {
    std::vector<int> got;
    EventMgrBase::AddListener<int>("K", [&](int v) { got.push_back(v); });
    std::string err = ErrorOf([] { EventMgrBase::AddListener("K", [] {}); });
    EXPECT_NE(err.find("尝试为事件K添加不同类型的委托，当前事件所对应的委托是"), std::string::npos) << err;
    EXPECT_NE(err.find("Kelvo::EventCallback<int>"), std::string::npos) << err;
    EXPECT_NE(err.find("要添加的委托类型为Kelvo::EventCallback<>"), std::string::npos) << err;
    // The rejected callback must leave the entry usable: the first handler still receives 7.
    EventMgrBase::Broadcast<int>("K", 7);
    EXPECT_EQ(got, std::vector<int>{7});
}

TEST_F(EventMgrBaseTest, BroadcastRunsHandlersInOrderAndRefusesOtherArguments) {
    g_Calls.clear();
    EventMgrBase::AddListener<int>(Ev::Start, &FreeHandler);
    EventMgrBase::AddListener<int>(Ev::Start,
                                   [](int v) { g_Calls.push_back("lambda " + std::to_string(v)); });
    EventMgrBase::Broadcast<int>(Ev::Start, 5);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"free 5", "lambda 5"}));

    EXPECT_EQ(ErrorOf([] { EventMgrBase::Broadcast(Ev::Start); }),
              "广播事件错误：事件3对应委托具有不同的类型");
    // Arguments are not converted: a long is refused although it would fit the int handler.
    EXPECT_NE(ErrorOf([] { EventMgrBase::Broadcast<long>(Ev::Start, 5L); }), "");
    // An enumeration key is not the same key as its number.
    EXPECT_NO_THROW(EventMgrBase::Broadcast(3));
}

TEST_F(EventMgrBaseTest, RemovingTheLastHandlerDeletesTheKey) {
    int n = 0;
    // The callback is kept in a variable because removal has to be given the same callback that
    // was added.
    EventCallback<std::string, int> cb = [&](std::string, int) { ++n; };
    EventMgrBase::AddListener<std::string, int>("K", cb);
    EventMgrBase::RemoveListener<std::string, int>("K", cb);
    EXPECT_FALSE(EventMgrBase::Contains("K"));
    EXPECT_EQ(ErrorOf([&] { EventMgrBase::RemoveListener<std::string, int>("K", cb); }),
              "移除监听错误：没有事件码K");
    // Broadcasting to a missing key is silent, whereas removing from it is an error. The extra
    // parentheses keep the macro from splitting the template arguments at their comma.
    EXPECT_NO_THROW((EventMgrBase::Broadcast<std::string, int>("K", "x", 1)));
    EXPECT_EQ(n, 0);
}

TEST_F(EventMgrBaseTest, RemovalChecksTheTypeAndIgnoresACallbackNeverAdded) {
    int a = 0;
    EventCallback<int> added = [&](int) { ++a; };
    EventMgrBase::AddListener<int>("K", added);
    EventMgrBase::RemoveListener<int>("K", [](int) {}); // same type, never added: nothing changes
    std::string err = ErrorOf([] { EventMgrBase::RemoveListener<float>("K", [](float) {}); });
    // A position of 0 from rfind means that the message starts with this text; what follows it is
    // not checked.
    EXPECT_EQ(
        err.rfind("移除监听错误：尝试为事件K移除不同类型的委托，当前委托类型为Kelvo::EventCallback<int>", 0),
        0u)
        << err;
    EventMgrBase::Broadcast<int>("K", 1);
    EXPECT_EQ(a, 1);
}

struct Owner {
    int Hits = 0;
    void On(int v) { Hits += v; }
};

TEST_F(EventMgrBaseTest, MemberCallbacksAreRemovedByOwnerAndMethodAndClearEmptiesTheTable) {
    Owner x, y;
    EventMgrBase::AddListener<int>(1, EventCallback<int>(&x, &Owner::On));
    EventMgrBase::AddListener<int>(1, EventCallback<int>(&y, &Owner::On));
    // Both entries use the same method, so the owner decides which one goes: x stays at 0 and y
    // gets 2.
    EventMgrBase::RemoveListener<int>(1, EventCallback<int>(&x, &Owner::On));
    EventMgrBase::Broadcast<int>(1, 2);
    EXPECT_EQ(x.Hits, 0);
    EXPECT_EQ(y.Hits, 2);

    EventMgrBase::AddListener("other", [] {});
    EventMgrBase::Clear();
    EXPECT_FALSE(EventMgrBase::Contains(1));
    EXPECT_FALSE(EventMgrBase::Contains("other"));
}

struct Listener : Engine::Behaviour {
    int Hits = 0;
    void On(int v) { Hits += v; }
};

class EventMgrBaseSceneTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        // The callbacks point at components, so they are dropped before the scene that owns these
        // is torn down.
        EventMgrBase::Clear();
        TestSupport::EngineTest::TearDown();
    }
};

TEST_F(EventMgrBaseSceneTest, AComponentDestroyedWithoutRemovingItselfIsSkipped) {
    Engine::SceneObject* obj = Engine::SceneObject::Create("listener");
    auto* gone = obj->AddComponent<Listener>();
    Engine::Ref<Listener> kept = Engine::SceneObject::Create("kept")->AddComponent<Listener>();
    // The component about to be destroyed is registered first, so the broadcast has to get past it
    // to reach the other one.
    EventMgrBase::AddListener<int>("K", EventCallback<int>(gone, &Listener::On));
    EventMgrBase::AddListener<int>("K", EventCallback<int>(kept.Get(), &Listener::On));
    // Destruction is deferred, and the step lets it take effect before the broadcast.
    Engine::Destroy(obj);
    Step();
    EventMgrBase::Broadcast<int>("K", 3);
    EXPECT_EQ(kept->Hits, 3);
}

} // namespace
