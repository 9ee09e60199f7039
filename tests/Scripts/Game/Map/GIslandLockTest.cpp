// Islands under fog on the islands board: the fog edges, what a saved state restores, the magic
// panel, the unlock, the purchase panel's gem road, and the faults an unlock must survive.
#include "IslandFogTestBase.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtVantleColor.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/Game/Map/GIslandFogs.h"
#include "Scripts/Game/Map/GIslandLockEP.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Tooltip/GTipHoverArrow.h"

#include <functional>
#include <stdexcept>
#include <utility>

using namespace Tidewold;
using Json = nlohmann::ordered_json;
using Cell = Engine::Vector2Int;

namespace {

class GIslandLockTest : public TestSupport::IslandFogTest {
protected:
    GIslandLock* Panel(const std::string& id) const { return Island(id)->mapLock.Get(); }

    static bool Shown(const Engine::Ref<Engine::SceneObject>& o) { return o && o->ActiveSelf(); }
    template <typename T> static bool Shown(const Engine::Ref<T>& c) {
        return c && c->GetObject()->ActiveSelf();
    }

    // The panel's reading of the magic: label, fill, button, and whether the arrow is there and shown.
    struct Reading {
        std::string label;
        float fill;
        bool button, arrow, arrowShown;
        bool operator==(const Reading&) const = default;
    };
    static Reading Read(GIslandLock& lock) {
        GTipHoverArrow* arrow = lock.mTipArrow.Get();
        return {lock.lblPrice->GetText(), lock.imgPgs->GetFillAmount(), Shown(lock.objUnlock),
                arrow != nullptr, arrow && arrow->GetObject()->ActiveInHierarchy()};
    }
    static std::string Owned(int magic, int price) {
        return Kelvo::ExtVantleColor::RichColor(std::to_string(magic), Engine::Color::White()) + "/" +
               std::to_string(price);
    }
    static void AwardMagic(int magic) {
        Profile().Magic = magic;
        EvProfile::Ins().OnAwardMagic.Raise();
    }

    // The save as written and read back, without what moves with the clock and the camera.
    static Json Saved() {
        OwnMapMajor::Ins().Save();
        Json saved = Json::parse(OwnArchive::MapMajorLoad());
        saved.erase("Timestamp");
        saved["Island"].erase("Camera");
        return saved;
    }

