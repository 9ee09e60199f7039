// The islands of the sample design played as a player would, by touches on the fake clock: the magic
// island Fog2_1 from its lock through the preview the first NPC gives to the unlock by its button and
// the next start; the islet opening its first cells to the start island's merges; the store island
// Fogep2 bought through the store. Screenshots of the island locked, in preview and open, and of the
// store island's panel, are kept as artefacts.
#include "App/PlayFixture.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/GUI/LvlUpgradeDlg.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GIslandFogs.h"
#include "Scripts/Game/Map/GIslandLock.h"
#include "Scripts/Game/Map/GIslandLockEP.h"
#include "Scripts/Game/Map/GIsletLock.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapIslet.h"
#include "Scripts/Game/Tooltip/GTipHoverArrow.h"
#include "Scripts/Moject/Component/GsElePreview.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace PlayThrough {
namespace {

using Strings = std::vector<std::string>;

class IslandRoadTest : public PlayFixture {
protected:
    // The start island open with the design's items on it, at this exp and level; more island states
    // beside it.
    void StartAt(int exp, int level, Json mapFogs = Json::object()) {
        mapFogs["Fog1_1"] = 2;
        WriteSave({{"Exp", exp}, {"Level", level}, {"Energy", 100}},
                  {{"MapFogs", mapFogs}, {"MapGoods", DesignGoods("Fog1_1")}});
        Start();
        ASSERT_EQ(Now().level, level);
    }

    static GMapIsland& Island(const std::string& id) {
        const Engine::Ref<GMapIsland>* found = Map().islands.Find(id);
        if (!found || !found->Get()) throw std::runtime_error("no island " + id);
        return *found->Get();
    }
    static GMapIslet& Islet() { return *Map().islets.EntryAt(0).second; }
    static Engine::Vector3 CenterOf(const GMapIsland& island) {
        return island.CenterTile()->GetTransform()->Position();
    }

    // The fog sprite index of every cloud left over the island or islet of that id, in child order.
    static std::vector<int> CloudSprites(const std::string& id) {
        std::vector<int> out;
        const std::vector<std::string>& fogs = ResDesign::Design().AssetShare.fogs;
        for (Engine::SceneObject* fog : Map().TranFog->GetObject()->Children()) {
            if (fog->Name() != id) continue;
            for (Engine::SceneObject* o : fog->Children()) {
                auto* cloud = o->GetComponent<GIslandCloud>();
                if (!cloud) continue;
                const Engine::SpriteRenderer* r = cloud->Sprite();
                const auto at = r && r->GetSprite() ? std::find(fogs.begin(), fogs.end(), r->GetSprite()->Name())
                                                    : fogs.end();
                out.push_back(at == fogs.end() ? -1 : static_cast<int>(at - fogs.begin()));
            }
        }
        return out;
    }
    // The goods ids of the ghosts standing for the island's future items.
    static Strings Ghosts(const std::string& id) {
        Strings out;
        for (Engine::SceneObject* o : Map().TranMoj->GetObject()->Children())
            if (auto* ghost = o->GetComponent<GsElePreview>())
                if (ghost->IslandId() == id) out.push_back(o->Name());
        std::sort(out.begin(), out.end());
        return out;
    }
    static Strings DesignItems(const GMapIsland& island) {
        Strings out;
        for (const DMapTile& tile : island.Data().tiles)
            if (!tile.goods.empty()) out.push_back(tile.goods);
        std::sort(out.begin(), out.end());
        return out;
    }
    static bool Shows(const Engine::Ref<Engine::SceneObject>& o) { return o && o->ActiveInHierarchy(); }
    static Json Saved() { return Json::parse(OwnArchive::MapMajorLoad()); }

    // The camera glides over the point, at that size, until it is there.
    void LookAt(Engine::Vector3 world, float ortho = GWoldCamera::orthoMin) {
        GWoldCamera::Ins->orthoTarget = ortho;
        GWoldCamera::Ins->SetTarget(world);
        StepSeconds(2.f);
    }
    // A drag with both cells in view, away from the screen edges that scroll the map.
    void DragInView(Cell from, Cell to, float ortho = GWoldCamera::orthoMin) {
        ASSERT_NE(At(from), nullptr) << Key(from);
        LookAt((At(from)->Position() + Map().grids.At(Key(to))->Position()) * 0.5f, ortho);
        DragByTouch(from, to);
    }
    // A real tap on a button of a world-space panel, at its screen point through the map camera.
    void TapInWorld(const Engine::Ref<Engine::SceneObject>& button) {
        ASSERT_TRUE(Shows(button));
        Tap(WorldToScreen(button->GetTransform()->Position()));
    }

