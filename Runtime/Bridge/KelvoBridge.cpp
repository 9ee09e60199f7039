/*
 * Receives the host's messages and routes each to the action or event waiting for it. Awake
 * creates the sender and subscribes to the host service; OnMsgByNative then parses a message,
 * tries its sequence number against Callbacks and otherwise hands it to Dispatch by name. Advert
 * results pass through AdResult, which works only after AwaitInterstitial or AwaitReward has armed
 * the matching pair. Exceptions from parsing, reply actions and event handlers are logged here and
 * go no further.
 */
#include "Runtime/Bridge/KelvoBridge.h"
#include "Engine/Core/JsonReader.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Host/HostService.h"
#include "Runtime/Bridge/Constant.h"
#include "Runtime/Bridge/ExtJsonReply.h"
#include "Runtime/Bridge/KelvoPlatAndroid.h"
#include "Runtime/Purchase/KelvoPurchase.h"

namespace Kelvo {

KelvoBridge::KelvoBridge() {
    isNotDestroyOnLoad = true;
}

KelvoBridge::~KelvoBridge() = default;

IKelvoBridge* KelvoBridge::Plat() {
    // The instance must also have its sender, which Awake creates; before that, callers get the
    // shared fallback. The caller does not own the returned pointer.
    if (KelvoBridge* b = Ins.Get(); b && b->plat) return b->plat.get();
    static KelvoPlatAndroid orphan;
    Engine::Log::Error("KelvoBridge: no bridge in the scene; the host's answers will be lost");
    return &orphan;
}

void KelvoBridge::Awake() {
    // A copy that does not become the instance stops here without subscribing, so a host message
    // is not handled twice.
    if (!ClaimInstance()) return;
    plat = std::make_unique<KelvoPlatAndroid>();
    Engine::GetService<Engine::HostService>().MessageReceived.Add(
        this, [this](const std::string& message) { OnMsgByNative(message); });
}

void KelvoBridge::Start() {
    plat->AppLogoOver();
    // The advert is shown with empty actions. The show still arms the pending flag, and the result
    // then clears it without running anything.
    CBAppHomeResume = [] { Plat()->AdInterstitialShow("HomeResume", nullptr, nullptr); };
    CBAdRewardNoFill = [] { Plat()->AppToast(NoFillText, 0); };
}

void KelvoBridge::OnDestroy() {
    // The host service may already be gone. While it exists, the subscription must be removed,
    // because its lambda holds this object's address.
    if (auto* host = Engine::Loop::Get().FindService<Engine::HostService>())
        host->MessageReceived.RemoveOwner(this);
}

// Arming again replaces the earlier pair, whose actions then never run.
void KelvoBridge::AwaitInterstitial(Action okCB, Action failCB) {
    CBAdInterstitialOk = std::move(okCB);
    CBAdInterstitialFail = std::move(failCB);
    m_InterstitialPending = true;
}

// Kept apart from the interstitial pair, so both kinds can be pending at once without taking each
// other's result.
void KelvoBridge::AwaitReward(Action okCB, Action failCB) {
    CBAdRewardOk = std::move(okCB);
    CBAdRewardFail = std::move(failCB);
    m_RewardPending = true;
}

void KelvoBridge::OnMsgByNative(const std::string& message) {
    Json msg;
    try {
        msg = Engine::JsonReader::Parse(message);
    } catch (const std::exception& e) {
        Engine::Log::Error("KelvoBridge: a host message that is not JSON was dropped: {}", e.what());
        return;
    }
    if (!msg.is_object()) {
        Engine::Log::Error("KelvoBridge: a host message that is not a JSON object was dropped");
        return;
    }

    // With call 7 pending, a message with Sequence 7 completes it and ends here, even if it also
    // has a Method. Without a match, the message is treated as an event.
    const int32_t sequence = ExtJsonReply::OptInt(msg, Constant::KeySequence, 0);
    if (auto it = Callbacks.find(sequence); it != Callbacks.end()) {
        // Taken out before it runs: an action that throws, or a second reply, finds no entry.
        IKelvoBridge::ReplyAction action = std::move(it->second);
        Callbacks.erase(it);
        if (action.OwnerGone()) {
            Engine::Log::Info(
                "KelvoBridge: the reply to message {} came after its receiver was gone; dropped", sequence);
            return;
        }
        try {
            action.Run(msg);
        } catch (const std::exception& e) {
            Engine::Log::Error("KelvoBridge: the reply action of message {} failed: {}", sequence, e.what());
        }
        return;
    }

    const std::string method = ExtJsonReply::OptString(msg, Constant::KeyMethod, "");
    try {
        Dispatch(method, msg);
    } catch (const std::exception& e) {
        Engine::Log::Error("KelvoBridge: host event {} failed: {}", method, e.what());
    }
}

void KelvoBridge::AdResult(bool isOk, Action& ok, Action& fail, bool& pending, const char* kind) {
    if (!pending) {
        // A duplicate or late result must never grant a second reward.
        Engine::Log::Info("KelvoBridge: {} result with no advert showing; ignored", kind);
        return;
    }
    // Both actions are moved out and the flag is cleared before either runs. An ok action can
    // therefore show the next advert and arm new actions without having them wiped afterwards.
    Action okCB = std::move(ok), failCB = std::move(fail);
    ok = nullptr;
    fail = nullptr;
    pending = false;
    (isOk ? okCB : failCB).Run();
}

void KelvoBridge::Dispatch(const std::string& method, const Json& msg) {
    using C = Constant;
    // Banner and native adverts report alike: scene, width, height, with an empty scene and zero
    // sizes for missing keys.
    auto sized = [&](const SizeAction& hook) {
        const std::string scene = ExtJsonReply::OptString(msg, C::KeyScene, "");
        hook.Run(scene, ExtJsonReply::OptInt(msg, C::KeyWidth, 0),
                 ExtJsonReply::OptInt(msg, C::KeyHeight, 0));
    };
    // The pointer to member lets one lambda serve all three store events. The store component is
    // looked up on each event, since it may not exist.
    auto store = [&](Engine::Event<const Json&> KelvoPurchase::*event) {
        KelvoPurchase* purchase = KelvoPurchase::Ins.Get();
        if (!purchase) {
            Engine::Log::Error("KelvoBridge: store event {} arrived with no store component; dropped",
                               method);
            return;
        }
        (purchase->*event).Raise(msg);
    };

    // An unset hook simply does not run, so an event nobody listens to is harmless.
    if (method == C::CbAppResumeByHome) {
        CBAppHomeResume.Run();
    } else if (method == C::CbAdSplashClose) {
        CbAdSplashClose.Run();
    } else if (method == C::CbAdBannerShow) {
        sized(CBAdBannerShow);
    } else if (method == C::CbAdNativeShow) {
        sized(CBAdNativeShow);
    } else if (method == C::CbAdInterstitialRst) {
        AdResult(ExtJsonReply::OptInt(msg, C::KeyIsOk, 0) == 1, CBAdInterstitialOk, CBAdInterstitialFail,
                 m_InterstitialPending, "interstitial");
    } else if (method == C::CbAdRewardRst) {
        AdResult(ExtJsonReply::OptInt(msg, C::KeyIsOk, 0) == 1, CBAdRewardOk, CBAdRewardFail, m_RewardPending,
                 "rewarded");
    } else if (method == C::CbAdVideoState) {
        // A missing state is passed on as 0.
        CBAdVideoState.Run(ExtJsonReply::OptInt(msg, C::KeyState, 0));
    } else if (method == C::CbAdRewardNoFill) {
        CBAdRewardNoFill.Run();
    } else if (method == C::CbPaySkuQuery) {
        store(&KelvoPurchase::CBPaySkuQuery);
    } else if (method == C::CbPayConsumeBuy) {
        store(&KelvoPurchase::CBPayConsumeBuy);
    } else if (method == C::CbPaySubsBuy) {
        store(&KelvoPurchase::CBPaySubsBuy);
    }
}

} // namespace Kelvo