    // The owned count of each goods id of the save, "id:n".
    std::vector<std::string> OwnedCounts() const {
        std::vector<std::string> out;
        for (const auto& [type, ids] : OwnMapMajor::Ins().Goods.Owned)
            for (const auto& [id, n] : ids)
                out.push_back(id + ":" + std::to_string(n));
        return out;
    }
};

TEST_F(GIslandLockTest, ACloudIsFoggedOnlyTowardsLockedIslandCells) {
    Build(Json{{"Fog1_1", 2}});
    // Fogep2 is a preview, Fog1_1 open, the islet never fog; (5,0) and (-1,6) have no tile.
    struct Row {
        Cell center, delta;
        bool fogged;
    };
    const Row rows[] = {
        {{6, 2}, {-1, 0}, true},  {{6, 2}, {0, -1}, true},  // locked
        {{6, 6}, {-1, 0}, false}, {{5, 6}, {0, -1}, false}, // preview
        {{5, 2}, {-1, 0}, false}, {{1, 4}, {0, -1}, false}, // open
        {{1, 4}, {-1, 0}, false}, {{1, 6}, {0, -1}, false}, // islet
        {{0, 6}, {-1, 0}, false}, {{5, 1}, {0, -1}, false}, // no tile
    };
    for (const Row& r : rows)
        EXPECT_EQ(GIslandFogs::HasTileOrFog(r.center, r.delta), r.fogged)
            << Key(r.center.x, r.center.y) << " + " << Key(r.delta.x, r.delta.y);

    Engine::Random::ScriptInts({0, 1, 2});
    const std::pair<std::pair<bool, bool>, int> sprites[] = {{{true, true}, 0},  {{true, true}, 1},
                                                             {{true, true}, 2},  {{true, false}, 4},
                                                             {{false, true}, 3}, {{false, false}, 5}};
    for (const auto& [edges, sprite] : sprites)
        EXPECT_EQ(GIslandFogs::EdgeSprite(edges.first, edges.second), sprite) << edges.first << edges.second;

    // On the board: the lower-left corner, the two edges and an inner cell of Fog2_1.
    Engine::Random::ScriptInts({2, 2, 2, 2});
    Island("Fog2_1")->FogReBuild(false);
    const std::vector<std::string> clouds = CloudSprites("Fog2_1");
    EXPECT_EQ(clouds[0], "5,1:5");
    EXPECT_EQ(clouds[1], "6,1:3");
    EXPECT_EQ(clouds[3], "5,2:4");
    EXPECT_EQ(clouds[4], "6,2:2");
}

TEST_F(GIslandLockTest, TheSavedStateRestoresFogPanelAndGhosts) {
    struct Row {
        Json saved;   // Fog2_1's entry; null: none
        int fog;      // sprite of every cloud; -1: the edge look
        bool preview; // panel view
        size_t ghosts;
    };
    const Row rows[] = {{nullptr, -1, false, 0}, {7, -1, false, 0}, {1, 6, true, 4}, {2, 0, false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.saved.dump());
        Json fogs = {{"Fog1_1", 2}};
        if (!r.saved.is_null()) fogs["Fog2_1"] = r.saved;
        Engine::Log::ClearCaptured();
        Build(fogs);
        GMapIsland* island = Island("Fog2_1");
        std::vector<std::string> sprites = CloudSprites("Fog2_1");
        if (r.saved == 2) {
            EXPECT_TRUE(island->IsUnlock());
            EXPECT_TRUE(sprites.empty());
            EXPECT_EQ(Panel("Fog2_1"), nullptr);
            EXPECT_TRUE(Ghosts("Fog2_1").empty());
            continue;
        }
        ASSERT_EQ(sprites.size(), island->Data().tiles.size());
        if (r.fog < 0) {
            EXPECT_TRUE(island->IsLocked());
            EXPECT_EQ(sprites[0], "5,1:5");
            EXPECT_EQ(sprites[3], "5,2:4");
        } else {
            for (const std::string& s : sprites)
                EXPECT_EQ(s.substr(s.find(':') + 1), std::to_string(r.fog)) << s;
        }
        GIslandLock* lock = Panel("Fog2_1");
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->GetObject()->Name(), "MapLocked");
        EXPECT_EQ(lock->GetTransform()->Parent(), map->TranLock.Get());
        EXPECT_EQ(lock->GetTransform()->Position(), map->grids.At("6,2")->Position());
        EXPECT_EQ(lock->lblLvl->GetText(), "Lv2");
        EXPECT_EQ(lock->imgNpc->GetSprite()->Name(), "npc_lock_NPC_A1");
        EXPECT_EQ(Shown(lock->objLock), !r.preview);
        EXPECT_EQ(Shown(lock->objPreview), r.preview);

        std::vector<GsElePreview*> ghosts = Ghosts("Fog2_1");
        ASSERT_EQ(ghosts.size(), r.ghosts);
        for (GsElePreview* ghost : ghosts) {
            auto* icon = ghost->GetObject()->GetComponent<Engine::SpriteRenderer>();
            const std::string id = ghost->GetObject()->Name();
            EXPECT_EQ(icon->GetMaterial(), Engine::Material::Grey) << id;
            EXPECT_EQ(icon->GetColor(), (Engine::Color{1, 1, 1, 0.8f})) << id;
            // The four-cell mine stands at its block's centre, the others on their cells.
            if (id == "RE_A1") {
                EXPECT_EQ(ghost->GetTransform()->Position(), map->grids.At("6,2")->PosGridFour());
            }
        }
        if (r.saved == 7) {
            // The stray value stays in the save as it was.
            EXPECT_EQ(*OwnMapMajor::Ins().Island.MapFogs.Find("Fog2_1"), 7);
            EXPECT_TRUE(Engine::Log::CapturedContains("Fog2_1"));
        }
        EXPECT_EQ(Errors(), 0u) << ErrorText();
    }

    // Purchase islands: the golden haze, their own panel with the price, ghosts in colour.
    for (const std::string& s : CloudSprites("Fogep5"))
        EXPECT_EQ(s.substr(s.find(':') + 1), "7") << s;
    auto* ep = dynamic_cast<GIslandLockEP*>(Panel("Fogep5"));
    ASSERT_NE(ep, nullptr);
    EXPECT_EQ(ep->GetObject()->Name(), "MapLockedEP");
    EXPECT_EQ(ep->lblEPPrice->GetText(), "[2] 120");
    ASSERT_EQ(Ghosts("Fogep5").size(), 1u);
    EXPECT_EQ(Ghosts("Fogep5")[0]->GetObject()->GetComponent<Engine::SpriteRenderer>()->GetMaterial(),
              Engine::Material::Default);
}

