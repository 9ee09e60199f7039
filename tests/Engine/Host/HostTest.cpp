/*
 * Checks the traffic between engine code and its host in both directions. Calls go out through
 * HostClass with an entry name, a sequence number, a method and string arguments; answers come
 * back as text through HostService's MessageReceived, in a later frame. Some tests install a
 * ScriptedHost to set the answers and inspect the calls, while the others run against the desktop
 * host and its settings. The fixture parses what arrives into m_Received, so a test sends, steps
 * frames and then compares JSON.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Settings.h"
#include "Engine/Host/DesktopHost.h"
#include "Engine/Host/HostClass.h"
#include "Engine/Host/HostService.h"
#include "Engine/Host/ScriptedHost.h"
#include "Support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace {

using Engine::HostClass;
using Engine::HostError;
using Json = nlohmann::ordered_json;

class HostTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must follow the base SetUp. The parse throws on text that is not JSON, so a test that
        // sends such text has to clear this receiver first.
        Engine::GetService<Engine::HostService>().MessageReceived.Add(
            [this](const std::string& text) { m_Received.push_back(Json::parse(text)); });
    }
    const HostClass m_Bridge{HostClass::BridgeClassName};
    std::vector<Json> m_Received;
    // Starts at 1 in each test, since the framework builds a new fixture for each. Replies carry
    // the number of the call they answer, so tests that count on it must send in a fixed order.
    int32_t m_Sequence = 1;

    void Send(const std::string& method, const std::vector<std::string>& args = {}) {
        m_Bridge.CallStatic("OnMsgByVantle", m_Sequence++, method, args);
    }
};

TEST_F(HostTest, ScriptedHostRecordsCallsAndRepliesInALaterFrame) {
    auto& host = Engine::ScriptedHost::Install();
    host.Answer("AdRewardIsReady", true);
    // Unlike Answer, which sets the value a call returns at once, this produces a message that is
    // delivered later.
    host.ReplyTo("OAuthGoogle", [](const Engine::HostCall&) { return Json{{"openId", "abc"}}; });

    m_Bridge.CallStatic("OnMsgByVantle", 1, "AppAnaly", {"AppBegin", ""});
    EXPECT_TRUE(m_Bridge.CallStaticBool("OnMsgByVantleBool", 2, "AdRewardIsReady", {"AdEnergy", "Energy"}));
    // No answer was scripted for this method, and the call then yields false instead of an error.
    EXPECT_FALSE(m_Bridge.CallStaticBool("OnMsgByVantleBool", 3, "AdInterstitialIsReady", {"HomeResume"}));
    m_Bridge.CallStatic("OnMsgByVantle", 4, "OAuthGoogle", {});
    host.Send(Json{{"Method", "CbAppResumeByHome"}});

    // The host's own Send is a message to the engine, not a call, so it does not count among the
    // four.
    ASSERT_EQ(host.Calls().size(), 4u);
    const auto& first = host.Calls()[0];
    EXPECT_EQ(first.ClassName, "com.kelvo.vantle.app.KelvoBridge");
    EXPECT_EQ(first.Entry, "OnMsgByVantle");
    EXPECT_EQ(first.Sequence, 1);
    EXPECT_EQ(first.Method, "AppAnaly");
    EXPECT_EQ(first.Args, (std::vector<std::string>{"AppBegin", ""}));
    EXPECT_EQ(host.CallsTo("AdRewardIsReady").at(0).Entry, "OnMsgByVantleBool");

    EXPECT_TRUE(m_Received.empty()) << "nothing comes back within the calling frame";
    Step();
    ASSERT_EQ(m_Received.size(), 2u);
    // The script returned only openId; the host adds the number of the call, here 4. Json is the
    // ordered variant, whose comparison also depends on the order of the members.
    EXPECT_EQ(m_Received[0], (Json{{"openId", "abc"}, {"Sequence", 4}}));
    EXPECT_EQ(m_Received[1], (Json{{"Method", "CbAppResumeByHome"}}));
}

TEST_F(HostTest, HostErrorsReachTheCaller) {
    auto& host = Engine::ScriptedHost::Install();
    host.ThrowOn("AppToast", "host is gone");
    host.Answer("AppRate", int32_t{5});
    EXPECT_THROW(m_Bridge.CallStatic("OnMsgByVantle", 1, "AppToast", {"hi", "0"}), HostError);
    // The call that threw is still recorded.
    EXPECT_EQ(host.CallsTo("AppToast").size(), 1u);
    EXPECT_THROW(m_Bridge.CallStaticString("OnMsgByVantleString", 2, "AppRate", {}), HostError)
        << "an answer of the wrong type is an error, not a default";
}

TEST_F(HostTest, AThrowingReceiverDoesNotLoseLaterMessages) {
    auto& host = Engine::ScriptedHost::Install();
    auto& service = Engine::GetService<Engine::HostService>();
    // Removes the fixture's own receiver, which would throw on the second message and confuse the
    // result.
    service.MessageReceived.Clear();
    std::vector<std::string> seen;
    service.MessageReceived.Add([&](const std::string& text) {
        seen.push_back(text);
        // Throws only after noting the first message, so a count of two shows that the second was
        // still delivered, in the same step.
        if (seen.size() == 1) throw std::runtime_error("bad handler");
    });
    host.SendRaw("{\"Method\":\"A\"}");
    // The service hands text on as it is; making sense of it is left to the receivers.
    host.SendRaw("not json");
    Step();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(Engine::Log::CapturedError("bad handler"));
}

TEST_F(HostTest, DesktopRewardedAdvertPlaysForAboutASecond) {
    const struct {
        const char* Mode;
        Json Expected;
    } cases[] = {
        {"ok", {{"Method", "CbAdRewardRst"}, {"IsOk", 1}}},
        {"fail", {{"Method", "CbAdRewardRst"}, {"IsOk", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        Engine::Settings::Set("host.desktop.adverts", c.Mode);
        m_Received.clear();
        // True in both modes: an advert that will fail still reports itself ready, and the failure
        // shows only in the result message.
        EXPECT_TRUE(m_Bridge.CallStaticBool("OnMsgByVantleBool", m_Sequence++, "AdRewardIsReady", {"AdEnergy", "Energy"}));
        Send("AdRewardShow", {"AdEnergy", "Energy"});
        StepSeconds(0.9f);
        EXPECT_TRUE(m_Received.empty()) << "the advert is still playing";
        // Brings the total to 1.1 s. Nothing had arrived after 0.9 s, so the result comes between
        // the two.
        StepSeconds(0.2f);
        ASSERT_EQ(m_Received.size(), 1u);
        EXPECT_EQ(m_Received[0], c.Expected);
    }

    Engine::Settings::Set("host.desktop.adverts", "nofill");
    m_Received.clear();
    EXPECT_FALSE(m_Bridge.CallStaticBool("OnMsgByVantleBool", m_Sequence++, "AdRewardIsReady", {"", ""}));
    // With nothing to show there is no playing time: the message is there within two frames.
    Send("AdRewardShow", {"", ""});
    StepFrames(2);
    ASSERT_EQ(m_Received.size(), 1u);
    EXPECT_EQ(m_Received[0], (Json{{"Method", "CbAdRewardNoFill"}}));
}

TEST_F(HostTest, DesktopStoreAnswersQueriesFromTheProductTable) {
    // The unknown product is left out of the reply without an error, and the other two keep the
    // order of the query.
    Send("PayConsumeQuery", {"unlockmap2", "no-such-product", "mastercraftsman"});
    StepFrames(2);
    ASSERT_EQ(m_Received.size(), 1u);
    EXPECT_EQ(m_Received[0]["Method"], "CbPaySkuQuery");
    EXPECT_EQ(m_Received[0]["Details"], Json::parse(R"([{"ProductId":"unlockmap2","Price":"US$2.99","Special":""},
        {"ProductId":"mastercraftsman","Price":"US$3.99","Special":""}])"));
}

TEST_F(HostTest, DesktopPurchaseSucceedsAndMustBeConsumedBeforeTheNextOne) {
    // Runs one purchase to its end and returns the reply. ASSERT macros need a void function, so
    // the count is an EXPECT and an empty list yields a null Json instead of an access out of
    // range.
    auto buy = [&](const std::string& sku) {
        m_Received.clear();
        Send("PayConsumeBuy", {sku});
        StepSeconds(0.6f);
        EXPECT_EQ(m_Received.size(), 1u);
        return m_Received.empty() ? Json() : m_Received[0];
    };
    Json first = buy("diamondsale01");
    EXPECT_EQ(first["Method"], "CbPayConsumeBuy");
    EXPECT_EQ(first["IsOk"], 1);
    EXPECT_EQ(first["ProductId"], "diamondsale01");
    // Original is itself JSON packed in a string. It goes back unchanged when consuming, together
    // with its signature.
    const Json record = Json::parse(first["Original"].get<std::string>());
    EXPECT_EQ(record["productId"], "diamondsale01");
    EXPECT_FALSE(record["orderId"].get<std::string>().empty());
    EXPECT_FALSE(first["Signature"].get<std::string>().empty());

    EXPECT_EQ(buy("diamondsale01")["IsOk"], 0) << "not consumed yet";
    EXPECT_EQ(buy("no-such-product")["IsOk"], 0);

    Send("PayConsumeConsume", {first["Original"].get<std::string>(), "forged"});
    EXPECT_EQ(buy("diamondsale01")["IsOk"], 0) << "a consume with a wrong signature is refused";
    // Only the matching pair of record and signature frees the product, and the next purchase then
    // gets a record of its own.
    Send("PayConsumeConsume", {first["Original"].get<std::string>(), first["Signature"].get<std::string>()});
    Json second = buy("diamondsale01");
    EXPECT_EQ(second["IsOk"], 1);
    EXPECT_NE(second["Original"], first["Original"]);

    // A product not bought above, so the refusal cannot come from a purchase still waiting to be
    // consumed.
    Engine::Settings::Set("host.desktop.purchases", "fail");
    EXPECT_EQ(buy("unlockmap3")["IsOk"], 0);
}

TEST_F(HostTest, DesktopSignInAnswersWithALocalAccount) {
    Send("OAuthGoogle");
    Send("OAuthGoogle");
    Step();
    ASSERT_EQ(m_Received.size(), 2u);
    EXPECT_EQ(m_Received[0]["Sequence"], 1);
    EXPECT_EQ(m_Received[1]["Sequence"], 2);
    EXPECT_EQ(m_Received[0]["loginType"], 3);
    EXPECT_EQ(m_Received[0]["email"], "player@desktop.local");
    EXPECT_FALSE(m_Received[0]["openId"].get<std::string>().empty());
    EXPECT_EQ(m_Received[0]["openId"], m_Received[1]["openId"]) << "the same account each time";
    EXPECT_NE(m_Received[0]["openToken"], m_Received[1]["openToken"]);
}

TEST_F(HostTest, DesktopLogsWhatOnlyAPhoneCouldDo) {
    Send("AppAnaly", {"LvlUpgrade-3", ""});
    Send("AdInterstitialShow", {"HomeResume"});
    Send("AppVibrate", {"-1"});
    Send("AppReview");
    Step();
    EXPECT_TRUE(Engine::Log::CapturedContains("AppAnaly [LvlUpgrade-3, ]"));
    EXPECT_TRUE(Engine::Log::CapturedContains("AdInterstitialShow [HomeResume]"));
    EXPECT_TRUE(Engine::Log::CapturedContains("AppVibrate [-1]"));
    ASSERT_EQ(m_Received.size(), 1u) << "only the review call is answered";
    // The review is the fourth Send of this test, hence the number 4.
    EXPECT_EQ(m_Received[0], (Json{{"Sequence", 4}}));

    // The host accepts calls for the bridge class only; another class name is an error even with a
    // known entry.
    EXPECT_THROW(HostClass("com.example.Other").CallStatic("OnMsgByVantle", 9, "AppRate", {}), HostError);
    Send("AppGameExit");
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

} // namespace
