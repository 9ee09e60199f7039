// The game scene end to end on the sample design: a fresh start builds the first island, real
// touches reach the item, cloud or sea under the finger, a saved board comes back from its file,
// and a screenshot of the first island is kept for people to look at.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Content/Scenes/GameScene.h"
#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/EventSys/ITapEvent.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"
#include "Runtime/RichText/TextEmojiMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using namespace Tidewold;

namespace {

// Records which object each press and release reached.
class TapProbe : public Engine::Behaviour, public Kelvo::ITapEvent {
public:
    std::vector<Engine::Ref<SceneObject>> downs, ups;

    void OnTapDown(SceneObject* obj, Engine::PointerEventData&) override { downs.emplace_back(obj); }
    void OnTapMove(SceneObject*, Engine::PointerEventData&) override {}
    void OnTapUp(SceneObject* obj, Engine::PointerEventData&) override { ups.emplace_back(obj); }
    void Clear() {
        downs.clear();
        ups.clear();
    }
};

// Cell key -> goods id, in the board's order.
using Board = std::vector<std::pair<std::string, std::string>>;

class GameSceneTest : public TestSupport::EngineTest {
protected:
    Engine::Ref<TapProbe> probe;

    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
    }

    // Loads the game scene and steps until its activity has built the board.
    GWoldAct& LoadGame() {
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10; ++i) {
            Step();
            GWoldAct* act = GWoldAct::Ins.Get();
            if (act && act->isMapLoaded()) return *act;
        }
        ADD_FAILURE() << "the game scene did not finish its start-up";
        throw std::runtime_error("no game scene");
    }

    static GMapMap& Map() { return *GMapMap::Ins.Get(); }

    // The probe receives the taps of every forwarder of the scene: items, clouds and the sea.
    void Listen() {
        if (!probe) probe = SceneObject::Create("Probe")->AddComponent<TapProbe>();
        probe->Clear();
        for (SceneObject* root : Engine::SceneManager::ActiveScene()->GetRootObjects())
            for (auto* tap : root->GetComponentsInChildren<Kelvo::TapCollider2DEvent>(true))
                tap->iTap = probe.Get();
    }

    // Press and release at a world point, a frame each.
    void PressAt(Vector3 world) {
        const Vector2 screen = WorldToScreen(world);
        TouchDown(0, screen);
        Step();
        TouchUp(0, screen);
        Step();
    }

    static Board Items() {
        Board out;
        for (const auto& [key, goods] : Map().items)
            out.emplace_back(key, goods ? goods->Data().id : "(gone)");
        return out;
    }

    static std::vector<std::string> Empties() {
        std::vector<std::string> out;
        for (const auto& entry : Map().empties)
            out.push_back(entry.first);
        return out;
    }

    static std::string SaveAndGetMapGoods() {
        OwnMapMajor::Ins().Save();
        return OwnMapMajor::Ins().JsonData["Island"]["MapGoods"].dump();
    }

    // Every error line of the run, for the failure message.
    static std::string Errors() {
        std::string out;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Level == Engine::LogLevel::Error) out += line.Text + "\n";
        return out;
    }

    // Where a press lands on an item: its collider stands a little above the cell, with the picture.
    static Vector3 OnItem(const Goods& goods) { return goods.Position() + Vector3{0, 0.2f, 0}; }
};

