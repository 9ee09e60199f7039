#pragma once
#include "Runtime/Purchase/KelvoPurchase.h"

#include <string>

namespace Tidewold {

// The game's store over the store layer. The product table, the receipts and their grants come with
// the shop; the game scene has no store yet, so its start-up finds no instance.
class Purchase : public Kelvo::KelvoPurchase {
public:
    // The store layer's instance seen as the game's store; none when there is none or it is another.
    static Purchase* Instance() { return dynamic_cast<Purchase*>(Kelvo::KelvoPurchase::Ins.Get()); }

    // Grants the receipts paid but not yet granted; there are none to grant yet.
    void PaymentCheck() {}

    void OnPayOkConsume(bool isOk, const std::string& skuVantle, const Json& obj, const std::string& original,
                        const std::string& signature) override;
    void OnPayOkSubs(bool isOk, bool isBuy, const std::string& skuVantle, const Json& obj,
                     const std::string& original) override;
};

} // namespace Tidewold