    // The start island's three NPC pieces, (2,2) dragged onto the pair (2,4), (1,4), make the NPC
    // Fog2_1 asks for.
    void MergeTheNpc() {
        ASSERT_EQ(IdAt({2, 2}), "NPC_A1");
        ASSERT_EQ(IdAt({2, 4}), "NPC_A1");
        ASSERT_EQ(IdAt({1, 4}), "NPC_A1");
        DragInView({2, 2}, {2, 4});
        ASSERT_EQ(IdAt({2, 4}), "NPC_A2") << Errors();
        ASSERT_TRUE(Island("Fog2_1").IsPreview());
        StepSeconds(1.f);
    }
    // The preview and the 20 magic of its price.
    void PreviewAndAfford() {
        ASSERT_NO_FATAL_FAILURE(MergeTheNpc());
        GUIProfile::Ins->OnProfileAward(0, DReward::Type::Magic, 20, CenterOf(Island("Fog2_1")), true, 0, 1);
    }
};

TEST_F(IslandRoadTest, TheFirstNpcTurnsTheLockedIslandIntoAPreview) {
    ASSERT_NO_FATAL_FAILURE(StartAt(30, 2));
    GMapIsland& island = Island("Fog2_1");
    ASSERT_TRUE(island.IsLocked());
    GIslandLock* panel = island.mapLock.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shows(panel->objLock));
    EXPECT_FALSE(Shows(panel->objPreview));
    const std::vector<int> locked = CloudSprites("Fog2_1");
    EXPECT_EQ(locked.size(), island.Data().tiles.size());
    EXPECT_TRUE(std::all_of(locked.begin(), locked.end(), [](int s) { return s >= 0 && s <= 5; }))
        << "dense or edged clouds only";
    EXPECT_TRUE(Ghosts("Fog2_1").empty());
    LookAt(CenterOf(island));
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("island-locked.png")));

    ASSERT_NO_FATAL_FAILURE(MergeTheNpc());
    EXPECT_EQ(CloudSprites("Fog2_1"), std::vector<int>(island.Data().tiles.size(), 6));
    EXPECT_EQ(Ghosts("Fog2_1"), DesignItems(island));
    EXPECT_FALSE(Shows(panel->objLock));
    EXPECT_TRUE(Shows(panel->objPreview));
    EXPECT_FALSE(Shows(panel->objUnlock)) << "no magic yet";
    const int32_t* state = OwnMapMajor::Ins().Island.MapFogs.Find("Fog2_1");
    EXPECT_TRUE(state && *state == 1) << "recorded as a preview";
    LookAt(CenterOf(island));
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("island-preview.png")));
    EXPECT_EQ(Errors(), "");
}

TEST_F(IslandRoadTest, MagicOfThePriceShowsTheButtonAndTheArrowAndGlidesTheCameraThere) {
    ASSERT_NO_FATAL_FAILURE(StartAt(30, 2));
    ASSERT_NO_FATAL_FAILURE(PreviewAndAfford());
    GMapIsland& island = Island("Fog2_1");
    GIslandLock* panel = island.mapLock.Get();
    ASSERT_NE(panel, nullptr);
    StepSeconds(0.4f);
    EXPECT_FALSE(Shows(panel->objUnlock)) << "the magic is announced half a second after the award";
    EXPECT_FALSE(panel->mTipArrow);
    StepSeconds(0.2f);
    EXPECT_TRUE(Shows(panel->objUnlock));
    ASSERT_TRUE(panel->mTipArrow);
    EXPECT_TRUE(panel->mTipArrow->GetObject()->ActiveInHierarchy());

    const Engine::Vector3 target = CenterOf(island) + Engine::Vector3{0, GMapIsland::JumpRise, 0};
    StepSeconds(3.f);
    EXPECT_NEAR(CameraAt().x, target.x, 0.01);
    EXPECT_NEAR(CameraAt().y, target.y, 0.01);
    EXPECT_EQ(Errors(), "");
}

