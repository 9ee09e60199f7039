// The game's store in the game scene of the sample design: prices before and after the store's answer,
// and confirmed purchases granted, saved and only then consumed at the store.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/Storage/SaveFileStore.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Dialog/LoadingDlg.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldGame.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/Map/GIslandLockEP.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Purchase/Purchase.h"
#include "Scripts/Scene/SceneInit.h"

#include <string>
#include <vector>

using namespace Tidewold;

namespace {

using Json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

class PurchaseTest : public TestSupport::EngineTest {
protected:
    Engine::ScriptedHost* m_Host = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        m_Host = &Engine::ScriptedHost::Install();
        Content::RegisterAll();
    }

    // The game scene started from a save of that level and those island states; the caller waits for
    // its board.
    void StartFrom(int level, const Json& mapFogs) {
        Engine::SceneManager::LoadScene(SceneInit::SceneIdMajor);
        UntilMapLoaded(); // the design, for the level's exp
        int exp = 0;
        for (const auto& row : ResDesign::Design().XlsShare.Levels)
            if (row.Level == level) exp = row.Exp;
        Json island = Json::object();
        if (!mapFogs.empty()) island["MapFogs"] = mapFogs;
        OwnArchive::MapMajorSave({{"Profile", {{"Exp", exp}}}, {"Island", island}});
        // The load happens in the next frame: until then the old game scene is still the active one.
        Engine::SceneManager::LoadScene(SceneInit::SceneIdInit);
        ASSERT_TRUE(BootUntil(SceneInit::SceneIdInit));
        ASSERT_TRUE(BootUntil(SceneInit::SceneIdMajor));
    }
    void UntilMapLoaded() {
        for (int i = 0; i < 10; ++i) {
            if (GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) return;
            Step();
        }
        FAIL() << "the game scene did not finish its start-up";
    }