TEST_F(GIslandLockTest, TheMagicPanelFollowsEveryMagicChange) {
    Build(Json{{"Fog1_1", 2}, {"Fog2_1", 1}});
    GIslandLock& lock = *Panel("Fog2_1");
    struct Row {
        int magic;
        Reading reading;
    };
    const Row rows[] = {{0, {Owned(0, 20), 0.f, false, false, false}},
                        {19, {Owned(19, 20), 0.95f, false, false, false}},
                        {20, {Owned(20, 20), 1.f, true, true, true}},
                        {45, {Owned(45, 20), 1.f, true, true, true}}};
    for (const Row& r : rows) {
        AwardMagic(r.magic);
        Reading got = Read(lock);
        EXPECT_NEAR(got.fill, r.reading.fill, 1e-5f) << r.magic;
        got.fill = r.reading.fill;
        EXPECT_EQ(got, r.reading) << r.magic;
        EXPECT_EQ(lock.lblAmount->GetText(), "20");
    }
    // The arrow hangs over the panel from the tip parent, at 0.6.
    GTipHoverArrow* arrow = lock.mTipArrow.Get();
    EXPECT_EQ(arrow->GetTransform()->Parent(), tran->TipWorldWorld->GetTransform());
    EXPECT_EQ(arrow->targetUp, lock.GetTransform()->Position());
    EXPECT_EQ(arrow->GetTransform()->LocalScale(), (Engine::Vector3{0.6f, 0.6f, 1}));

    // Spent below the price: the arrow goes with the button.
    AwardMagic(5);
    EXPECT_FALSE(Shown(lock.objUnlock));
    EXPECT_EQ(lock.mTipArrow.Get(), nullptr);
    Step();
    EXPECT_EQ(tran->TipWorldWorld->ChildCount(), 0u);

    // A free island fills at once without dividing.
    Island("Fog2_1")->data.amount = 0;
    AwardMagic(0);
    EXPECT_EQ(lock.imgPgs->GetFillAmount(), 1.f);
    EXPECT_TRUE(Shown(lock.objUnlock));
}

TEST_F(GIslandLockTest, TheArrowBobsFromBelowThePanelUpAndBackInLegsOfItsDuration) {
    Build(Json{{"Fog1_1", 2}, {"Fog2_1", 1}});
    AwardMagic(20);
    GTipHoverArrow* arrow = Panel("Fog2_1")->mTipArrow.Get();
    ASSERT_NE(arrow, nullptr);
    const Engine::Vector3 up = arrow->targetUp, down = arrow->targetDown;
    EXPECT_EQ(down, (up - Engine::Vector3{0, 0.3f, 0}));
    EXPECT_EQ(arrow->GetTransform()->Position(), down);
    auto y = [&] { return arrow->GetTransform()->Position().y; };
    StepSeconds(0.4f, 0.05f);
    EXPECT_NEAR(y(), down.y + 0.15f, 0.02f); // half way up
    StepSeconds(0.45f, 0.05f);
    EXPECT_NEAR(y(), up.y, 0.03f); // the turn
    StepSeconds(0.4f, 0.05f);
    EXPECT_NEAR(y(), up.y - 0.15f, 0.03f); // half way down
}

