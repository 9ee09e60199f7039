/*
 * Drives the purchase component through a scripted host that records the calls made to it and
 * sends answers back as JSON messages. Requests go out with store ids; answers arrive through the
 * bridge object and are mapped back to the app's own ids. A small store subclass supplies the
 * product table, listens for price answers and turns purchase results into strings to compare. The
 * product lookups are static and read through the class, and each test uses product ids of its
 * own.
 */
#include "Runtime/Purchase/KelvoPurchase.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Host/ScriptedHost.h"
#include "Runtime/Bridge/KelvoBridge.h"
#include "Support/EngineTest.h"

#include <fmt/format.h>

using namespace Kelvo;
using Json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

namespace {

// The game's store component in small: a product table, a handler of its own on the price answer.
struct ShopStore : KelvoPurchase {
    // Must be filled while the object is still inactive, because InitProducts copies it into
    // ProductConsume.
    std::vector<ProductDetail> Table;
    std::vector<std::string> PricesSeen; // what the own handler reads of the first product
    std::vector<std::string> Results;

    void Awake() override {
        KelvoPurchase::Awake();
        // Attached before the layer's handler, still runs after it.
        CBPaySkuQuery.Add(this, &ShopStore::OnQuery);
    }
    void InitProducts() override {
        // Assigned before the base call, so that the base finds the list filled.
        ProductConsume = Table;
        KelvoPurchase::InitProducts();
    }
    // Reads the price through the static lookup and not from the message, which records whether
    // the lookup was already updated when this handler ran. The table needs at least one product,
    // since at(0) throws on an empty one.
    void OnQuery(const Json&) { PricesSeen.push_back(GetProduct(Table.at(0).skuVantle).price); }
    void OnPayOkConsume(bool isOk, const std::string& skuVantle, const Json&, const std::string& original,
                        const std::string& signature) override {
        // An absent field leaves its blank in place, so a result without a signature ends in a
        // space.
        Results.push_back(fmt::format("{} {} {} {}", isOk, skuVantle, original, signature));
    }
    void OnPayOkSubs(bool isOk, bool isBuy, const std::string& skuVantle, const Json&,
                     const std::string& original) override {
        Results.push_back(fmt::format("subs {} {} {} {}", isOk, isBuy, skuVantle, original));
    }
};

class KelvoPurchaseTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Order matters: the host is installed before the bridge wakes, and the bridge exists
        // before a test makes a store.
        m_Host = &Engine::ScriptedHost::Install();
        Engine::SceneObject::Create("KelvoBridge")->AddComponent<KelvoBridge>();
    }
    // Products "<prefix>N" sold as "store.<prefix>N" at "$N".
    ShopStore* MakeStore(const std::string& prefix, int count) {
        auto* o = Engine::SceneObject::Create("Purchase");
        // Inactive while the component is added, so the store does not wake with an empty table;
        // SetActive(true) below wakes it once the products are in.
        o->SetActive(false);
        auto* store = o->AddComponent<ShopStore>();
        for (int i = 0; i < count; ++i) {
            const std::string id = prefix + std::to_string(i);
            // The fourth field is the default price: prefix "p" and i = 1 give p1, sold as
            // store.p1 at $1.
            store->Table.push_back({id, "store." + id, "", fmt::format("${}", i), ""});
        }
        o->SetActive(true);
        return store;
    }
    // Sends a host message and runs one frame, after which the tests can look at its effects.
    void Deliver(const Json& message) {
        m_Host->Send(message);
        Step();
    }
    Engine::ScriptedHost* m_Host = nullptr;
};

TEST_F(KelvoPurchaseTest, AsksThePricesOfTheConsumablesHalfASecondAfterStart) {
    MakeStore("q", 32);
    // 0.4 s and then 0.55 s in total bracket the half second of waiting. All 32 ids must go out in
    // a single call, in table order.
    StepSeconds(0.4f);
    EXPECT_TRUE(m_Host->CallsTo("PayConsumeQuery").empty());
    StepSeconds(0.15f);
    const auto queries = m_Host->CallsTo("PayConsumeQuery");
    ASSERT_EQ(queries.size(), 1u);
    ASSERT_EQ(queries[0].Args.size(), 32u);
    EXPECT_EQ(queries[0].Args.front(), "store.q0");
    EXPECT_EQ(queries[0].Args.back(), "store.q31");
    EXPECT_TRUE(m_Host->CallsTo("PaySubsQuery").empty()) << "no subscriptions, no query for them";
    // Another second shows that the query is sent once and not repeated.
    StepSeconds(1);
    EXPECT_EQ(m_Host->CallsTo("PayConsumeQuery").size(), 1u);
}

