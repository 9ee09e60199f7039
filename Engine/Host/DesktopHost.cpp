/*
 * Answers the bridge's calls locally, with outcomes steered by settings. Invoke sorts calls by
 * entry: queries return a value on the spot, while Message picks a handler whose reply, if it has
 * one, goes back as JSON through Later. Later sends at once or parks the text until Update has
 * advanced m_Time far enough. Purchases span calls: Buy records the order text in m_Open, and
 * Consume needs that same text and its signature before the product can be bought again.
 */
#include "Engine/Host/DesktopHost.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Settings.h"
#include "Engine/Host/HostClass.h"
#include "Engine/Storage/Md5.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Engine {

using Json = nlohmann::ordered_json;

namespace {

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), static_cast<int>(buf.size())) != 1) throw HostError("no random bytes");
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : buf) {
        out += d[c >> 4];
        out += d[c & 0xF];
    }
    return out;
}

// A stand-in for the store's signature: base64 of the SHA-256 of the order record.
std::string SignatureOf(const std::string& original) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(original.data(), original.size(), digest, &len, EVP_sha256(), nullptr) != 1)
        throw HostError("digest failed");
    // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
    // terminating zero that its return value does not count. The 32-byte digest needs 4 * 11 + 1 =
    // 45 bytes here, cut to 44 by the resize.
    std::string out(4 * ((len + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), digest, static_cast<int>(len));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string Joined(const std::vector<std::string>& args) {
    return fmt::format("[{}]", fmt::join(args, ", "));
}

} // namespace

std::string DesktopHost::Arg(const HostCall& call, size_t i) {
    return i < call.Args.size() ? call.Args[i] : std::string();
}

HostValue DesktopHost::Invoke(const HostCall& call) {
    if (call.ClassName != HostClass::BridgeClassName) throw HostError("no host class " + call.ClassName);
    if (call.Entry == "OnMsgByVantle") {
        Message(call);
        return std::monostate{};
    }
    if (call.Entry == "OnMsgByVantleBool") return Query(call);
    // Each default has exactly the type its entry promises, because HostClass takes the value out
    // of the variant by type; a plain 0 for the float entry would throw there.
    if (call.Entry == "OnMsgByVantleInt" || call.Entry == "OnMsgByVantleFloat" || call.Entry == "OnMsgByVantleString") {
        Log::Info("DesktopHost: {} {} has no desktop answer", call.Entry, call.Method);
        if (call.Entry == "OnMsgByVantleInt") return int32_t{0};
        if (call.Entry == "OnMsgByVantleFloat") return 0.0f;
        return std::string();
    }
    throw HostError("no host method " + call.Entry);
}

void DesktopHost::Later(float seconds, const Json& message) {
    // Sent now, it still reaches the app only in the next frame.
    if (seconds <= 0) return SendToApp(message.dump());
    m_Scheduled.push_back({m_Time + seconds, message.dump()});
}

void DesktopHost::AnswerSequence(const HostCall& call, Json reply) {
    Json message = Json::object();
    message["Sequence"] = call.Sequence;
    // Copied after Sequence is set, so a reply with a Sequence field of its own would replace the
    // call's number.
    for (auto& [k, v] : reply.items()) message[k] = v;
    Later(0, message);
}

void DesktopHost::Update(float unscaledDelta) {
    m_Time += unscaledDelta;
    // Due messages leave m_Scheduled before the first one is sent, so sending never happens while
    // the list is being walked.
    std::vector<Scheduled> due;
    std::erase_if(m_Scheduled, [&](const Scheduled& s) {
        // A message leaves in the first frame whose time reaches its deadline: counting from 0 in
        // steps of 0.2 s, one due at 0.5 goes out in the third frame.
        if (s.Due > m_Time) return false;
        due.push_back(s);
        return true;
    });
    for (auto& s : due) SendToApp(std::move(s.Json));
}