TEST_F(GIslandLockTest, TheFirstUnlockIsSilentALaterOneBuildsAndAwards) {
    Build(Json{});
    // The new save's first island: its items as if restored, no exp.
    for (const char* key : {"0,1", "1,1", "2,1", "2,2", "0,3"})
        EXPECT_EQ(map->items.At(key)->Origin(), Goods::GenBy::Restore) << key;
    EXPECT_EQ(Profile().Exp, 0);

    int unlocks = 0;
    EvIsland::Ins().OnFogUnlock.Add([&unlocks](GMapIsland*) { ++unlocks; });
    // The first counted item's handler fails: logged, and the items after it still come.
    EvMoject::Ins().OnMojectAdd.Add([](const DGoodsItem* goods, int) {
        if (goods && goods->id == "EP_A1") throw std::runtime_error("a broken listener");
    });
    Engine::Log::ClearCaptured();
    const std::vector<std::string> before = OwnedCounts();
    Profile().Level = 2;
    OwnMapMajor::Ins().Goods.OwnGoodsAdd(design->XlsGoods.GoodsById("NPC_A1"), 1);
    game->IslandPreviewJudge();
    ASSERT_EQ(Ghosts("Fog2_1").size(), 4u);
    const int exp = Profile().Exp;

    Island("Fog2_1")->FogUnlock(false);
    EXPECT_EQ(unlocks, 1);
    for (const char* key : {"5,1", "7,1", "7,3", "6,2"})
        EXPECT_EQ(map->items.At(key)->Origin(), Goods::GenBy::Map) << key;
    EXPECT_TRUE(Engine::Log::CapturedError("a broken listener"));
    // Produce and goods still to be built are not counted.
    std::vector<std::string> after = OwnedCounts();
    auto count = [&](const std::vector<std::string>& counts, const std::string& id) {
        for (const std::string& c : counts)
            if (c.rfind(id + ":", 0) == 0) return std::stoi(c.substr(id.size() + 1));
        return 0;
    };
    EXPECT_EQ(count(after, "EP_A1"), count(before, "EP_A1") + 1);
    EXPECT_EQ(count(after, "RE_A1"), count(before, "RE_A1") + 1);
    EXPECT_EQ(count(after, "PRODUCT_A1"), count(before, "PRODUCT_A1"));
    EXPECT_EQ(count(after, "HOME_A1"), count(before, "HOME_A1"));

    // The exp, once, from the centre.
    StepSeconds(1.f);
    EXPECT_EQ(Profile().Exp, exp + 15);
    // After the frame its clouds and ghosts are gone; Fogep5's stay.
    EXPECT_TRUE(Clouds("Fog2_1").empty());
    EXPECT_TRUE(Ghosts("Fog2_1").empty());
    EXPECT_EQ(Ghosts("Fogep5").size(), 1u);
    EXPECT_EQ(Clouds("Fogep5").size(), 4u);
}

TEST_F(GIslandLockTest, TheUnlockButtonSpendsAndOpensInOneCallThenThePanelLeaves) {
    Build(Json{{"Fog1_1", 2}, {"Fog2_1", 1}});
    AwardMagic(25);
    GIslandLock* lock = Panel("Fog2_1");
    Engine::Ref<Engine::SceneObject> panel(lock->GetObject());
    lock->OnBtnUnlock();

    // No frame has run: the model holds the unlock and the spend together, and so does a save.
    GMapIsland* island = Island("Fog2_1");
    EXPECT_TRUE(island->IsUnlock());
    EXPECT_EQ(*OwnMapMajor::Ins().Island.MapFogs.Find("Fog2_1"), 2);
    for (const char* key : {"6,1", "7,2"})
        EXPECT_TRUE(map->empties.Contains(key)) << key;
    EXPECT_EQ(Profile().Magic, 5);
    OwnMapMajor::Ins().Save();
    const Json saved = Json::parse(OwnArchive::MapMajorLoad());
    EXPECT_EQ(saved["Island"]["MapFogs"]["Fog2_1"], 2);
    EXPECT_EQ(saved["Profile"]["Magic"], 5);
    EXPECT_EQ(island->mapLock.Get(), nullptr);
    EXPECT_TRUE(tran->TipWorldWorld->ChildCount() == 0 || !lock->mTipArrow);

    // The fill plays on; the panel goes when it ends, the sparkle a second later.
    auto sparkles = [] { return Engine::SceneManager::ActiveScene()->FindRoot("FxIslandUnlock") != nullptr; };
    StepSeconds(0.7f);
    EXPECT_TRUE(panel);
    EXPECT_FALSE(sparkles());
    StepSeconds(0.1f);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(sparkles());
    StepSeconds(1.05f);
    EXPECT_FALSE(sparkles());
    EXPECT_EQ(Errors(), 0u) << ErrorText();
}

