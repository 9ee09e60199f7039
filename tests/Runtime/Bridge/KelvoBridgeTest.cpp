/*
 * Checks the bridge between game and host in both directions. Outgoing calls are recorded by a
 * scripted host, which shows their entry point, method, text arguments and sequence number.
 * Incoming messages are JSON: one whose number matches a stored callback runs that callback, and
 * otherwise its method name selects a hook. Advert results have no number and run the hooks stored
 * by the show call before them. The last test uses the desktop host instead and waits for its
 * answer in simulated time.
 */
#include "Runtime/Bridge/KelvoBridge.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Settings.h"
#include "Engine/Host/DesktopHost.h"
#include "Engine/Host/HostService.h"
#include "Engine/Host/ScriptedHost.h"
#include "Runtime/Bridge/Analy.h"
#include "Runtime/Bridge/ExtJsonReply.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Engine::HostCall;
using Json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

namespace {

class KelvoBridgeTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The host has to be in place before the bridge is created, because the bridge already
        // calls it when it starts.
        m_Host = &Engine::ScriptedHost::Install();
        // The counter is static and is not reset here, so the tests compare numbers relative to
        // this value. It is read before the bridge starts because the logo message takes the first
        // number.
        m_Start = KelvoBridge::Sequence;
        m_Bridge = Engine::SceneObject::Create("KelvoBridge")->AddComponent<KelvoBridge>();
        Step(); // start: the logo message and the two hooks
    }
    IKelvoBridge& Plat() { return *KelvoBridge::Plat(); }
    // The message is handled during a frame, so the step must run before a test looks at the
    // outcome.
    void Deliver(const Json& message) {
        m_Host->Send(message);
        Step();
    }

    Engine::ScriptedHost* m_Host = nullptr;
    KelvoBridge* m_Bridge = nullptr;
    int32_t m_Start = 0;
};

TEST_F(KelvoBridgeTest, EveryMessageTakesTheNextNumberOnceTheHostCallReturns) {
    ASSERT_EQ(m_Host->Calls().size(), 1u);
    EXPECT_EQ(m_Host->Calls()[0].Method, "AppLogo");
    EXPECT_EQ(m_Host->Calls()[0].Sequence, m_Start);

    Plat().Call("OAuthGoogle", nullptr, {});
    Plat().CallBool("B", {});
    Plat().CallInt("I", {});
    Plat().CallFloat("F", {});
    Plat().CallString("S", {});
    Plat().AdRewardIsReady("AdEnergy", "Energy");
    // The first entry belongs to the logo message from the set-up, the rest to the six calls
    // above. A call that wants a reply by action and one that wants none share the same entry
    // point.
    const Strings entries = {"OnMsgByVantle",    "OnMsgByVantle",      "OnMsgByVantleBool",
                             "OnMsgByVantleInt", "OnMsgByVantleFloat", "OnMsgByVantleString",
                             "OnMsgByVantleBool"};
    // A wrong count ends the test here, before the loop indexes the recorded calls.
    ASSERT_EQ(m_Host->Calls().size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(m_Host->Calls()[i].Entry, entries[i]);
        EXPECT_EQ(m_Host->Calls()[i].Sequence, m_Start + static_cast<int32_t>(i));
    }
    // The logo took m_Start, so the first call got m_Start + 1. An entry is stored for it even
    // though its action is null.
    EXPECT_TRUE(m_Bridge->Callbacks.count(m_Start + 1));

    // A refused call keeps its number and the reply entry it stored.
    m_Host->ThrowOn("OAuthRevoke", "host gone");
    const int32_t before = KelvoBridge::Sequence;
    // The counter moves on only once the host call returns. After this exception it still holds
    // the refused number, and the next call will be sent under it.
    EXPECT_THROW(Plat().Call("OAuthRevoke", nullptr, {}), Engine::HostError);
    EXPECT_EQ(KelvoBridge::Sequence, before);
    EXPECT_TRUE(m_Bridge->Callbacks.count(before));

    StepFrames(3);
    EXPECT_EQ(m_Host->CallsTo("AppLogo").size(), 1u) << "the logo goes once, at start";
}