bool DesktopHost::Query(const HostCall& call) const {
    // Only "nofill" makes an advert not ready. With "fail" it still reports ready, and
    // ShowRewarded then answers with IsOk 0.
    if (call.Method == "AdRewardIsReady" || call.Method == "AdInterstitialIsReady")
        return Settings::Get("host.desktop.adverts", "ok") != "nofill";
    Log::Info("DesktopHost: {} has no desktop answer", call.Method);
    return false;
}

void DesktopHost::Message(const HostCall& call) {
    const std::string& m = call.Method;
    if (m == "AdRewardShow") return ShowRewarded(call);
    if (m == "PayConsumeQuery" || m == "PaySubsQuery") return QueryProducts(call);
    if (m == "PayConsumeBuy") return Buy(call);
    if (m == "PayConsumeConsume") return Consume(call);
    if (m == "PaySubsBuy") {
        Log::Info("DesktopHost: no subscriptions on the desktop ({})", Arg(call, 0));
        Json r = {{"Method", "CbPaySubsBuy"}, {"IsOk", 0}, {"IsBuy", 0}, {"ProductId", Arg(call, 0)}, {"Original", ""}};
        return Later(PurchaseSeconds, r);
    }
    if (m == "OAuthGoogle") return SignIn(call);
    if (m == "OAuthRevoke") {
        Log::Info("DesktopHost: account revoked");
        return AnswerSequence(call, {{"authCode", RandomHex(16)}, {"loginType", 3}});
    }
    if (m == "OAuthLogout" || m == "MtdAppPrivacy" || m == "AppReview") {
        Log::Info("DesktopHost: {}", m);
        return AnswerSequence(call, Json::object());
    }
    if (m == "AppGameExit") {
        Log::Info("DesktopHost: exit requested");
        Application::Quit();
        return;
    }
    // Adverts other than rewarded ones, analytics, vibration, review, sharing, toasts, the logo.
    static const char* logged[] = {"AppLogo",      "AppRate",         "AppShare",           "AppVibrate",
                                   "AppToast",     "AppAnaly",        "AdNoAD",             "AdBannerShow",
                                   "AdBannerHide", "AdInterstitialShow", "AdRewardBadgeCheck", "AdNativeShow",
                                   "AdNativeHide", "PayRestore",      "PaySubsManager"};
    for (const char* name : logged) {
        if (m == name) {
            Log::Info("DesktopHost: {} {}", m, Joined(call.Args));
            return;
        }
    }
    Log::Info("DesktopHost: unknown message {} ignored", m);
}

void DesktopHost::ShowRewarded(const HostCall& call) {
    const std::string mode = Settings::Get("host.desktop.adverts", "ok");
    Log::Info("DesktopHost: rewarded advert {} / {} ({})", Arg(call, 0), Arg(call, 1), mode);
    // Uses a different callback name and skips the AdvertSeconds delay that the two outcomes below
    // share.
    if (mode == "nofill") return Later(0, {{"Method", "CbAdRewardNoFill"}});
    Later(AdvertSeconds, {{"Method", "CbAdRewardRst"}, {"IsOk", mode == "fail" ? 0 : 1}});
}

const Json* DesktopHost::Product(const std::string& productId) {
    if (!m_Products) {
        // Set to an empty array before loading, so a missing or malformed table is reported once
        // and then counts as having no products, instead of being loaded again on each lookup.
        m_Products = Json::array();
        if (auto list = Resources::LoadJson(ProductsAsset); list && list->is_array())
            m_Products = std::move(*list);
        else
            Log::Error("DesktopHost: no product table {}", ProductsAsset);
    }
    // The type check comes first because value() throws on JSON that is not an object. The
    // returned pointer aims into m_Products, which stays unchanged after loading.
    for (const auto& p : *m_Products)
        if (p.is_object() && p.value("ProductId", "") == productId) return &p;
    return nullptr;
}

