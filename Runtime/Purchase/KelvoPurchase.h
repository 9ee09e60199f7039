#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Ref.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Kelvo {

// The store layer over the host bridge: turns the product table into store queries and purchase
// requests, keeps the prices the store reports and hands every purchase result to the subclass.
class KelvoPurchase : public Engine::Behaviour {
public:
    using Json = nlohmann::ordered_json;

    struct ProductDetail {
        std::string skuVantle;  // the game's own id
        std::string skuAndroid; // the Android store's id
        std::string skuIOS;
        std::string price; // the table's default until the store answers
        std::string special;
    };

    // Set when the component wakes; a later instance replaces it.
    inline static Engine::Ref<KelvoPurchase> Ins;
    // Process-wide and never cleared; an id met twice keeps the later record.
    inline static Engine::OrderedMap<std::string, ProductDetail> SkuMap;
    inline static Engine::OrderedMap<std::string, std::string> Reverse;
    // The record of an unknown id: prices read "??".
    static const ProductDetail EMPTY;

    std::vector<ProductDetail> ProductConsume;
    std::vector<ProductDetail> ProductSubs;

    // Raised by the bridge with the host's message. The layer's own price update runs before every
    // other handler of CBPaySkuQuery, so those already see the new prices.
    Engine::Event<const Json&> CBPaySkuQuery;
    Engine::Event<const Json&> CBPayConsumeBuy;
    Engine::Event<const Json&> CBPaySubsBuy;

    // Runs when the component starts. A subclass fills ProductConsume, then runs this.
    virtual void InitProducts();
    // One purchase result each. A result for a product the table does not know comes with an empty
    // skuVantle: report it, do not grant or consume it.
    virtual void OnPayOkConsume(bool isOk, const std::string& skuVantle, const Json& obj,
                                const std::string& original, const std::string& signature) = 0;
    virtual void OnPayOkSubs(bool isOk, bool isBuy, const std::string& skuVantle, const Json& obj,
                             const std::string& original) = 0;

    // Asks the store to buy the product; false (and nothing sent) for an id the table does not hold.
    bool BuyProduct(const std::string& skuVantle, bool isConsume);
    static const ProductDetail& GetProduct(const std::string& skuVantle);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnSkuQuery(const Json& obj);
    void OnConsumeBuy(const Json& obj);
    void OnSubsBuy(const Json& obj);
    // The app id of a store id, or "" with an error line naming the purchase.
    static std::string AppIdOf(const std::string& storeId, const std::string& original);
    Engine::Routine QueryLater(std::vector<std::string> consume, std::vector<std::string> subs);
};

} // namespace Kelvo