TEST_F(KelvoPurchaseTest, APriceAnswerChangesTheListedProductsOnly) {
    ShopStore* store = MakeStore("p", 4);
    StepSeconds(0.6f);
    // Three entries for four products. The unknown id in the middle is logged and skipped without
    // ending the loop, so p2 after it is still changed and loses its default of $2.
    Deliver({{"Method", "CbPaySkuQuery"},
             {"Details",
              {{{"ProductId", "store.p0"}, {"Price", "2,99 €"}, {"Special", "sale"}},
               {{"ProductId", "store.unknown"}, {"Price", "1 €"}},
               {{"ProductId", "store.p2"}}}}});
    EXPECT_EQ(KelvoPurchase::GetProduct("p0").price, "2,99 €");
    EXPECT_EQ(KelvoPurchase::GetProduct("p0").special, "sale");
    EXPECT_EQ(KelvoPurchase::GetProduct("p1").price, "$1") << "not listed: the table's default";
    EXPECT_EQ(KelvoPurchase::GetProduct("p2").price, "") << "listed after an unknown id, without a price";
    EXPECT_TRUE(Engine::Log::CapturedError("unknown product store.unknown"));
    EXPECT_EQ(store->PricesSeen, Strings{"2,99 €"}) << "the game's handler sees the new prices";
}

TEST_F(KelvoPurchaseTest, BuyingAndUnknownProducts) {
    ShopStore* store = MakeStore("b", 2);
    Step();
    // An unknown id gives a placeholder product and does not throw, so a label can show it as it
    // is.
    EXPECT_EQ(KelvoPurchase::GetProduct("nope").price, "??");
    EXPECT_EQ(KelvoPurchase::GetProduct("nope").special, "??");
    // Drops whatever the start-up sent, so that the counts below cover the buy calls alone.
    m_Host->ClearCalls();
    EXPECT_FALSE(store->BuyProduct("nope", true));
    EXPECT_TRUE(m_Host->Calls().empty());
    EXPECT_TRUE(store->BuyProduct("b1", true));
    // The flag alone picks the host method: b1 is listed as a consumable, yet false sends it out
    // as a subscription.
    EXPECT_TRUE(store->BuyProduct("b1", false));
    ASSERT_EQ(m_Host->Calls().size(), 2u);
    EXPECT_EQ(m_Host->Calls()[0].Method, "PayConsumeBuy");
    EXPECT_EQ(m_Host->Calls()[0].Args, Strings{"store.b1"});
    EXPECT_EQ(m_Host->Calls()[1].Method, "PaySubsBuy");
}

TEST_F(KelvoPurchaseTest, PurchaseResultsReachTheSubclass) {
    ShopStore* store = MakeStore("r", 2);
    Step();
    // IsOk comes as the string "0" here and as the number 1 below; both forms have to be
    // understood.
    Deliver({{"Method", "CbPayConsumeBuy"}, {"IsOk", "0"}, {"ProductId", "store.r1"}, {"Original", "o"}});
    Deliver({{"Method", "CbPayConsumeBuy"},
             {"IsOk", 1},
             {"ProductId", "store.r0"},
             {"Original", "o2"},
             {"Signature", "s2"}});
    Deliver({{"Method", "CbPaySubsBuy"},
             {"IsOk", 1},
             {"IsBuy", 1},
             {"ProductId", "store.r0"},
             {"Original", "o3"}});
    // Never dropped silently: passed on without an app id, and logged with its order id only.
    Deliver({{"Method", "CbPayConsumeBuy"},
             {"IsOk", 1},
             {"ProductId", "store.gone"},
             {"Original", R"({"orderId":"GPA.1","purchaseToken":"secret"})"}});
    ASSERT_EQ(store->Results.size(), 4u);
    EXPECT_EQ(store->Results[0], "false r1 o ");
    EXPECT_EQ(store->Results[1], "true r0 o2 s2");
    EXPECT_EQ(store->Results[2], "subs true true r0 o3");
    // The app id is blank, which leaves two spaces after "true": six characters in all.
    EXPECT_EQ(store->Results[3].substr(0, 6), "true  ");
    EXPECT_TRUE(Engine::Log::CapturedError("unknown product store.gone (order GPA.1)"));
    // The order data carries a purchase token, which must stay out of the log even when the
    // product is unknown.
    EXPECT_FALSE(Engine::Log::CapturedContains("secret"));
}

TEST_F(KelvoPurchaseTest, TwoProductsOfOneStoreIdMapToTheLater) {
    auto* o = Engine::SceneObject::Create("Purchase");
    o->SetActive(false);
    auto* store = o->AddComponent<ShopStore>();
    store->Table = {{"d1", "store.same", "", "$1", ""}, {"d2", "store.same", "", "$2", ""}};
    o->SetActive(true);
    Step();
    // Reverse goes from store id to app id and has room for one entry per store id, so d2 replaces
    // d1. SkuMap is keyed by app id and keeps both.
    EXPECT_EQ(*KelvoPurchase::Reverse.Find("store.same"), "d2");
    EXPECT_TRUE(KelvoPurchase::SkuMap.Contains("d1"));
    EXPECT_TRUE(KelvoPurchase::SkuMap.Contains("d2"));
}

} // namespace