// The tap opens the island at once, spend and unlock saved together; the next start shows it open; a
// second unlock (a receipt delivered again) changes nothing.
TEST_F(IslandRoadTest, ATapOnUnlockOpensTheIslandForGood) {
    ASSERT_NO_FATAL_FAILURE(StartAt(30, 2));
    ASSERT_NO_FATAL_FAILURE(PreviewAndAfford());
    StepSeconds(3.f); // the button shows and the camera is over the island
    GMapIsland& island = Island("Fog2_1");
    ASSERT_NE(island.mapLock.Get(), nullptr);
    ASSERT_NO_FATAL_FAILURE(TapInWorld(island.mapLock->objUnlock));

    ASSERT_TRUE(island.IsUnlock());
    EXPECT_EQ(Now().magic, 0);
    const Json saved = Saved();
    EXPECT_EQ(saved["Island"]["MapFogs"].value("Fog2_1", 0), 2);
    EXPECT_EQ(saved["Profile"].value("Magic", -1), 0);
    for (const DMapTile& tile : island.Data().tiles) {
        SCOPED_TRACE(Key(tile.coord));
        if (tile.goods.empty()) {
            EXPECT_TRUE(IsFree(tile.coord));
        } else {
            EXPECT_EQ(IdAt(tile.coord), tile.goods);
            EXPECT_EQ(saved["Island"]["MapGoods"].value(Key(tile.coord), Json::object()).value("Id", ""),
                      tile.goods);
        }
    }
    StepSeconds(2.f); // the fill, the panel and its sparkle are over
    EXPECT_TRUE(CloudSprites("Fog2_1").empty());
    EXPECT_TRUE(Ghosts("Fog2_1").empty());
    EXPECT_FALSE(island.mapLock);
    LookAt(CenterOf(island));
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("island-unlocked.png")));

    ASSERT_NO_FATAL_FAILURE(StartAgain());
    GMapIsland& again = Island("Fog2_1");
    EXPECT_TRUE(again.IsUnlock());
    for (const DMapTile& tile : again.Data().tiles) {
        if (!tile.goods.empty()) {
            EXPECT_EQ(IdAt(tile.coord), tile.goods) << Key(tile.coord);
        }
    }
    EXPECT_TRUE(CloudSprites("Fog2_1").empty());
    EXPECT_TRUE(Ghosts("Fog2_1").empty());
    EXPECT_FALSE(again.mapLock);
    EXPECT_FALSE(again.mFogs);

    // The player moves one of its items away from its design cell: a second unlock would put the
    // design items back and pay the exp again.
    LookAt(CenterOf(again));
    ASSERT_NO_FATAL_FAILURE(DragByTouch({6, 3}, {6, 2}));
    ASSERT_EQ(IdAt({6, 2}), "BOX_A1");
    StepSeconds(1.f);
    const Board board = Items();
    const Balances balances = Now();
    const std::string file = OwnArchive::MapMajorLoad();
    GWoldGame::Ins->FogUnlock(&again);
    EXPECT_EQ(OwnArchive::MapMajorLoad(), file);
    StepSeconds(1.f);
    EXPECT_EQ(Items(), board);
    EXPECT_EQ(Now(), balances);
    EXPECT_EQ(Errors(), "");
}