TEST_F(KelvoBridgeTest, ArgumentsAreSentAsTexts) {
    // Drops the logo message, so that index 0 below is the first call of this test.
    m_Host->ClearCalls();
    Plat().AdNoAD(true);
    Plat().AdNoAD(false);
    Plat().AppVibrate(-1);
    Plat().AppToast("hi", 3);
    Plat().PayConsumeQuery({"a", "b", "c"});
    Plat().AdRewardBadgeCheck({});
    Plat().AdRewardShow("AdEnergy", "Energy", nullptr, nullptr);
    // The event is given without a second value, and an empty text is sent in its place.
    Analy::AppAnaly("AppBegin");
    const std::vector<std::pair<std::string, Strings>> expected = {
        {"AdNoAD", {"True"}},
        {"AdNoAD", {"False"}},
        {"AppVibrate", {"-1"}},
        {"AppToast", {"hi", "3"}},
        {"PayConsumeQuery", {"a", "b", "c"}},
        {"AdRewardBadgeCheck", {}},
        {"AdRewardShow", {"AdEnergy", "Energy"}},
        {"AppAnaly", {"AppBegin", ""}},
    };
    ASSERT_EQ(m_Host->Calls().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Booleans arrive as "True" and "False" and numbers as decimal text. The hooks of an
        // advert show are kept on this side and not sent.
        EXPECT_EQ(m_Host->Calls()[i].Method, expected[i].first);
        EXPECT_EQ(m_Host->Calls()[i].Args, expected[i].second) << expected[i].first;
    }
}

TEST_F(KelvoBridgeTest, RepliesRunTheirActionOnceAndWinOverTheMethod) {
    int runs = 0, homeResumes = 0;
    m_Bridge->CBAppHomeResume = [&] { ++homeResumes; };
    // Read before the call, since the counter then holds the number which that call will take.
    const int32_t seq = KelvoBridge::Sequence;
    Plat().Call("AppReview", [&](const Json& reply) { runs += ExtJsonReply::OptInt(reply, "n", 0); }, {});

    // This message fits both the pending call and a hook by its method name. The number is looked
    // at first, so only the action runs.
    Deliver({{"Sequence", seq}, {"Method", "CbAppResumeByHome"}, {"n", 1}});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(homeResumes, 0) << "the pending call takes the message";
    EXPECT_FALSE(m_Bridge->Callbacks.count(seq));

    Deliver({{"Sequence", seq}, {"n", 1}});
    EXPECT_EQ(runs, 1) << "a second reply finds no entry and has no method";

    const int32_t failing = KelvoBridge::Sequence;
    Plat().Call("OAuthGoogle", [](const Json&) { throw std::runtime_error("bad reply"); }, {});
    // An exception from an action is logged instead of leaving the frame, and the entry is gone
    // all the same.
    Deliver({{"Sequence", failing}});
    EXPECT_TRUE(Engine::Log::CapturedError("bad reply"));
    EXPECT_FALSE(m_Bridge->Callbacks.count(failing));

    // The first text does not parse. The second is valid JSON but an array, not an object. Each is
    // dropped with its own log line.
    m_Host->SendRaw("not json {");
    m_Host->SendRaw("[1, 2]");
    Step();
    EXPECT_EQ(Engine::Log::CapturedCount("was dropped"), 2u);
}

TEST_F(KelvoBridgeTest, AReplyWhoseReceiverIsGoneIsDropped) {
    auto* receiver = Engine::SceneObject::Create("Dialog");
    int runs = 0;
    const int32_t seq = KelvoBridge::Sequence;
    // The action is paired with an object and runs only while that object exists. The step after
    // Destroy lets the removal take effect before the reply comes.
    Plat().Call("OAuthGoogle", {receiver, [&](const Json&) { ++runs; }}, {});
    Engine::Destroy(receiver);
    Step();
    Deliver({{"Sequence", seq}});
    EXPECT_EQ(runs, 0);
    // The entry is used up even though its action did not run, so dropped replies do not pile up.
    EXPECT_FALSE(m_Bridge->Callbacks.count(seq));
    EXPECT_TRUE(Engine::Log::CapturedContains("after its receiver was gone"));
}

