// The hold-to-magnet gesture in the game scene on the sample design, by a real touch on a fake
// clock: at level 5 with the island of the four coin items open, a still hold of one pulls the other
// three next to it with the magnet burst, and the HUD's magnet widget shows the time; a screenshot of
// the board with the burst.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Active/AtvMagnetMgr.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/Market/MktMagnetDlg.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Touch/GTouchMoject.h"
#include "Scripts/Moject/Goods.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kIsland = "Fog6_1";
constexpr const char* kCoin = "EP_B1";
// The first exp of level 5 in the sample design.
constexpr int kLevel5Exp = 280;

class MagnetPullPlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
    }

    static GMapMap& Map() { return *GMapMap::Ins.Get(); }

    static std::string Errors() {
        std::string out;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Level == Engine::LogLevel::Error) out += line.Text + "\n";
        return out;
    }

    // The fixture save at level 5 with the island of the four coins open as well, its coins on the
    // board, and that much magnet time.
    void LoadLevel5(int64_t magnet) {
        std::ifstream in(FixturePath("saves/IslandsOpen.json"));
        ASSERT_TRUE(in) << "the fixture save is missing";
        Json saved = Json::parse(in);
        saved["Profile"]["Exp"] = kLevel5Exp;
        saved["Profile"]["Level"] = 5;
        saved["Island"]["MapFogs"][kIsland] = 2;
        saved["Active"]["Magnet"] = magnet;
        std::ifstream mapFile(std::string(TIDEWOLD_SOURCE_DIR) + "/assets/design/map.json");
        ASSERT_TRUE(mapFile);
        const Json map = Json::parse(mapFile);
        int designed = 0;
        for (const Json& island : map["Islands"])
            if (island["id"] == kIsland)
                for (const Json& tile : island["tiles"])
                    if (tile["goods"] == kCoin) {
                        const std::string key = std::to_string(tile["coord"]["x"].get<int>()) + "," +
                                                std::to_string(tile["coord"]["y"].get<int>());
                        saved["Island"]["MapGoods"][key] = {{"Id", kCoin}};
                        ++designed;
                    }
        ASSERT_GE(designed, 4) << "the sample design puts four coins on the level-5 island";
        OwnArchive::MapMajorSave(saved);
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        ASSERT_EQ(OwnMapMajor::Ins().Profile.Level, 5);
    }

    // Over the first coin, pressed and held until the gesture fires; the finger stays down.
    Goods* HoldFirstCoin(Engine::Vector2& finger) {
        Goods* held = Coins().front();
        GWoldCamera::Ins->SetTarget(held->Position());
        StepSeconds(1.f); // the glide settles, every appear animation is over
        finger = WorldToScreen(held->Position() + Engine::Vector3{0, 0.25f, 0});
        TouchDown(0, finger);
        Step();
        EXPECT_EQ(GTouchMoject::Ins.focus.Get(), held);
        Engine::Clock::SetMillis(GTouchMoject::Ins.data->time + GTouchMoject::HangMillis);
        Step(0);
        return held;
    }

    static std::vector<Goods*> Coins() {
        std::vector<Goods*> out;
        for (const auto& [key, g] : Map().items)
            if (g && g->Data().id == kCoin && g->Coord() == key) out.push_back(g.Get());
        return out;
    }
};

TEST_F(MagnetPullPlayTest, AHoldOnTheLevelFiveIslandPullsItsCoinsTogether) {
    LoadLevel5(900);
    AtvMagnetMgr* magnet = AtvMagnetMgr::Ins.Get();
    ASSERT_NE(magnet, nullptr);
    EXPECT_TRUE(magnet->IsEffective()) << "the widget shows at level 5 with magnet time";
    EXPECT_EQ(magnet->lblTimer->GetText(), "15:00");

    std::vector<Goods*> coins = Coins();
    ASSERT_EQ(coins.size(), 4u);
    // Apart: no two coins share a side, so none is a group of its own yet.
    for (Goods* a : coins)
        for (Goods* b : coins)
            EXPECT_NE(std::abs(a->Grid().x - b->Grid().x) + std::abs(a->Grid().y - b->Grid().y), 1);

    Engine::Vector2 finger;
    Goods* held = HoldFirstCoin(finger);
    EXPECT_EQ(GTouchMoject::Ins.focus.Get(), nullptr) << "the hold fired";
    EXPECT_TRUE(magnet->isFuncActive);

    // The other three stand on cells around the held one, within two steps.
    for (Goods* g : Coins()) {
        if (g == held) continue;
        const int steps = std::abs(g->Grid().x - held->Grid().x) + std::abs(g->Grid().y - held->Grid().y);
        EXPECT_LE(steps, 2) << g->Coord();
    }
    EXPECT_EQ(Coins().size(), 4u);

    // Mid-flight, the ring spreading around the held coin.
    StepSeconds(0.3f);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("board-magnet-pull.png")));
    TouchUp(0, finger);
    Step();
    StepSeconds(1.f);
    EXPECT_EQ(Errors(), "");
}

// Without magnet time the hold offers the shop: its panel, the time it grants, the price on a grey
// buy button that takes no tap, and a close button that dismisses it.
TEST_F(MagnetPullPlayTest, WithoutMagnetTimeTheHoldOffersTheShop) {
    LoadLevel5(0);
    Engine::Vector2 finger;
    Goods* held = HoldFirstCoin(finger);
    TouchUp(0, finger);
    Step();
    MktMagnetDlg* shop = Kelvo::UIDlgMgr::GetDlg<MktMagnetDlg>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsShowing());
    EXPECT_EQ(held->Coord(), Coins().front()->Coord());
    StepSeconds(0.5f); // the enter animation is over, the words have arrived
    EXPECT_EQ(shop->lblPrice->original, "[2]38");
    EXPECT_EQ(shop->lblPrice->emojis.size(), 1u) << "the gem shows as its icon";
    EXPECT_FALSE(shop->btnGem->IsInteractable());
    EXPECT_TRUE(shop->btnGem->GetComponent<Engine::Image>()->GetMaterial() == Engine::Material::Grey);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("dialog-magnet-shop.png")));

    // The close button, by a real tap on it.
    Engine::Camera* hud = GWoldAct::Ins->CamUI.Get();
    ASSERT_NE(hud, nullptr);
    Tap(hud->WorldToScreenPoint(shop->btnClose->GetTransform()->Position()).XY());
    StepSeconds(0.5f);
    EXPECT_FALSE(shop->GetObject()->ActiveSelf());
    EXPECT_EQ(Errors(), "");
}

} // namespace
