#pragma once
#include "Runtime/Bridge/BridgeAction.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

// The operations the app asks of the phone's host. Every operation is one message with the next
// sequence number; results come back as host messages to KelvoBridge::OnMsgByNative.
class IKelvoBridge {
public:
    using Json = nlohmann::ordered_json;
    using Strings = std::vector<std::string>;
    // Runs with the whole reply object of a Call.
    using ReplyAction = BridgeAction<const Json&>;
    using Action = BridgeAction<>;

    virtual ~IKelvoBridge() = default;

    // The order of these operations is the host protocol's; keep it.
    virtual void Call(const std::string& method, ReplyAction callback, const Strings& args) = 0;
    virtual bool CallBool(const std::string& method, const Strings& args) = 0;
    virtual int32_t CallInt(const std::string& method, const Strings& args) = 0;
    virtual float CallFloat(const std::string& method, const Strings& args) = 0;
    virtual std::string CallString(const std::string& method, const Strings& args) = 0;
    virtual void AppLogoOver() = 0;
    virtual void AppGameExit() = 0;
    virtual void AppRate() = 0;
    virtual void AppShare(const std::string& title, const std::string& content) = 0;
    virtual void AppVibrate(int64_t million) = 0;
    virtual void AppToast(const std::string& content, int32_t time) = 0;
    virtual void AppAnaly(const std::string& category, const std::string& json) = 0;
    virtual void AdNoAD(bool isNoAD) = 0;
    virtual void AdBannerShow(const std::string& Scene) = 0;
    virtual void AdBannerHide(const std::string& Scene) = 0;
    virtual void AdInterstitialShow(const std::string& Scene, Action okCB, Action failCB) = 0;
    virtual bool AdInterstitialIsReady(const std::string& Scene) = 0;
    virtual void AdRewardShow(const std::string& Scene, const std::string& Portal, Action okCB,
                              Action failCB) = 0;
    virtual bool AdRewardIsReady(const std::string& Scene, const std::string& Portal) = 0;
    virtual void AdRewardBadgeCheck(const Strings& Portal) = 0;
    virtual void AdNativeShow(const std::string& Scene) = 0;
    virtual void AdNativeHide(const std::string& Scene) = 0;
    virtual void PayConsumeQuery(const Strings& skuList) = 0;
    virtual void PayConsumeBuy(const std::string& sku) = 0;
    virtual void PayConsumeConsume(const std::string& original, const std::string& signature) = 0;
    virtual void PayRestore(const std::string& sku) = 0;
    virtual void PaySubsQuery(const Strings& skuList) = 0;
    virtual void PaySubsBuy(const std::string& sku) = 0;
    virtual void PaySubsManager(const std::string& sku) = 0;

    // One analytics event without details.
    void AppAnaly(const std::string& category) { AppAnaly(category, ""); }
};

} // namespace Kelvo