TEST_F(KelvoBridgeTest, AdvertResultsRunTheHookOfTheirShowOnce) {
    const struct {
        Json IsOk;
        bool Ok;
    } cases[] = {{1, true}, {"1", true}, {true, false}, {2, false}, {0, false}, {nullptr, false}};
    for (const auto& c : cases) {
        int ok = 0, fail = 0;
        Plat().AdRewardShow(
            "AdEnergy", "Energy", [&] { ++ok; }, [&] { ++fail; });
        Json result = {{"Method", "CbAdRewardRst"}};
        // The null case leaves the field out entirely instead of sending a null.
        if (!c.IsOk.is_null()) result["IsOk"] = c.IsOk;
        Deliver(result);
        Deliver(result); // a duplicate result grants nothing more
        EXPECT_EQ(ok, c.Ok ? 1 : 0) << c.IsOk.dump();
        EXPECT_EQ(fail, c.Ok ? 0 : 1) << c.IsOk.dump();
    }
    // Success and failure both clear the pending reward, so nothing is left over after the last
    // round.
    EXPECT_FALSE(m_Bridge->RewardPending());

    int interstitials = 0;
    Plat().AdInterstitialShow(
        "Level", [&] { ++interstitials; }, nullptr);
    Deliver({{"Method", "CbAdInterstitialRst"}, {"IsOk", 1}});
    EXPECT_EQ(interstitials, 1);
}

TEST_F(KelvoBridgeTest, AResultWithNoShowIsIgnored) {
    // Without a show before them there are no hooks to run, and both kinds of result are only
    // logged.
    Deliver({{"Method", "CbAdRewardRst"}, {"IsOk", 1}});
    Deliver({{"Method", "CbAdInterstitialRst"}, {"IsOk", 1}});
    EXPECT_EQ(Engine::Log::CapturedCount("with no advert showing"), 2u);
}

TEST_F(KelvoBridgeTest, TheBridgesOwnHooks) {
    int ok = 0;
    Plat().AdRewardShow(
        "AdEnergy", "Energy", [&] { ++ok; }, nullptr);
    m_Host->ClearCalls();
    // Having no advert to offer leads to a toast for the player and is not taken as a result: the
    // hooks stay stored, so a later result can still run them.
    Deliver({{"Method", "CbAdRewardNoFill"}});
    ASSERT_EQ(m_Host->CallsTo("AppToast").size(), 1u);
    EXPECT_EQ(m_Host->CallsTo("AppToast")[0].Args,
              (Strings{"Ads is not ready\xEF\xBC\x8Cplease try later or check your network.", "0"}));
    EXPECT_TRUE(m_Bridge->RewardPending()) << "no fill leaves the reward hooks as they were";
    EXPECT_TRUE(m_Bridge->CBAdRewardOk);

    int interstitials = 0;
    Plat().AdInterstitialShow(
        "Level", [&] { ++interstitials; }, [&] { ++interstitials; });
    // Coming back from the home screen makes the bridge show an interstitial itself. That show
    // replaces both stored hooks with empty ones, so the result delivered below no longer reaches
    // the "Level" hooks and the count stays 0.
    Deliver({{"Method", "CbAppResumeByHome"}});
    // Index 0 is the show made by this test and index 1 the one made by the bridge.
    ASSERT_EQ(m_Host->CallsTo("AdInterstitialShow").size(), 2u);
    EXPECT_EQ(m_Host->CallsTo("AdInterstitialShow")[1].Args, Strings{"HomeResume"});
    EXPECT_FALSE(m_Bridge->CBAdInterstitialOk);
    EXPECT_FALSE(m_Bridge->CBAdInterstitialFail);
    Deliver({{"Method", "CbAdInterstitialRst"}, {"IsOk", 1}});
    EXPECT_EQ(interstitials, 0);
}

TEST_F(KelvoBridgeTest, EventsDispatchOnTheirExactName) {
    std::vector<std::string> heard;
    m_Bridge->CBAdBannerShow = [&](const std::string& s, int32_t w, int32_t h) {
        heard.push_back(fmt::format("banner {} {} {}", s, w, h));
    };
    m_Bridge->CBAdVideoState = [&](int32_t state) { heard.push_back(fmt::format("video {}", state)); };
    m_Bridge->CbAdSplashClose = [&] { heard.push_back("splash"); };
    // The width comes as text and the height as a number, and both are read as integers.
    Deliver({{"Method", "CbAdBannerShow"}, {"Scene", "Home"}, {"Width", "320"}, {"Height", 50}});
    // Missing fields turn into an empty scene and zeros, which is why the expected text has two
    // spaces after "banner".
    Deliver({{"Method", "CbAdBannerShow"}});
    Deliver({{"Method", "CbAdVideoState"}, {"State", 2}});
    // The name differs only in case and matches no hook, so "splash" is heard once, from the next
    // message.
    Deliver({{"Method", "cbadsplashclose"}});
    Deliver({{"Method", "CbAdSplashClose"}});
    Deliver({{"Method", "CbAdNativeShow"}}); // no hook: nothing
    EXPECT_EQ(heard, (Strings{"banner Home 320 50", "banner  0 0", "video 2", "splash"}));
}