TEST_F(GIslandLockTest, UnlockingOrPreviewingTwiceChangesNothing) {
    Build(Json{});
    // The board settles first: its castle starts filling once the built top unit beside it has appeared.
    StepSeconds(1.f);
    Profile().Level = 3;
    Profile().Magic = 50;
    int unlocks = 0;
    EvIsland::Ins().OnFogUnlock.Add([&unlocks](GMapIsland*) { ++unlocks; });
    struct Row {
        const char* what;
        std::function<void()> call;
    };
    const Row rows[] = {
        {"the island's unlock of an open island", [&] { Island("Fog1_1")->FogUnlock(false); }},
        {"the rules' unlock of an open island", [&] { game->FogUnlock(Island("Fog1_1")); }},
        {"a preview of an open island", [&] { Island("Fog1_1")->FogPreview(); }},
        {"a preview of a preview", [&] { Island("Fogep2")->FogPreview(); }},
        {"the panel's removal without a panel", [&] { Island("Fog1_1")->LockUnlock(); }},
    };
    // The appear animations end first: a built top unit sets its castle filling then.
    StepSeconds(1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Json savedBefore = Saved();
        const std::vector<std::string> board = Board(), owned = OwnedCounts(), free = map->empties.Keys();
        const size_t ghosts = Ghosts().size();
        const int exp = Profile().Exp;

        r.call();
        StepSeconds(0.6f);
        EXPECT_EQ(Board(), board);
        EXPECT_EQ(OwnedCounts(), owned);
        EXPECT_EQ(map->empties.Keys(), free);
        EXPECT_EQ(Ghosts().size(), ghosts);
        EXPECT_EQ(Profile().Exp, exp);
        EXPECT_EQ(unlocks, 0);
        EXPECT_TRUE(Island("Fog1_1")->IsUnlock());
        EXPECT_EQ(Saved(), savedBefore);
    }
    EXPECT_EQ(Errors(), 0u) << ErrorText();
}

TEST_F(GIslandLockTest, AMagicChangeAfterThePanelWentReachesNothing) {
    Build(Json{{"Fog1_1", 2}, {"Fog2_1", 1}});
    ASSERT_TRUE(Panel("Fog2_1")->isEvAdded);
    const size_t handlers = EvProfile::Ins().OnAwardMagic.Count();
    // Opened by another road than the button (a store grant, the rules): the panel goes.
    game->FogUnlock(Island("Fog2_1"));
    Step();
    EXPECT_LT(EvProfile::Ins().OnAwardMagic.Count(), handlers);
    AwardMagic(40);
    Step();
    EXPECT_EQ(tran->TipWorldWorld->ChildCount(), 0u);
    EXPECT_EQ(Errors(), 0u) << ErrorText();
}

TEST_F(GIslandLockTest, ThePurchasePanelChecksTheLevelThenThePrice) {
    Build(Json{{"Fog1_1", 2}});
    auto* lock = dynamic_cast<GIslandLockEP*>(Panel("Fogep5"));
    ASSERT_NE(lock, nullptr);
    std::vector<std::pair<DReward::Type, int>> lacks;
    // The hubs outlive the test: the handler goes before its captured list does.
    const auto token =
        EvProfile::Ins().OnLackOf.Add([&lacks](DReward::Type t, int n) { lacks.emplace_back(t, n); });
    auto button = [&] { return lock->objUnlock->GetComponent<Engine::Selectable>()->Interactable(); };

    // The hint on either side of the level.
    Profile().Level = 4;
    lock->OnLvlUpdate();
    EXPECT_TRUE(Shown(lock->lblEPTipLvl));
    EXPECT_FALSE(Shown(lock->lblEPTipUnlock));
    EXPECT_EQ(lock->lblEPTipLvl->GetText(), "Lv5");

    Profile().Gem = 500;
    lock->OnBtnUnlockEP();
    EXPECT_EQ(lacks, (std::vector<std::pair<DReward::Type, int>>{{DReward::Type::Exp, 5}}));
    EXPECT_EQ(Profile().Gem, 500);

    Profile().Level = 5;
    lock->OnLvlUpdate();
    EXPECT_FALSE(Shown(lock->lblEPTipLvl));
    EXPECT_TRUE(Shown(lock->lblEPTipUnlock));

    Profile().Gem = 119;
    lock->OnBtnUnlockEP();
    EXPECT_EQ(lacks.back(), std::make_pair(DReward::Type::Gem, 120));
    EXPECT_EQ(Profile().Gem, 119);
    EXPECT_TRUE(Island("Fogep5")->IsPreview());
    EXPECT_TRUE(button());

    Profile().Gem = 150;
    lock->OnBtnUnlockEP();
    EXPECT_EQ(Profile().Gem, 30);
    EXPECT_TRUE(Island("Fogep5")->IsUnlock());
    EXPECT_FALSE(button());
    EXPECT_TRUE(map->items.Contains("9,2"));
    EXPECT_EQ(lacks.size(), 2u);
    EvProfile::Ins().OnLackOf.Remove(token);
}

} // namespace