// The start island's merges give what the islet's first cells ask for (EP_A2 x 2, then EP_A3 x 1):
// each opens, the panel moves on, and an opened cell takes a dragged item.
TEST_F(IslandRoadTest, TheStartIslandsMergesOpenTheIsletsFirstCells) {
    ASSERT_NO_FATAL_FAILURE(StartAt(30, 2));
    GMapIslet& islet = Islet();
    const std::vector<DMapTile>& cells = islet.Data().tiles;
    ASSERT_GE(cells.size(), 3u);
    ASSERT_EQ(cells[0].goods, "EP_A2");
    ASSERT_EQ(cells[1].goods, "EP_A3");
    ASSERT_TRUE(islet.IsFocusTile(cells[0]));
    // The focus panel, where it stands and what it counts.
    auto panelOn = [&](const DMapTile& tile, const std::string& count) {
        GIsletLock* lock = islet.m_FocusLock.Get();
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(islet.IsFocusTile(tile));
        const Engine::Vector3 at = lock->GetTransform()->Position();
        EXPECT_NEAR(at.x, tile.position.x, 0.01);
        EXPECT_NEAR(at.y, tile.position.y, 0.01);
        EXPECT_EQ(lock->lblAmount->GetText(), count);
    };
    panelOn(cells[0], "0/2");

    // Three EP_A1 each: (3,2) onto (3,3) beside (2,3), then (0,2) onto (0,3) above (0,4).
    ASSERT_NO_FATAL_FAILURE(DragInView({3, 2}, {3, 3}));
    ASSERT_EQ(IdAt({3, 3}), "EP_A2");
    panelOn(cells[0], "1/2");
    EXPECT_FALSE(islet.IsTileUnlock(cells[0]));
    ASSERT_NO_FATAL_FAILURE(DragInView({0, 2}, {0, 3}));
    ASSERT_EQ(IdAt({0, 3}), "EP_A2");
    EXPECT_TRUE(islet.IsTileUnlock(cells[0]));
    EXPECT_TRUE(IsFree(cells[0].coord));
    panelOn(cells[1], "0/1");

    // The new EP_A2 of (3,3) onto the design's pair on (4,2), (4,1).
    ASSERT_NO_FATAL_FAILURE(DragInView({3, 3}, {4, 2}));
    ASSERT_EQ(IdAt({4, 2}), "EP_A3");
    EXPECT_TRUE(islet.IsTileUnlock(cells[1]));
    panelOn(cells[2], "0/" + std::to_string(cells[2].gather));
    const std::vector<int> clouds = CloudSprites(islet.Data().id);
    ASSERT_EQ(clouds.size(), cells.size() - 2);
    EXPECT_EQ(clouds.front(), GMapIslet::FogFocusSprite);
    // These merges' exp crossed level 3: its dialog takes the taps until it is claimed.
    StepSeconds(1.f);
    LvlUpgradeDlg* levelUp = Kelvo::UIDlgMgr::GetDlg<LvlUpgradeDlg>();
    ASSERT_TRUE(levelUp && levelUp->IsShowing()) << Errors();
    TapButton(levelUp->btnClaim.Get());
    StepSeconds(2.f);
    ASSERT_FALSE(levelUp->IsShowing());

    // From the start island across the map, at the widest view that holds both.
    ASSERT_NO_FATAL_FAILURE(DragInView({4, 2}, cells[0].coord, GWoldCamera::orthoMax));
    EXPECT_EQ(IdAt(cells[0].coord), "EP_A3");
    EXPECT_TRUE(IsFree({4, 2}));
    EXPECT_EQ(Errors(), "");
}

// At level 3 the store island's buy button asks the store; the confirmed purchase opens the island
// and is saved before the store is told to consume it.
TEST_F(IslandRoadTest, TheStoreIslandIsBoughtByItsButtonAndSavedBeforeTheConsume) {
    Engine::ScriptedHost& host = Engine::ScriptedHost::Install();
    std::vector<int> savedAtConsume;
    host.ReplyTo("PayConsumeConsume", [&](const Engine::HostCall&) {
        savedAtConsume.push_back(Saved()["Island"]["MapFogs"].value("Fogep2", 0));
        return Json::object();
    });
    // A new game marks the store islands as previews.
    ASSERT_NO_FATAL_FAILURE(StartAt(80, 3, {{"Fogep2", 1}}));
    GMapIsland& island = Island("Fogep2");
    ASSERT_TRUE(island.IsPreview());
    auto* panel = dynamic_cast<GIslandLockEP*>(island.mapLock.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->lblEPPrice->GetText(), "US$2.99");
    EXPECT_EQ(CloudSprites("Fogep2"), std::vector<int>(island.Data().tiles.size(), 7));
    EXPECT_EQ(Ghosts("Fogep2"), DesignItems(island));
    LookAt(CenterOf(island));
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("purchase-island-panel.png")));

    ASSERT_NO_FATAL_FAILURE(TapInWorld(panel->objUnlock));
    const auto buys = host.CallsTo("PayConsumeBuy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].Args, Strings{"unlockmap2"});
    EXPECT_TRUE(island.IsPreview()) << "the store grants it";

    host.Send({{"Method", "CbPayConsumeBuy"},
               {"IsOk", 1},
               {"ProductId", "unlockmap2"},
               {"Original", "order-1"},
               {"Signature", "sig-order-1"}});
    StepFrames(2);
    EXPECT_TRUE(island.IsUnlock());
    ASSERT_EQ(host.CallsTo("PayConsumeConsume").size(), 1u);
    EXPECT_EQ(savedAtConsume, std::vector<int>{2}) << "the file holds the island when the store consumes";
    for (const DMapTile& tile : island.Data().tiles) {
        if (!tile.goods.empty()) {
            EXPECT_EQ(IdAt(tile.coord), tile.goods) << Key(tile.coord);
        }
    }
    StepSeconds(2.f);
    EXPECT_TRUE(CloudSprites("Fogep2").empty());
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace PlayThrough