TEST_F(KelvoBridgeTest, StoreEventsWithoutAStoreAreLogged) {
    m_Host->ClearCalls();
    // With no store component to take the purchase, the event is logged as an error and the host
    // is not called in return.
    Deliver({{"Method", "CbPayConsumeBuy"}, {"IsOk", 1}, {"ProductId", "x"}});
    EXPECT_TRUE(Engine::Log::CapturedError("store event CbPayConsumeBuy arrived with no store component"));
    EXPECT_TRUE(m_Host->Calls().empty());
}

TEST_F(KelvoBridgeTest, ALaterBridgeRemovesItself) {
    auto* second = Engine::SceneObject::Create("KelvoBridge2");
    second->AddComponent<KelvoBridge>();
    // The second bridge gives way when it starts: the static instance is still the first one, and
    // no second logo message is sent.
    Step();
    EXPECT_EQ(KelvoBridge::Ins.Get(), m_Bridge);
    EXPECT_EQ(m_Host->CallsTo("AppLogo").size(), 1u);
}

TEST(ExtJsonReplyTest, ReadsPresentValuesAndDefaults) {
    // Separates three situations: a readable value, a value that is present but not a whole
    // number, and no value at all.
    const Json r = {{"i", 7}, {"s", "12"}, {"bad", "1x"}, {"null", nullptr}, {"a", {1, 2}}, {"f", 1.5}};
    EXPECT_EQ(ExtJsonReply::OptInt(r, "i", 9), 7);
    EXPECT_EQ(ExtJsonReply::OptInt(r, "s", 9), 12);
    // A value that is present but unreadable gives 0 and not the default of 9. The default is kept
    // for null and for missing keys.
    EXPECT_EQ(ExtJsonReply::OptInt(r, "bad", 9), 0);
    EXPECT_EQ(ExtJsonReply::OptInt(r, "f", 9), 0);
    EXPECT_EQ(ExtJsonReply::OptInt(r, "null", 9), 9);
    EXPECT_EQ(ExtJsonReply::OptInt(r, "missing", 9), 9);
    EXPECT_EQ(ExtJsonReply::OptString(r, "i", "d"), "7");
    EXPECT_EQ(ExtJsonReply::OptString(r, "null", "d"), "d");
    EXPECT_EQ(ExtJsonReply::OptJArray(r, "a").size(), 2u);
    EXPECT_TRUE(ExtJsonReply::OptJArray(r, "missing").empty());
    // A default-constructed Json is null and not an object, which is treated as a caller's error.
    EXPECT_THROW(ExtJsonReply::OptInt(Json(), "i", 0), std::invalid_argument);
}

// Play on the desktop: the desktop host answers a rewarded advert, and its reward reaches the game once.
class DesktopBridgeTest : public TestSupport::EngineTest {};

TEST_F(DesktopBridgeTest, ARewardedAdvertIsAnsweredByTheDesktopHost) {
    // No scripted host is installed here, so the desktop host gives the answers.
    auto* bridge = Engine::SceneObject::Create("KelvoBridge")->AddComponent<KelvoBridge>();
    Step();
    int rewards = 0, failures = 0;
    KelvoBridge::Plat()->AdRewardShow("AdEnergy", "Energy", {bridge, [&] { ++rewards; }},
                                      [&] { ++failures; });
    // Half a second more than the advert lasts, so the answer has arrived by the time the counts
    // are read.
    StepSeconds(Engine::DesktopHost::AdvertSeconds + 0.5f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);

    // Changes how the desktop host answers from here on: the next show grants nothing, so the
    // reward count stays at 1 and a toast shows up in the log.
    Engine::Settings::Set("host.desktop.adverts", "nofill");
    KelvoBridge::Plat()->AdRewardShow(
        "AdEnergy", "Energy", [&] { ++rewards; }, nullptr);
    StepSeconds(Engine::DesktopHost::AdvertSeconds + 0.5f);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(Engine::Log::CapturedContains("AppToast"));
}

} // namespace
