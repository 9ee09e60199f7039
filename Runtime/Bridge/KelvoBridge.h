#pragma once
#include "Runtime/Bridge/IKelvoBridge.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Kelvo {

// The app's end of the message bridge to the phone's host; one for the whole process (a copy in a
// later scene removes itself). Messages from the host arrive as JSON texts in OnMsgByNative: a
// "Sequence" with a pending Call completes that call, anything else is an event by its "Method".
class KelvoBridge : public MonoSingleton<KelvoBridge> {
public:
    using Json = nlohmann::ordered_json;
    using Action = IKelvoBridge::Action;
    using SizeAction = BridgeAction<const std::string&, int32_t, int32_t>;

    static constexpr const char* NoFillText =
        "Ads is not ready\xEF\xBC\x8Cplease try later or check your network.";

    // The number the next message to the host carries; starts at 1 and only grows.
    inline static int32_t Sequence = 1;

    KelvoBridge();
    ~KelvoBridge() override;

    std::unique_ptr<IKelvoBridge> plat;
    // The bridge in use. Without a live bridge the messages still go to the host, with an error line,
    // but no reply can find its way back.
    static IKelvoBridge* Plat();

    Action CBAppHomeResume;
    Action CbAdSplashClose;
    Action CBAdRewardNoFill;
    Action CBAdInterstitialOk;
    Action CBAdInterstitialFail;
    Action CBAdRewardOk;
    Action CBAdRewardFail;
    BridgeAction<int32_t> CBAdVideoState;
    SizeAction CBAdBannerShow;
    SizeAction CBAdNativeShow;

    // Pending Call replies by sequence number.
    std::map<int32_t, IKelvoBridge::ReplyAction> Callbacks;

    // The show operations arm their result hooks here; the first result takes and clears them.
    void AwaitInterstitial(Action okCB, Action failCB);
    void AwaitReward(Action okCB, Action failCB);
    bool InterstitialPending() const { return m_InterstitialPending; }
    bool RewardPending() const { return m_RewardPending; }

    // One message of the host (a JSON object text).
    void OnMsgByNative(const std::string& message);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Dispatch(const std::string& method, const Json& msg);
    void AdResult(bool isOk, Action& ok, Action& fail, bool& pending, const char* kind);

    bool m_InterstitialPending = false;
    bool m_RewardPending = false;
};

} // namespace Kelvo
