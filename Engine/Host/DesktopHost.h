#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Engine/Host/IHost.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The host for play on the desktop: it answers the bridge's messages as the phone's host would.
//   - A rewarded advert "plays" for about a second, then reports success; interstitials, banners,
//     native adverts, analytics, vibration, review, sharing and toasts are logged.
//   - Store queries answer from the product table assets/host/products.json; a purchase succeeds
//     with a generated order record and signature, and a product cannot be bought again until its
//     purchase has been consumed.
//   - Platform sign-in answers with a local account.
// Settings switch the answers: "host.desktop.adverts" = ok | fail | nofill,
// "host.desktop.purchases" = ok | fail, "host.desktop.signin" = ok | fail,
// "host.desktop.account" = the local account's name (default "player").
class DesktopHost : public IHost {
public:
    static constexpr float AdvertSeconds = 1.0f;
    static constexpr float PurchaseSeconds = 0.5f;
    static constexpr const char* ProductsAsset = "host/products.json";

    HostValue Invoke(const HostCall& call) override;
    void Update(float unscaledDelta) override;

    // Purchases made and not yet consumed: order record text -> store product id.
    const OrderedMap<std::string, std::string>& OpenPurchases() const { return m_Open; }

private:
    struct Scheduled {
        double Due;
        std::string Json;
    };

    void Message(const HostCall& call);
    bool Query(const HostCall& call) const;
    void Later(float seconds, const nlohmann::ordered_json& message);
    void AnswerSequence(const HostCall& call, nlohmann::ordered_json reply);

    void ShowRewarded(const HostCall& call);
    void QueryProducts(const HostCall& call);
    void Buy(const HostCall& call);
    void Consume(const HostCall& call);
    void SignIn(const HostCall& call);

    const nlohmann::ordered_json* Product(const std::string& productId);
    static std::string Arg(const HostCall& call, size_t i);

    double m_Time = 0;
    std::vector<Scheduled> m_Scheduled;
    std::optional<nlohmann::ordered_json> m_Products;
    OrderedMap<std::string, std::string> m_Open;
    int m_Orders = 0;
};

} // namespace Engine
