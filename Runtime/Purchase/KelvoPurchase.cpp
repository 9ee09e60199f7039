/*
 * Translates between the game's product ids and the store's. InitProducts subscribes to the bridge
 * events before it starts the delayed price query, so the handlers are in place when replies come.
 * Price replies update SkuMap, and purchase results go through AppIdOf to the subclass's OnPayOk
 * methods.
 */
#include "Runtime/Purchase/KelvoPurchase.h"
#include "Engine/Core/JsonReader.h"

#include "Engine/Core/Log.h"
#include "Runtime/Bridge/Constant.h"
#include "Runtime/Bridge/ExtJsonReply.h"
#include "Runtime/Bridge/KelvoBridge.h"

namespace Kelvo {

const KelvoPurchase::ProductDetail KelvoPurchase::EMPTY{"", "", "", "??", "??"};

void KelvoPurchase::Awake() {
    Ins = this;
}

void KelvoPurchase::Start() {
    InitProducts();
}

void KelvoPurchase::InitProducts() {
    CBPaySkuQuery.AddFirst(this, &KelvoPurchase::OnSkuQuery);
    CBPayConsumeBuy.Add(this, &KelvoPurchase::OnConsumeBuy);
    CBPaySubsBuy.Add(this, &KelvoPurchase::OnSubsBuy);

    // Fills both maps and returns the store ids to query. For game id "coins" and store id
    // "coins_a", Reverse maps "coins_a" to "coins" and SkuMap maps "coins" to the record.
    auto index = [](const std::vector<ProductDetail>& list) {
        std::vector<std::string> ids;
        for (const auto& p : list) {
            ids.push_back(p.skuAndroid);
            Reverse.Put(p.skuAndroid, p.skuVantle);
            // SkuMap holds its own copy, so later prices appear there and not in ProductConsume or
            // ProductSubs.
            SkuMap.Put(p.skuVantle, p);
        }
        return ids;
    };
    std::vector<std::string> consume = index(ProductConsume);
    std::vector<std::string> subs = index(ProductSubs);
    StartRoutine(QueryLater(std::move(consume), std::move(subs)));
}

// The id lists are taken by value because the routine is still waiting after InitProducts has
// returned. An empty list sends no query.
Engine::Routine KelvoPurchase::QueryLater(std::vector<std::string> consume, std::vector<std::string> subs) {
    co_await Engine::WaitSeconds(0.5f);
    if (!consume.empty()) KelvoBridge::Plat()->PayConsumeQuery(consume);
    if (!subs.empty()) KelvoBridge::Plat()->PaySubsQuery(subs);
}

bool KelvoPurchase::BuyProduct(const std::string& skuVantle, bool isConsume) {
    const ProductDetail* p = SkuMap.Find(skuVantle);
    if (!p) {
        Engine::Log::Error("KelvoPurchase: no product {} to buy", skuVantle);
        return false;
    }
    if (isConsume)
        KelvoBridge::Plat()->PayConsumeBuy(p->skuAndroid);
    else
        KelvoBridge::Plat()->PaySubsBuy(p->skuAndroid);
    // True means only that the request was passed on; the outcome arrives later through
    // CBPayConsumeBuy or CBPaySubsBuy.
    return true;
}

// Refers to the record in SkuMap itself, not a copy, so read prices from here rather than from the
// product lists.
const KelvoPurchase::ProductDetail& KelvoPurchase::GetProduct(const std::string& skuVantle) {
    const ProductDetail* p = SkuMap.Find(skuVantle);
    return p ? *p : EMPTY;
}

void KelvoPurchase::OnSkuQuery(const Json& obj) {
    using C = Constant;
    const Json details = ExtJsonReply::OptJArray(obj, C::KeyPayDetails);
    for (const auto& d : details) {
        if (!d.is_object()) {
            Engine::Log::Error("KelvoPurchase: a product detail that is not an object was skipped");
            continue;
        }
        const std::string storeId = ExtJsonReply::OptString(d, C::KeyPayProductId, "");
        const std::string* appId = Reverse.Find(storeId);
        ProductDetail* p = appId ? SkuMap.Find(*appId) : nullptr;
        if (!p) {
            // One stray entry must not keep the prices after it from the players.
            Engine::Log::Error("KelvoPurchase: the store reports a price for the unknown product {}; skipped",
                               storeId);
            continue;
        }
        // A detail without a price stores "", which replaces the table's default.
        p->price = ExtJsonReply::OptString(d, C::KeyPayPrice, "");
        p->special = ExtJsonReply::OptString(d, C::KeyPaySpecial, "");
    }
}

std::string KelvoPurchase::AppIdOf(const std::string& storeId, const std::string& original) {
    if (const std::string* appId = Reverse.Find(storeId)) return *appId;
    // The order id identifies the purchase for support; the rest of the record (its token) stays out of the
    // log.
    std::string order = "no order record";
    try {
        // A parse failure is caught here so that the caller still delivers the result, with an
        // empty id. An empty record, or one without "orderId", keeps the text "no order record".
        Json rec = Engine::JsonReader::Parse(original);
        if (rec.is_object() && rec.contains("orderId"))
            order = "order " + ExtJsonReply::OptString(rec, "orderId", "");
    } catch (const std::exception&) {
        if (!original.empty()) order = "an unreadable order record";
    }
    Engine::Log::Error("KelvoPurchase: a purchase result for the unknown product {} ({})", storeId, order);
    return "";
}

void KelvoPurchase::OnConsumeBuy(const Json& obj) {
    using C = Constant;
    // Only the value 1 counts as success; a reply without the field falls back to 0 and is
    // reported as failed.
    const bool isOk = ExtJsonReply::OptInt(obj, C::KeyIsOk, 0) == 1;
    const std::string original = ExtJsonReply::OptString(obj, C::KeyPayOriginal, "");
    // An unknown product does not stop the call below: the subclass gets "" as the id and has to
    // check for it even when isOk is true.
    const std::string appId = AppIdOf(ExtJsonReply::OptString(obj, C::KeyPayProductId, ""), original);
    OnPayOkConsume(isOk, appId, obj, original, ExtJsonReply::OptString(obj, C::KeyPaySignature, ""));
}

void KelvoPurchase::OnSubsBuy(const Json& obj) {
    using C = Constant;
    const bool isOk = ExtJsonReply::OptInt(obj, C::KeyIsOk, 0) == 1;
    // Read separately from isOk, so the subclass can receive a successful result with isBuy false;
    // an absent field also gives false.
    const bool isBuy = ExtJsonReply::OptInt(obj, "IsBuy", 0) == 1;
    const std::string original = ExtJsonReply::OptString(obj, C::KeyPayOriginal, "");
    const std::string appId = AppIdOf(ExtJsonReply::OptString(obj, C::KeyPayProductId, ""), original);
    OnPayOkSubs(isOk, isBuy, appId, obj, original);
}

} // namespace Kelvo
