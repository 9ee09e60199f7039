#pragma once
#include "Engine/Host/HostClass.h"
#include "Runtime/Bridge/IKelvoBridge.h"

namespace Kelvo {

// The bridge's operations as calls of the host class's static entry points. Each message carries
// KelvoBridge::Sequence, which goes up by one once the host call has returned (a call the host
// refused does not use up its number).
class KelvoPlatAndroid : public IKelvoBridge {
public:
    KelvoPlatAndroid();

    // A handle on the host class "com.kelvo.vantle.app.KelvoBridge".
    Engine::HostClass bridge;

    using IKelvoBridge::AppAnaly;

    void Call(const std::string& method, ReplyAction callback, const Strings& args) override;
    bool CallBool(const std::string& method, const Strings& args) override;
    int32_t CallInt(const std::string& method, const Strings& args) override;
    float CallFloat(const std::string& method, const Strings& args) override;
    std::string CallString(const std::string& method, const Strings& args) override;
    void AppLogoOver() override;
    void AppGameExit() override;
    void AppRate() override;
    void AppShare(const std::string& title, const std::string& content) override;
    void AppVibrate(int64_t million) override;
    void AppToast(const std::string& content, int32_t time) override;
    void AppAnaly(const std::string& category, const std::string& json) override;
    void AdNoAD(bool isNoAD) override;
    void AdBannerShow(const std::string& Scene) override;
    void AdBannerHide(const std::string& Scene) override;
    void AdInterstitialShow(const std::string& Scene, Action okCB, Action failCB) override;
    bool AdInterstitialIsReady(const std::string& Scene) override;
    void AdRewardShow(const std::string& Scene, const std::string& Portal, Action okCB,
                      Action failCB) override;
    bool AdRewardIsReady(const std::string& Scene, const std::string& Portal) override;
    void AdRewardBadgeCheck(const Strings& Portal) override;
    void AdNativeShow(const std::string& Scene) override;
    void AdNativeHide(const std::string& Scene) override;
    void PayConsumeQuery(const Strings& skuList) override;
    void PayConsumeBuy(const std::string& sku) override;
    void PayConsumeConsume(const std::string& original, const std::string& signature) override;
    void PayRestore(const std::string& sku) override;
    void PaySubsQuery(const Strings& skuList) override;
    void PaySubsBuy(const std::string& sku) override;
    void PaySubsManager(const std::string& sku) override;

private:
    // The five raw senders, one per entry point.
    void CallStatic(const std::string& method, const Strings& args);
    bool CallStaticBool(const std::string& method, const Strings& args);
    int32_t CallStaticInt(const std::string& method, const Strings& args);
    float CallStaticFloat(const std::string& method, const Strings& args);
    std::string CallStaticString(const std::string& method, const Strings& args);
};

} // namespace Kelvo