TEST_F(GameSceneTest, AFreshStartOpensTheFirstIslandWithItsDesignItemsAndAnnouncesTheMapOnce) {
    int loaded = 0;
    // The hub outlives the test: the handler goes with it, however the test ends.
    struct Detach {
        Engine::EventToken token;
        ~Detach() { EvIsland::Ins().OnMapLoaded.Remove(token); }
    } detach{EvIsland::Ins().OnMapLoaded.Add([&] { ++loaded; })};
    GWoldAct& act = LoadGame();
    StepFrames(5);

    EXPECT_TRUE(act.isMapLoaded());
    EXPECT_EQ(loaded, 1);

    const DMapIsland& first = ResDesign::Design().IslandFirst();
    Board expected;
    for (const DMapTile& tile : first.tiles) {
        if (!tile.goods.empty()) expected.emplace_back(GMapGrid::KeyOf(tile.coord), tile.goods);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Items(), expected);
    for (const auto& [key, goods] : Map().items)
        EXPECT_EQ(goods->Origin(), Goods::GenBy::Restore) << key;

    // Every free cell is open land without an item; the first island's empty tiles are among them.
    const std::vector<std::string> empties = Empties();
    const std::set<std::string> free(empties.begin(), empties.end());
    for (const DMapTile& tile : first.tiles)
        EXPECT_EQ(free.count(GMapGrid::KeyOf(tile.coord)), tile.goods.empty() ? 1u : 0u) << tile.mark.x;
    for (const auto& [key, goods] : Map().items)
        EXPECT_EQ(free.count(key), 0u) << key;

    // A new save: the camera looks at the first island's centre tile, at its closest view.
    Engine::Camera* cam = Engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
    const Vector3 centre = Map().grids.At(GMapGrid::GetOffsetKey(first.center))->GetTransform()->Position();
    EXPECT_NEAR(cam->GetTransform()->Position().x, centre.x, 1e-4f);
    EXPECT_NEAR(cam->GetTransform()->Position().y, centre.y, 1e-4f);
    EXPECT_FLOAT_EQ(cam->OrthographicSize, Content::Scenes::kMapCameraSize);
    EXPECT_EQ(Errors(), "");
}

TEST_F(GameSceneTest, TouchesReachTheItemTheCloudOrTheSeaUnderTheFinger) {
    LoadGame();
    StepSeconds(0.5f); // every appear animation is over
    Listen();

    ASSERT_GT(Map().items.Size(), 0u);
    for (const auto& [key, ref] : Map().items) {
        SCOPED_TRACE(key);
        Goods* goods = ref.Get();
        ASSERT_NE(goods, nullptr);
        probe->Clear();
        PressAt(OnItem(*goods));
        ASSERT_EQ(probe->downs.size(), 1u);
        EXPECT_EQ(probe->downs[0].Get(), goods->GetObject());
        ASSERT_EQ(probe->ups.size(), 1u);
        EXPECT_EQ(probe->ups[0].Get(), goods->GetObject());
    }

    // The fogged cell nearest the camera, so that it is on screen.
    const Vector3 camPos = Engine::Camera::Main()->GetTransform()->Position();
    GIslandCloud* cloud = nullptr;
    float best = 1e9f;
    for (auto* c : Map().TranFog->GetObject()->GetComponentsInChildren<GIslandCloud>()) {
        const Vector2 d = c->Data().position - camPos.XY();
        if (d.x * d.x + d.y * d.y < best) {
            best = d.x * d.x + d.y * d.y;
            cloud = c;
        }
    }
    ASSERT_NE(cloud, nullptr);
    probe->Clear();
    PressAt({cloud->Data().position.x, cloud->Data().position.y, 0});
    ASSERT_EQ(probe->downs.size(), 1u);
    EXPECT_EQ(probe->downs[0].Get(), cloud->GetObject());

    // Open sea: the bottom of the screen, below the first island.
    probe->Clear();
    TouchDown(0, {Engine::Screen::Width() / 2.f, 40.f});
    Step();
    TouchUp(0, {Engine::Screen::Width() / 2.f, 40.f});
    Step();
    ASSERT_EQ(probe->downs.size(), 1u);
    EXPECT_EQ(probe->downs[0].Get(), GMapGrid::Ins->GetObject());
}

TEST_F(GameSceneTest, APressBeforeAnItemHasAppearedGoesToTheSeaBehindIt) {
    LoadGame();
    Listen();
    Goods* goods = Map().items.begin()->second.Get();
    ASSERT_NE(goods, nullptr);
    const Vector2 screen = WorldToScreen(OnItem(*goods));

    TouchDown(0, screen);
    Step();
    TouchUp(0, screen);
    Step();
    ASSERT_EQ(probe->downs.size(), 1u);
    EXPECT_EQ(probe->downs[0].Get(), GMapGrid::Ins->GetObject());

    StepSeconds(0.5f);
    probe->Clear();
    PressAt(OnItem(*goods));
    ASSERT_EQ(probe->downs.size(), 1u);
    EXPECT_EQ(probe->downs[0].Get(), goods->GetObject());
}

