#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/OrderedMap.h"
#include "Runtime/Purchase/KelvoPurchase.h"

#include <string>
#include <utility>

namespace Tidewold {

// The game's store over the store layer: the product table, the confirmed purchases waiting for the
// board, and their grants. A purchase is consumed at the store only once its grant is on disk, so a
// kill at any point leaves either the old file and a purchase the store reports again, or both.
class Purchase : public Kelvo::KelvoPurchase {
public:
    // The game ids of the products.
    static constexpr const char* SkuIsland2 = "Fogep2";
    static constexpr const char* SkuIsland3 = "Fogep3";
    static constexpr const char* SkuIsland4 = "Fogep4";
    static constexpr const char* SkuIsland6 = "Fogep6";
    static constexpr const char* SkuIsland8 = "Fogep8";
    static constexpr const char* SkuGem1 = "10005";
    static constexpr const char* SkuGem2 = "10006";
    static constexpr const char* SkuGem3 = "10007";
    static constexpr const char* SkuGem4 = "10008";
    static constexpr const char* SkuGem5 = "10009";
    static constexpr const char* SkuGem6 = "10010";
    static constexpr const char* SkuWorker1 = "10053";
    static constexpr const char* SkuWorker2 = "10054";
    static constexpr const char* SkuWorker3 = "10055";
    static constexpr const char* SkuActivePkg10 = "1001";
    static constexpr const char* SkuActivePkg11 = "1002";
    static constexpr const char* SkuActivePkg12 = "1003";
    static constexpr const char* SkuActivePkg0 = "1019";
    static constexpr const char* SkuActivePkg2 = "1004";
    static constexpr const char* SkuActiveEnergy1 = "1016";
    static constexpr const char* SkuActiveEnergy2 = "1017";
    static constexpr const char* SkuActiveNpcX = "1006";
    static constexpr const char* SkuBufCoin = "1007";
    static constexpr const char* SkuBufEnergy = "1008";
    static constexpr const char* SkuBufReap = "1009";
    static constexpr const char* SkuTargetBuild1 = "1010";
    static constexpr const char* SkuTargetBuild2 = "1011";
    static constexpr const char* SkuTargetBox1 = "1012";
    static constexpr const char* SkuTargetBox2 = "1013";
    static constexpr const char* SkuTargetMerge1 = "1014";
    static constexpr const char* SkuTargetMerge2 = "1015";
    static constexpr const char* SkuGnomeEP = "1018";

    // The store layer's instance seen as the game's store; none when there is none or it is another.
    static Purchase* Instance() { return dynamic_cast<Purchase*>(Kelvo::KelvoPurchase::Ins.Get()); }

    // Confirmed purchases not granted yet: the store's purchase record -> (game id, signature).
    // Memory only: the store reports an unconsumed purchase again at the next start.
    Engine::OrderedMap<std::string, std::pair<std::string, std::string>> receipt;
    // The store has answered the price query.
    bool isQueryOk = false;
    // Raised once the store's prices are in; listeners read them again through GetPrice.
    Engine::Event<> onSkuQueryOk;

    const std::vector<ProductDetail>& DetailsConsume() const { return ProductConsume; }

    void InitProducts() override;
    // The product's display price: the table's until the store answers, then the store's; "??" for an
    // id outside the table.
    static std::string GetPrice(const std::string& skuVantle);
    // Asks the store to buy the product; an id outside the table is ignored.
    void BuyConsumable(const std::string& skuVantle);

    void OnPayOkConsume(bool isOk, const std::string& skuVantle, const Json& obj, const std::string& original,
                        const std::string& signature) override;
    void OnPayOkSubs(bool isOk, bool isBuy, const std::string& skuVantle, const Json& obj,
                     const std::string& original) override;

    // Grants the queued receipts once the board is loaded, saves, and only then consumes them at the
    // store. Receipts waiting for the board stay queued.
    void PaymentCheck();
    // Grants one product; true when the grant ran (an open island's receipt counts: there is nothing
    // left to give). False, logged, for an id no grant exists for.
    bool PaymentAward(const std::string& original, const std::string& skuVantle,
                      const std::string& signature);

private:
    void OnSkuQueryDone(const Json& obj);
};

} // namespace Tidewold
