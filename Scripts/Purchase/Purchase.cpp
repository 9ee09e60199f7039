/*
 * Keeps the shop's product table and turns paid receipts into grants. A successful payment is
 * queued in the receipt map by OnPayOkConsume, which then calls PaymentCheck. The check leaves the
 * queue alone until the game and the map are ready, so it has to be called again after loading.
 * PaymentAward decides on each receipt, and only accepted ones go on. The order is grant, save,
 * consume: consuming earlier could lose a paid item if the save failed.
 */
#include "Scripts/Purchase/Purchase.h"

#include "Engine/Core/Log.h"
#include "Runtime/Bridge/KelvoBridge.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"

#include <exception>
#include <vector>

namespace Tidewold {

namespace {

// The id is the game's own key, the store name goes into two fields of the product entry, and the
// price is the text used until the store's answer replaces it.
struct Row {
    const char* id;
    const char* price;
    const char* store;
};

// The products in the order the store is asked about them.
constexpr Row kProducts[] = {
    {Purchase::SkuIsland2, "US$2.99", "unlockmap2"},
    {Purchase::SkuIsland3, "US$5.69", "unlockmap3"},
    {Purchase::SkuIsland4, "US$10.19", "unlockmap4"},
    {Purchase::SkuIsland6, "US$14.59", "unlockmap6"},
    {Purchase::SkuIsland8, "US$24.59", "unlockmap8"},
    {Purchase::SkuGem1, "US$1.8", "diamondsale01"},
    {Purchase::SkuGem2, "US$4.2", "diamondsale02"},
    {Purchase::SkuGem3, "US$7.5", "diamondsale03"},
    {Purchase::SkuGem4, "US$14.6", "diamondsale04"},
    {Purchase::SkuGem5, "US$37.5", "diamondsale05"},
    {Purchase::SkuGem6, "US$73", "diamondsale06"},
    {Purchase::SkuWorker1, "US$5.2", "7daycraftsman"},
    {Purchase::SkuWorker2, "US$4.5", "8daycraftsman"},
    {Purchase::SkuWorker3, "US$3.7", "15daycraftsman"},
    {Purchase::SkuActivePkg10, "US$5.49", "beginnerpack1"},
    {Purchase::SkuActivePkg11, "US$3.99", "novicegift2"},
    {Purchase::SkuActivePkg12, "US$2.49", "novicegift3"},
    {Purchase::SkuActivePkg0, "US$0.99", "levelpackage1"},
    {Purchase::SkuActivePkg2, "US$10.99", "novicegift1_10"},
    {Purchase::SkuActiveEnergy1, "US$2.99", "energygift1"},
    {Purchase::SkuActiveEnergy2, "US$2.99", "energygift2"},
    {Purchase::SkuActiveNpcX, "US$4.99", "characterpack"},
    {Purchase::SkuBufCoin, "US$4.99", "buildenergybuff"},
    {Purchase::SkuBufEnergy, "US$5.99", "shopcoinbuff"},
    {Purchase::SkuBufReap, "US$4.99", "harvestbuff"},
    {Purchase::SkuTargetBuild1, "US$3.99", "targetbuild1"},
    {Purchase::SkuTargetBuild2, "US$3.99", "targetbuild4"},
    {Purchase::SkuTargetBox1, "US$9.99", "targetbox1"},
    {Purchase::SkuTargetBox2, "US$9.99", "targetbox4"},
    {Purchase::SkuTargetMerge1, "US$4.99", "targetmerge1"},
    {Purchase::SkuTargetMerge2, "US$4.99", "targetmerge4"},
    {Purchase::SkuGnomeEP, "US$3.99", "mastercraftsman"},
};

// This list is separate from kProducts. A new island product needs an entry in both; with only the
// table row, PaymentAward would refuse it as a product without a grant.
bool IsIsland(const std::string& id) {
    for (const char* s : {Purchase::SkuIsland2, Purchase::SkuIsland3, Purchase::SkuIsland4,
                          Purchase::SkuIsland6, Purchase::SkuIsland8})
        if (id == s) return true;
    return false;
}

bool IsProduct(const std::string& id) {
    for (const Row& r : kProducts)
        if (id == r.id) return true;
    return false;
}

} // namespace

void Purchase::InitProducts() {
    // Filled only when empty, so a repeated call does not list each product twice.
    if (ProductConsume.empty())
        for (const Row& r : kProducts)
            ProductConsume.push_back({r.id, r.store, r.store, r.price, ""});
    CBPaySkuQuery.Add(this, &Purchase::OnSkuQueryDone);
    KelvoPurchase::InitProducts();
}

void Purchase::OnSkuQueryDone(const Json&) {
    // The layer's own handler runs first, so the prices are already the store's.
    isQueryOk = true;
    // Raised after the flag is set, so a listener that reads isQueryOk already sees true.
    onSkuQueryOk.Raise();
}

std::string Purchase::GetPrice(const std::string& skuVantle) {
    return GetProduct(skuVantle).price;
}

void Purchase::BuyConsumable(const std::string& skuVantle) {
    BuyProduct(skuVantle, true);
}

void Purchase::OnPayOkConsume(bool isOk, const std::string& skuVantle, const Json&,
                              const std::string& original, const std::string& signature) {
    if (!isOk) return;
    // Queued before the check, so a payment that arrives while the map is still loading is kept
    // for a later check.
    receipt.Put(original, {skuVantle, signature});
    PaymentCheck();
}

void Purchase::OnPayOkSubs(bool, bool, const std::string&, const Json&, const std::string&) {}

void Purchase::PaymentCheck() {
    GWoldAct* act = GWoldAct::Ins.Get();
    // Island grants look the island up on the board, so nothing is taken from the queue before the
    // map is there.
    if (!GWoldGame::Ins.Get() || !act || !act->isMapLoaded()) return;
    if (receipt.Empty()) return;

    // Taken out first, so nothing a grant sets off can walk or change the queue under this check.
    const auto queue = std::move(receipt);
    // A move need not leave its source empty, so the clear makes sure. Receipts that arrive during
    // the grants land in this emptied queue and wait for the next check.
    receipt.Clear();

    // Grants first, all in memory.
    struct Granted {
        std::string original, id, signature;
    };
    std::vector<Granted> granted;
    for (const auto& [original, entry] : queue) {
        // Starts as false for each receipt, so an exception counts as not granted and the loop
        // goes on with the next one.
        bool ok = false;
        try {
            ok = PaymentAward(original, entry.first, entry.second);
        } catch (const std::exception& e) {
            Engine::Log::Error("Purchase.PaymentCheck {}: the grant failed: {}; not consumed", entry.first,
                               e.what());
        }
        if (ok) granted.push_back({original, entry.first, entry.second});
    }

    // A consumed purchase never comes back: it is consumed only once its grant is in the file.
    if (!granted.empty()) {
        MonoArchive* archive = MonoArchive::Ins.Get();
        // A missing archive counts as a failed save, and then nothing is consumed.
        const bool saved = archive && archive->SaveData(false, {}, true);
        if (saved) {
            for (const Granted& g : granted) {
                Kelvo::KelvoBridge::Plat()->PayConsumeConsume(g.original, g.signature);
                // The server report comes with the server connection; the record itself stays out of the log.
                auto report = [id = g.id] {
                    // The id is captured by copy because the action can run half a second later,
                    // when the granted list no longer exists.
                    Engine::Log::Info("Purchase: the receipt of {} is due at the server", id);
                };
                if (Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get())
                    app->PostDelayed(0.5f, report);
                else
                    report();
            }
        } else {
            Engine::Log::Error("Purchase.PaymentCheck: the grants could not be saved; {} purchase(s) left "
                               "unconsumed for the store to report again",
                               granted.size());
        }
    }

    // Runs for every check that took a queue, even when no receipt was granted.
    if (MonoArchive* archive = MonoArchive::Ins.Get()) archive->SaveData(true);
}

// The result tells PaymentCheck whether the receipt may be consumed: true also covers a purchase
// with nothing left to give, false leaves it unconsumed.
bool Purchase::PaymentAward(const std::string&, const std::string& skuVantle, const std::string&) {
    if (IsIsland(skuVantle)) {
        GMapMap* map = GMapMap::Ins.Get();
        const Engine::Ref<GMapIsland>* found = map ? map->islands.Find(skuVantle) : nullptr;
        // Two things can be missing: the entry on the board, or the island behind its Ref. Both
        // end as null.
        GMapIsland* island = found ? found->Get() : nullptr;
        if (!island) {
            Engine::Log::Error("Purchase.PaymentAward {}: the board has no such island; not granted",
                               skuVantle);
            return false;
        }
        if (island->IsUnlock()) {
            Engine::Log::Info("Purchase.PaymentAward {}: the island is open already; nothing to grant",
                              skuVantle);
            // True lets the receipt be consumed. If an island was unlocked but the save failed,
            // the same purchase reported again passes here and is finished without a second
            // unlock.
            return true;
        }
        // The check waits for the rules; another caller may not.
        GWoldGame* game = GWoldGame::Ins.Get();
        if (!game) {
            Engine::Log::Error("Purchase.PaymentAward {}: no island rules to unlock with; not granted", skuVantle);
            return false;
        }
        // An exception from the unlock skips the true below and is caught in PaymentCheck, so the
        // receipt stays unconsumed.
        game->FogUnlock(island);
        return true;
    }
    if (IsProduct(skuVantle)) {
        // Gems, workers and packs are granted by their shops, which are not in the game yet.
        Engine::Log::Error("Purchase.PaymentAward {}: no grant for this product yet; not granted", skuVantle);
        return false;
    }
    Engine::Log::Error("Purchase.PaymentAward \"{}\": not a product of the store; not granted", skuVantle);
    return false;
}

} // namespace Tidewold
