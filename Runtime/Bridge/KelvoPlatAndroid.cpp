/*
 * Turns each bridge operation into one host call made of the current sequence number, a method
 * name from Constant and a list of text arguments. The CallStatic functions do the sending, one
 * per return type, and move the shared KelvoBridge::Sequence on afterwards. Operations with a
 * later answer first leave their actions with the live KelvoBridge: Call files them by number, the
 * advert shows arm a pair. The rest either return the host's value directly or send and forget.
 */
#include "Runtime/Bridge/KelvoPlatAndroid.h"

#include "Engine/Core/Log.h"
#include "Runtime/Bridge/Constant.h"
#include "Runtime/Bridge/KelvoBridge.h"

#include <string>

namespace Kelvo {

namespace {

// Arguments travel as text, so a flag goes out as one of these two capitalised words.
std::string BoolArg(bool b) {
    return b ? "True" : "False";
}

} // namespace

KelvoPlatAndroid::KelvoPlatAndroid() : bridge(Engine::HostClass::BridgeClassName) {}

// The number advances only once the host call has returned: a refused message keeps it.
void KelvoPlatAndroid::CallStatic(const std::string& method, const Strings& args) {
    // The first argument names the host's entry point. There is one for each return type, so a new
    // return type needs its own.
    bridge.CallStatic("OnMsgByVantle", KelvoBridge::Sequence, method, args);
    ++KelvoBridge::Sequence;
}

bool KelvoPlatAndroid::CallStaticBool(const std::string& method, const Strings& args) {
    // The result waits in a local so that the number can move on between the host call and the
    // return.
    bool r = bridge.CallStaticBool("OnMsgByVantleBool", KelvoBridge::Sequence, method, args);
    ++KelvoBridge::Sequence;
    return r;
}

int32_t KelvoPlatAndroid::CallStaticInt(const std::string& method, const Strings& args) {
    int32_t r = bridge.CallStaticInt("OnMsgByVantleInt", KelvoBridge::Sequence, method, args);
    ++KelvoBridge::Sequence;
    return r;
}

float KelvoPlatAndroid::CallStaticFloat(const std::string& method, const Strings& args) {
    float r = bridge.CallStaticFloat("OnMsgByVantleFloat", KelvoBridge::Sequence, method, args);
    ++KelvoBridge::Sequence;
    return r;
}

std::string KelvoPlatAndroid::CallStaticString(const std::string& method, const Strings& args) {
    std::string r = bridge.CallStaticString("OnMsgByVantleString", KelvoBridge::Sequence, method, args);
    ++KelvoBridge::Sequence;
    return r;
}

void KelvoPlatAndroid::Call(const std::string& method, ReplyAction callback, const Strings& args) {
    // Filed before sending, because CallStatic sends this same number and then raises it. With
    // Sequence at 5, the action is stored under 5, the message carries 5, and the next one gets 6.
    // Filing it afterwards would put it under 6, where the reply would not find it.
    if (KelvoBridge* b = KelvoBridge::Ins.Get())
        b->Callbacks[KelvoBridge::Sequence] = std::move(callback);
    else
        Engine::Log::Error("KelvoPlatAndroid: no bridge to wait for the reply to {}", method);
    // Sent even when no bridge exists to take the reply.
    CallStatic(method, args);
}

// The four typed calls get their answer as the return value, so nothing is filed in Callbacks.
bool KelvoPlatAndroid::CallBool(const std::string& method, const Strings& args) {
    return CallStaticBool(method, args);
}

int32_t KelvoPlatAndroid::CallInt(const std::string& method, const Strings& args) {
    return CallStaticInt(method, args);
}

float KelvoPlatAndroid::CallFloat(const std::string& method, const Strings& args) {
    return CallStaticFloat(method, args);
}

std::string KelvoPlatAndroid::CallString(const std::string& method, const Strings& args) {
    return CallStaticString(method, args);
}

void KelvoPlatAndroid::AppLogoOver() {
    CallStatic(Constant::MethodAppLogo, {});
}

void KelvoPlatAndroid::AppGameExit() {
    CallStatic(Constant::MethodAppGameExit, {});
}

void KelvoPlatAndroid::AppRate() {
    CallStatic(Constant::MethodAppRate, {});
}

void KelvoPlatAndroid::AppShare(const std::string& title, const std::string& content) {
    CallStatic(Constant::MethodAppShare, {title, content});
}

void KelvoPlatAndroid::AppVibrate(int64_t million) {
    // The number is passed on unscaled, in decimal: 50 goes out as "50".
    CallStatic(Constant::MethodAppVibrate, {std::to_string(million)});
}

void KelvoPlatAndroid::AppToast(const std::string& content, int32_t time) {
    // Arguments are read by position: the text first, then the time in decimal.
    CallStatic(Constant::MethodAppToast, {content, std::to_string(time)});
}

void KelvoPlatAndroid::AppAnaly(const std::string& category, const std::string& json) {
    // Two arguments are sent even for an event without details; the one-argument overload supplies
    // an empty second one.
    CallStatic(Constant::MethodAppAnaly, {category, json});
}

void KelvoPlatAndroid::AdNoAD(bool isNoAD) {
    CallStatic(Constant::MethodAdNoAD, {BoolArg(isNoAD)});
}

void KelvoPlatAndroid::AdBannerShow(const std::string& Scene) {
    CallStatic(Constant::MethodAdBannerShow, {Scene});
}

void KelvoPlatAndroid::AdBannerHide(const std::string& Scene) {
    CallStatic(Constant::MethodAdBannerHide, {Scene});
}

void KelvoPlatAndroid::AdInterstitialShow(const std::string& Scene, Action okCB, Action failCB) {
    // Armed before the message goes out: AdResult ignores a result while nothing is pending, so
    // one arriving during the call would be lost. Without a bridge the advert is still requested,
    // but neither action will run.
    if (KelvoBridge* b = KelvoBridge::Ins.Get()) b->AwaitInterstitial(std::move(okCB), std::move(failCB));
    CallStatic(Constant::MethodAdInterstitialShow, {Scene});
}

bool KelvoPlatAndroid::AdInterstitialIsReady(const std::string& Scene) {
    // Only asks; the pending flag and the armed actions stay as they are.
    return CallStaticBool(Constant::MethodAdInterstitialIsReady, {Scene});
}

void KelvoPlatAndroid::AdRewardShow(const std::string& Scene, const std::string& Portal, Action okCB,
                                    Action failCB) {
    // The same order as for interstitials, but with the reward pair, so a pending interstitial is
    // left alone.
    if (KelvoBridge* b = KelvoBridge::Ins.Get()) b->AwaitReward(std::move(okCB), std::move(failCB));
    CallStatic(Constant::MethodAdRewardShow, {Scene, Portal});
}

bool KelvoPlatAndroid::AdRewardIsReady(const std::string& Scene, const std::string& Portal) {
    return CallStaticBool(Constant::MethodAdRewardIsReady, {Scene, Portal});
}

void KelvoPlatAndroid::AdRewardBadgeCheck(const Strings& Portal) {
    // The list itself becomes the argument list: two portals make two arguments, and an empty list
    // sends none.
    CallStatic(Constant::MethodAdRewardBadgeCheck, Portal);
}

void KelvoPlatAndroid::AdNativeShow(const std::string& Scene) {
    // Takes no actions; a CbAdNativeShow event goes to the bridge's CBAdNativeShow hook instead.
    CallStatic(Constant::MethodAdNativeShow, {Scene});
}

void KelvoPlatAndroid::AdNativeHide(const std::string& Scene) {
    CallStatic(Constant::MethodAdNativeHide, {Scene});
}

void KelvoPlatAndroid::PayConsumeQuery(const Strings& skuList) {
    // Each sku is its own argument. Nothing is filed for a reply, since store events reach
    // KelvoPurchase by event name.
    CallStatic(Constant::MethodPayConsumeQuery, skuList);
}

void KelvoPlatAndroid::PayConsumeBuy(const std::string& sku) {
    CallStatic(Constant::MethodPayConsumeBuy, {sku});
}

void KelvoPlatAndroid::PayConsumeConsume(const std::string& original, const std::string& signature) {
    // Both values are plain text to the compiler, so swapping them would go unnoticed; the order
    // is original, then signature.
    CallStatic(Constant::MethodPayConsumeConsume, {original, signature});
}

void KelvoPlatAndroid::PayRestore(const std::string& sku) {
    CallStatic(Constant::MethodPayRestore, {sku});
}

void KelvoPlatAndroid::PaySubsQuery(const Strings& skuList) {
    // Laid out like PayConsumeQuery; only the method name tells the host that subscriptions are
    // meant.
    CallStatic(Constant::MethodPaySubsQuery, skuList);
}

void KelvoPlatAndroid::PaySubsBuy(const std::string& sku) {
    // Returns once the message is sent, not when the purchase is settled; a CbPaySubsBuy event is
    // raised on KelvoPurchase.
    CallStatic(Constant::MethodPaySubsBuy, {sku});
}

void KelvoPlatAndroid::PaySubsManager(const std::string& sku) {
    CallStatic(Constant::MethodPaySubsManager, {sku});
}

} // namespace Kelvo