    static GMapIsland* Island(const std::string& id) {
        const Engine::Ref<GMapIsland>* found = GMapMap::Ins->islands.Find(id);
        return found ? found->Get() : nullptr;
    }
    void Confirm(const std::string& storeId, const std::string& original) {
        m_Host->Send({{"Method", "CbPayConsumeBuy"},
                      {"IsOk", 1},
                      {"ProductId", storeId},
                      {"Original", original},
                      {"Signature", "sig-" + original}});
    }
    Strings Consumed() const {
        Strings out;
        for (const Engine::HostCall& c : m_Host->CallsTo("PayConsumeConsume"))
            out.push_back(c.Args.at(0) + "/" + c.Args.at(1));
        return out;
    }
    // The busy dialogs showing in the game scene, with the seconds each has left.
    static std::vector<float> BusyDialogs() {
        std::vector<float> out;
        for (Engine::SceneObject* root : Engine::SceneManager::ActiveScene()->GetRootObjects())
            for (LoadingDlg* dlg : root->GetComponentsInChildren<LoadingDlg>(true))
                if (dlg->IsShowing()) out.push_back(dlg->Remaining());
        return out;
    }
    static size_t LinesWith(const std::string& text) {
        size_t n = 0;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Text.find(text) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(PurchaseTest, PricesAreTheTablesUntilTheStoreAnswersThenTheStores) {
    StartFrom(3, Json::object());
    UntilMapLoaded();
    Purchase* store = Purchase::Instance();
    ASSERT_NE(store, nullptr);
    int raised = 0;
    store->onSkuQueryOk.Add([&] {
        ++raised;
        EXPECT_EQ(Purchase::GetPrice("Fogep2"), "2,99 €") << "listeners see the new prices";
    });
    StepSeconds(0.6f);
    const auto queries = m_Host->CallsTo("PayConsumeQuery");
    ASSERT_EQ(queries.size(), 1u);
    ASSERT_EQ(queries[0].Args.size(), 32u);
    EXPECT_EQ(queries[0].Args.front(), "unlockmap2");
    EXPECT_EQ(queries[0].Args[18], "novicegift1_10");
    EXPECT_EQ(queries[0].Args.back(), "mastercraftsman");

    EXPECT_FALSE(store->isQueryOk);
    EXPECT_EQ(Purchase::GetPrice("Fogep2"), "US$2.99");
    EXPECT_EQ(Purchase::GetPrice("10010"), "US$73");
    EXPECT_EQ(Purchase::GetPrice("1005"), "??");

    m_Host->Send(
        {{"Method", "CbPaySkuQuery"},
         {"Details", Json::array({{{"ProductId", "unlockmap2"}, {"Price", "2,99 €"}, {"Special", ""}}})}});
    Step();
    EXPECT_TRUE(store->isQueryOk);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Purchase::GetPrice("Fogep2"), "2,99 €");
    EXPECT_EQ(Purchase::GetPrice("Fogep3"), "US$5.69") << "a product the answer left out keeps its price";
    EXPECT_EQ(Purchase::GetPrice("1005"), "??");

    store->BuyConsumable("1005");
    store->BuyConsumable("Fogep2");
    const auto buys = m_Host->CallsTo("PayConsumeBuy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].Args, Strings{"unlockmap2"});
}

// Each receipt is consumed at the store only once its grant is in the save file, and only when a
// grant exists for it.
TEST_F(PurchaseTest, AReceiptIsConsumedOnlyAfterItsGrantIsSaved) {
    struct Row {
        const char* name;
        int level;
        Json mapFogs;
        bool unwritable;
        bool beforeBoard; // confirmed while the scene is still building its board
        std::vector<std::pair<const char*, const char*>> confirmations; // (store id, original)
        Strings consumed;
        int unlocks;
        const char* logged; // a line that must be there, or ""
    };
    const Row rows[] = {
        {"bought", 3, Json::object(), false, false, {{"unlockmap2", "o1"}}, {"o1/sig-o1"}, 1, ""},
        {"at level 1", 1, Json::object(), false, false, {{"unlockmap2", "o1"}}, {"o1/sig-o1"}, 1, ""},
        {"unwritable", 3, Json::object(), true, false, {{"unlockmap2", "o1"}}, {}, 1, "could not be saved"},
        {"confirmed twice before the board",
         3,
         Json::object(),
         false,
         true,
         {{"unlockmap2", "o1"}, {"unlockmap2", "o1"}},
         {"o1/sig-o1"},
         1,
         ""},
        {"open already",
         3,
         Json{{"Fog1_1", 2}, {"Fogep2", 2}},
         false,
         false,
         {{"unlockmap2", "o1"}},
         {"o1/sig-o1"},
         0,
         "open already"},
        {"gems", 3, Json::object(), false, false, {{"diamondsale01", "o2"}}, {}, 0, "10005"},
        // Fogep3 is taken off the board below, as from a design that does not have it.
        {"island the board lacks", 3, Json::object(), false, false, {{"unlockmap3", "o3"}}, {}, 0, "Fogep3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StartFrom(r.level, r.mapFogs);
        Purchase* store = Purchase::Instance();
        ASSERT_NE(store, nullptr);
        if (!r.beforeBoard) UntilMapLoaded();
        if (GMapMap::Ins) GMapMap::Ins->islands.Erase("Fogep3");
        m_Host->ClearCalls();
        Engine::Log::ClearCaptured();
        auto& files = Engine::GetService<Engine::SaveFileStore>();
        if (r.unwritable) {
            Engine::SaveFileSystem fs = Engine::SaveFileSystem::Real();
            fs.WriteFile = [](const std::string&, std::string_view) { return false; };
            files.SetFileSystem(fs);
        }
        // What the file holds at the moment the store is told to consume.
        std::vector<int> savedFogs;
        m_Host->ReplyTo("PayConsumeConsume", [&](const Engine::HostCall&) {
            const Json saved = Json::parse(OwnArchive::MapMajorLoad());
            savedFogs.push_back(saved["Island"]["MapFogs"].value("Fogep2", 0));
            return Json::object();
        });
        int unlocks = 0;
        const Engine::EventToken counting = EvIsland::Ins().OnFogUnlock.Add(
            [&](GMapIsland* island) { unlocks += island->Data().id == "Fogep2"; });

        if (r.beforeBoard) {
            ASSERT_FALSE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded());
            // As the store layer hands them on.
            for (const auto& c : r.confirmations)
                store->OnPayOkConsume(true, "Fogep2", Json::object(), c.second,
                                      std::string("sig-") + c.second);
            EXPECT_TRUE(Consumed().empty()) << "the receipts wait for the board";
            UntilMapLoaded();
        } else {
            for (const auto& [storeId, original] : r.confirmations)
                Confirm(storeId, original);
            Step();
        }
        Step();

        EXPECT_EQ(Consumed(), r.consumed);
        EXPECT_EQ(savedFogs, std::vector<int>(r.consumed.size(), 2));
        EXPECT_EQ(unlocks, r.unlocks);
        EXPECT_TRUE(Island("Fogep2")->IsUnlock() == (r.unlocks > 0 || r.mapFogs.contains("Fogep2")));
        EXPECT_TRUE(store->receipt.Empty());
        if (*r.logged) {
            EXPECT_GT(LinesWith(r.logged), 0u) << r.logged;
        }
        EXPECT_EQ(LinesWith("due at the server"), 0u);
        StepSeconds(0.6f);
        EXPECT_EQ(LinesWith("due at the server"), r.consumed.size()) << "reported half a second later";
        EvIsland::Ins().OnFogUnlock.Remove(counting);
        files.SetFileSystem(Engine::SaveFileSystem::Real());
        m_Host->ReplyTo("PayConsumeConsume", [](const Engine::HostCall&) { return Json::object(); });
    }
}

TEST_F(PurchaseTest, AStoreIslandsButtonBuysOnceBehindABusySecondAndShowsTheStoresPrice) {
    StartFrom(3, Json::object());
    UntilMapLoaded();
    GMapIsland* island = Island("Fogep2");
    ASSERT_NE(island, nullptr);
    auto* panel = dynamic_cast<GIslandLockEP*>(island->mapLock.Get());
    ASSERT_NE(panel, nullptr);
    auto live = [&] { return panel->objUnlock->GetComponent<Engine::Selectable>()->Interactable(); };
    auto buys = [&] { return m_Host->CallsTo("PayConsumeBuy").size(); };
    EXPECT_EQ(panel->lblEPPrice->GetText(), "US$2.99");
    m_Host->Send(
        {{"Method", "CbPaySkuQuery"},
         {"Details", Json::array({{{"ProductId", "unlockmap2"}, {"Price", "2,99 €"}, {"Special", ""}}})}});
    Step();
    EXPECT_EQ(panel->lblEPPrice->GetText(), "2,99 €");

    // Two taps in one frame, and one 0.1 s later: one purchase, the button resting meanwhile.
    panel->OnBtnUnlockEP();
    EXPECT_EQ(BusyDialogs(), std::vector<float>{1.f}) << "one busy dialog for a second";
    panel->OnBtnUnlockEP();
    StepSeconds(0.1f);
    panel->OnBtnUnlockEP();
    EXPECT_EQ(BusyDialogs().size(), 1u);
    const auto calls = m_Host->CallsTo("PayConsumeBuy");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Args.at(0), "unlockmap2");
    EXPECT_FALSE(live());
    // No answer from the store: after the busy second the player may try again.
    StepSeconds(1.2f);
    EXPECT_TRUE(live());
    EXPECT_TRUE(island->IsPreview());
    panel->OnBtnUnlockEP();
    EXPECT_EQ(buys(), 2u);

    // The store confirms: the grant opens the island.
    Confirm("unlockmap2", "order-1");
    StepSeconds(0.1f);
    EXPECT_TRUE(island->IsUnlock());
}

// The panel's price handler is owned by the panel: an island granted before the store's price answer
// leaves nothing for the answer to reach.
TEST_F(PurchaseTest, AnIslandGrantedBeforeThePriceAnswerLeavesNoHandlerOnItsGonePanel) {
    StartFrom(3, Json::object());
    UntilMapLoaded();
    Purchase* store = Purchase::Instance();
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(store->isQueryOk);
    Engine::Ref<GIslandLock> panel(Island("Fogep2")->mapLock.Get());
    ASSERT_TRUE(panel);
    int raised = 0;
    store->onSkuQueryOk.Add([&raised] { ++raised; });

    Confirm("unlockmap2", "order-1");
    Step();
    Step();
    ASSERT_TRUE(Island("Fogep2")->IsUnlock());
    ASSERT_FALSE(panel) << "the panel is gone before the answer";
    Engine::Log::ClearCaptured();
    m_Host->Send(
        {{"Method", "CbPaySkuQuery"},
         {"Details", Json::array({{{"ProductId", "unlockmap2"}, {"Price", "2,99 €"}, {"Special", ""}}})}});
    Step();
    EXPECT_TRUE(store->isQueryOk);
    EXPECT_EQ(raised, 1) << "the other listeners still hear it";
    for (const Engine::LogLine& line : Engine::Log::Captured())
        EXPECT_NE(line.Level, Engine::LogLevel::Error) << line.Text;
}

// Without a store the buy button says so in the log, shows no busy dialog and stays live; a grant
// asked for without the island rules is refused the same way.
TEST_F(PurchaseTest, WithoutAStoreOrRulesNothingIsBoughtOrGranted) {
    StartFrom(3, Json::object());
    UntilMapLoaded();
    auto* panel = dynamic_cast<GIslandLockEP*>(Island("Fogep2")->mapLock.Get());
    ASSERT_NE(panel, nullptr);
    Engine::Ref<Purchase> store(Purchase::Instance());
    ASSERT_TRUE(store);
    m_Host->ClearCalls();
    Engine::Log::ClearCaptured();

    // Granting straight, as the mail does, before the rules are there.
    Engine::DestroyImmediate(GWoldGame::Ins.Get());
    EXPECT_FALSE(store->PaymentAward("", "Fogep2", ""));
    EXPECT_TRUE(Engine::Log::CapturedError("no island rules"));
    EXPECT_TRUE(Island("Fogep2")->IsPreview());

    Engine::DestroyImmediate(store->GetObject());
    ASSERT_EQ(Purchase::Instance(), nullptr);
    panel->OnBtnUnlockEP();
    EXPECT_TRUE(Engine::Log::CapturedError("no store"));
    EXPECT_TRUE(BusyDialogs().empty());
    EXPECT_TRUE(panel->objUnlock->GetComponent<Engine::Selectable>()->Interactable());
    EXPECT_TRUE(m_Host->CallsTo("PayConsumeBuy").empty());
    EXPECT_TRUE(Island("Fogep2")->IsPreview());
}

} // namespace