TEST_F(GameSceneTest, ASavedBoardComesBackFromItsFileWithTheSameItemsFreeCellsAndText) {
    LoadGame();
    StepSeconds(0.5f);
    // An item the design does not place, so that only the file can bring it back.
    const std::string extraCell = Map().empties.begin()->first;
    const DGoodsItem* row = ResFunc::Ins().GoodsById(Map().items.begin()->second->Data().id);
    ASSERT_NE(row, nullptr);
    GWoldGameAR::BuildMojectStay(Goods::GenBy::Restore, *row, extraCell);
    Map().EmptiesRefresh();

    const Board items = Items();
    const std::vector<std::string> empties = Empties();
    const std::string text = SaveAndGetMapGoods();
    ASSERT_NE(text.find(extraCell), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(DataDir() + "/MajorV2.es3"));

    Engine::Ref<GWoldAct> before = GWoldAct::Ins;
    Engine::SceneManager::LoadScene(2);
    Step();
    ASSERT_FALSE(before) << "the first game scene is gone";
    ASSERT_TRUE(LoadGame().isMapLoaded());
    StepSeconds(0.5f);

    EXPECT_EQ(Items(), items);
    EXPECT_EQ(Empties(), empties);
    EXPECT_EQ(SaveAndGetMapGoods(), text);
    EXPECT_EQ(Errors(), "");
}

TEST_F(GameSceneTest, RichTextIconsComeFromTheActivity) {
    GWoldAct& act = LoadGame();
    const auto& share = ResDesign::Design().AssetShare;
    const std::string goods = Map().items.begin()->second->Data().id;
    struct Case {
        std::string name;
        Engine::SpritePtr want;
    };
    const std::vector<Case> cases = {
        {"2", Engine::SpriteLibrary::Get(share.CurrencyIcon(DReward::Type::Gem))},
        {"1", Engine::SpriteLibrary::Get(share.CurrencyIcon(DReward::Type::Coin))},
        {"9", Engine::SpriteLibrary::Get(share.CurrencyIcon(DReward::Type::Exp))},
        // One character, though three bytes: a reward type.
        {"金", Engine::SpriteLibrary::Get(share.CurrencyIcon(DReward::Type::Exp))},
        {goods, Engine::SpriteLibrary::Get(ResFunc::Ins().GoodsById(goods)->icon)},
        {"NPC_A1", Engine::SpriteLibrary::Get(ResFunc::Ins().GoodsById("NPC_A1")->icon)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.want, nullptr);
        EXPECT_EQ(act.EmojiByName(c.name), c.want);
        // The scene's rich text asks the activity.
        EXPECT_EQ(Kelvo::TextEmojiMgr::Ins->EmojiByName(c.name), c.want);
    }
    EXPECT_EQ(act.EmojiByName("NO_SUCH_GOODS"), nullptr);
    EXPECT_TRUE(Engine::Log::CapturedError("NO_SUCH_GOODS"));
}

// The job timers and the hire countdown count down on the second tick: the scene drives it.
TEST_F(GameSceneTest, TheSceneDrivesTheSecondTick) {
    LoadGame();
    int ticks = 0;
    const Engine::EventToken token = Kelvo::EvDate::Ins().On1SecondPassed.Add([&] { ++ticks; });
    StepSeconds(3.f);
    Kelvo::EvDate::Ins().On1SecondPassed.Remove(token);
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 4);
}

// For the eye: the first island with its items, the fog over its neighbours and the sea.
TEST_F(GameSceneTest, ScreenshotOfTheFirstIsland) {
    LoadGame();
    StepSeconds(0.5f);
    const std::string path = ArtefactPath("board-first-island.png");
    ASSERT_TRUE(Engine::Screenshot::Capture(path));

    // Not a bare frame: the island, its icons and the fog give many colours.
    SDL_Surface* frame = Engine::Screenshot::Render();
    ASSERT_NE(frame, nullptr);
    std::set<uint32_t> colours;
    const auto* px = static_cast<const uint32_t*>(frame->pixels);
    for (int y = 0; y < frame->h; y += 4)
        for (int x = 0; x < frame->w; x += 4)
            colours.insert(px[y * (frame->pitch / 4) + x] & 0xF0F0F0F0u);
    SDL_FreeSurface(frame);
    EXPECT_GT(colours.size(), 200u);
    EXPECT_EQ(Errors(), "");
}

} // namespace
