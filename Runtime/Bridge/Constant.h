/*
 * Holds the strings shared with the host, in three groups: method names KelvoPlatAndroid sends,
 * event names KelvoBridge::Dispatch compares, and JSON keys of host messages. They are matched as
 * exact text, so a change of spelling or case breaks the link without a compile error.
 */
#pragma once

namespace Kelvo {

// Message names, event names and reply keys of the host bridge; the host layer fixes them.
struct Constant {
    // Sent by AppLogoOver, which the bridge calls in its Start; the operation and the message
    // differ in name.
    static constexpr const char* MethodAppLogo = "AppLogo";
    static constexpr const char* MethodAppRate = "AppRate";
    static constexpr const char* MethodAppShare = "AppShare";
    static constexpr const char* MethodAppVibrate = "AppVibrate";
    static constexpr const char* MethodAppToast = "AppToast";
    static constexpr const char* MethodAppGameExit = "AppGameExit";
    static constexpr const char* MethodAppAnaly = "AppAnaly";
    static constexpr const char* MethodAdNoAD = "AdNoAD";
    static constexpr const char* MethodAdBannerShow = "AdBannerShow";
    static constexpr const char* MethodAdBannerHide = "AdBannerHide";
    static constexpr const char* MethodAdInterstitialShow = "AdInterstitialShow";
    // Answered at once by the host call's return value, whereas the outcome of a show arrives
    // later as an event.
    static constexpr const char* MethodAdInterstitialIsReady = "AdInterstitialIsReady";
    static constexpr const char* MethodAdRewardShow = "AdRewardShow";
    static constexpr const char* MethodAdRewardIsReady = "AdRewardIsReady";
    // Carries a list of portals, one argument for each.
    static constexpr const char* MethodAdRewardBadgeCheck = "AdRewardBadgeCheck";
    static constexpr const char* MethodAdNativeShow = "AdNativeShow";
    static constexpr const char* MethodAdNativeHide = "AdNativeHide";
    static constexpr const char* MethodPayConsumeQuery = "PayConsumeQuery";
    static constexpr const char* MethodPayConsumeBuy = "PayConsumeBuy";
    // Takes two arguments by position: the original text, then its signature.
    static constexpr const char* MethodPayConsumeConsume = "PayConsumeConsume";
    static constexpr const char* MethodPayRestore = "PayRestore";
    static constexpr const char* MethodPaySubsQuery = "PaySubsQuery";
    static constexpr const char* MethodPaySubsBuy = "PaySubsBuy";
    static constexpr const char* MethodPaySubsManager = "PaySubsManager";

    // Event names are looked at only when a message's sequence number matches no pending call. A
    // name Dispatch does not know has no effect.
    static constexpr const char* CbAppResumeByHome = "CbAppResumeByHome";
    static constexpr const char* CbAdSplashClose = "CbAdSplashClose";
    static constexpr const char* CbAdBannerShow = "CbAdBannerShow";
    // Settles the pair of actions armed by the last interstitial show; CbAdRewardRst does the same
    // for rewarded adverts.
    static constexpr const char* CbAdInterstitialRst = "CbAdInterstitialRst";
    static constexpr const char* CbAdRewardRst = "CbAdRewardRst";
    static constexpr const char* CbAdVideoState = "CbAdVideoState";
    static constexpr const char* CbAdRewardNoFill = "CbAdRewardNoFill";
    static constexpr const char* CbAdNativeShow = "CbAdNativeShow";
    // This and the two buy events below are raised on KelvoPurchase with the whole message.
    static constexpr const char* CbPaySkuQuery = "CbPaySkuQuery";
    static constexpr const char* CbPayConsumeBuy = "CbPayConsumeBuy";
    static constexpr const char* CbPaySubsBuy = "CbPaySubsBuy";

    static constexpr const char* KeyMethod = "Method";
    // Reads as 0 when absent, a number no call carries because numbering starts at 1.
    static constexpr const char* KeySequence = "Sequence";
    static constexpr const char* KeyScene = "Scene";
    static constexpr const char* KeyPortal = "Portal";
    static constexpr const char* KeyWidth = "Width";
    static constexpr const char* KeyHeight = "Height";
    // Success is exactly 1, as a number or as text. A JSON true reads as 0 and so counts as
    // failure.
    static constexpr const char* KeyIsOk = "IsOk";
    static constexpr const char* KeyState = "State";
    static constexpr const char* KeyPayProductId = "ProductId";
    static constexpr const char* KeyPayDetails = "Details";
    static constexpr const char* KeyPayPrice = "Price";
    static constexpr const char* KeyPaySpecial = "Special";
    static constexpr const char* KeyPayOriginal = "Original";
    static constexpr const char* KeyPaySignature = "Signature";
};

} // namespace Kelvo