void DesktopHost::QueryProducts(const HostCall& call) {
    Json details = Json::array();
    for (const auto& id : call.Args) {
        const Json* p = Product(id);
        // Unknown ids are left out of Details, so the reply can hold fewer entries than were asked
        // for, and it is sent even with none.
        if (!p) {
            Log::Info("DesktopHost: the store does not know {}", id);
            continue;
        }
        details.push_back({{"ProductId", id}, {"Price", p->value("Price", "")}, {"Special", p->value("Special", "")}});
    }
    Later(0, {{"Method", "CbPaySkuQuery"}, {"Details", details}});
}

void DesktopHost::Buy(const HostCall& call) {
    const std::string sku = Arg(call, 0);
    // Refusals use the same callback and delay as a success, with IsOk 0 and an empty order and
    // signature.
    auto fail = [&](const char* why) {
        Log::Info("DesktopHost: purchase of {} failed: {}", sku, why);
        Later(PurchaseSeconds,
              {{"Method", "CbPayConsumeBuy"}, {"IsOk", 0}, {"ProductId", sku}, {"Original", ""}, {"Signature", ""}});
    };
    if (Settings::Get("host.desktop.purchases", "ok") == "fail") return fail("purchases are set to fail");
    if (!Product(sku)) return fail("unknown product");
    for (const auto& [original, id] : m_Open)
        if (id == sku) return fail("an earlier purchase of it is not consumed yet");

    Json record = Json::object();
    // The counter rises only once the checks have passed; the first order reads "DESKTOP.0001-"
    // and 12 random hex digits.
    record["orderId"] = fmt::format("DESKTOP.{:04d}-{}", ++m_Orders, RandomHex(6));
    record["packageName"] = Application::Identifier();
    record["productId"] = sku;
    record["purchaseTime"] = Clock::UnixMillis();
    record["purchaseState"] = 0;
    record["purchaseToken"] = RandomHex(16);
    record["quantity"] = 1;
    // Dumped once and reused: this exact text is the key in m_Open, the signed content and the
    // Original in the reply. Consume finds the order only by the identical text.
    const std::string original = record.dump();
    // Recorded now, not when the reply goes out, so a second purchase of the product during the
    // delay is refused.
    m_Open.Put(original, sku);
    Log::Info("DesktopHost: purchase of {} succeeded", sku);
    Later(PurchaseSeconds, {{"Method", "CbPayConsumeBuy"},
                            {"IsOk", 1},
                            {"ProductId", sku},
                            {"Original", original},
                            {"Signature", SignatureOf(original)}});
}

void DesktopHost::Consume(const HostCall& call) {
    const std::string original = Arg(call, 0);
    const std::string* sku = m_Open.Find(original);
    // The signature is worked out again from the text instead of being stored with the order.
    // Neither outcome sends a reply.
    if (!sku || Arg(call, 1) != SignatureOf(original)) {
        Log::Error("DesktopHost: consume of an unknown purchase refused");
        return;
    }
    // sku points into m_Open, so it is read before Erase removes the entry.
    Log::Info("DesktopHost: purchase of {} consumed", *sku);
    m_Open.Erase(original);
}

void DesktopHost::SignIn(const HostCall& call) {
    if (Settings::Get("host.desktop.signin", "ok") == "fail") {
        Log::Info("DesktopHost: sign-in fails (setting)");
        return AnswerSequence(call, {{"openId", ""}, {"openToken", ""}, {"email", ""}, {"loginType", 0}, {"authCode", ""}});
    }
    const std::string account = Settings::Get("host.desktop.account", "player");
    // Stable for one account on one machine, like a platform's player id.
    const std::string openId = "desktop-" + Md5::Hex(account + "/" + Application::DeviceUniqueIdentifier()).substr(0, 20);
    Log::Info("DesktopHost: signed in as the local account {}", account);
    // openId stays the same between calls, while openToken and authCode are drawn anew each time.
    AnswerSequence(call, {{"openId", openId},
                          {"openToken", RandomHex(16)},
                          {"email", account + "@desktop.local"},
                          {"loginType", 3},
                          {"authCode", RandomHex(16)}});
}

} // namespace Engine
