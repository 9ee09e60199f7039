// The game scene's start-up on the sample design as the player meets it: what is ready when the map
// is announced and what comes after, what a first start leaves on disk, the start's analytics, the
// music volume, the back key and the exit question.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/DataAsset/ResDesign.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Data/Model/Storage.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/GUI/ExitTipDlg.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/GUI/LvlUpgradeDlg.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/Interact/InteractMgr.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Scene/SceneInit.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Engine::SceneObject;
using Engine::Vector2;
using namespace Tidewold;

namespace {

using Json = nlohmann::ordered_json;

class GameActTest : public TestSupport::EngineTest {
protected:
    Engine::ScriptedHost* m_Host = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        m_Host = &Engine::ScriptedHost::Install();
        Content::RegisterAll();
    }
    void TearDown() override {
        Kelvo::SoundMgr::VolumeSource = nullptr;
        EngineTest::TearDown();
    }

    // Steps until the game scene's activity has built the board.
    GWoldAct& UntilMapLoaded() {
        for (int i = 0; i < 10; ++i) {
            GWoldAct* act = GWoldAct::Ins.Get();
            if (act && act->isMapLoaded()) return *act;
            Step();
        }
        ADD_FAILURE() << "the game scene did not finish its start-up";
        throw std::runtime_error("no game scene");
    }
    GWoldAct& LoadGame() {
        Engine::SceneManager::LoadScene(SceneInit::SceneIdMajor);
        Step();
        return UntilMapLoaded();
    }

    size_t AdRewards() const {
        size_t n = 0;
        for (const Engine::HostCall& call : m_Host->CallsTo("AppAnaly"))
            if (!call.Args.empty() && call.Args[0] == "AdReward2") ++n;
        return n;
    }

    std::string MajorPath() const { return DataDir() + "/" + OwnArchive::MajorFileName; }
    bool HasMajor() const { return std::filesystem::exists(MajorPath()); }
    std::string ReadMajor() const {
        std::ifstream in(MajorPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The exp that starts that level on the design's rows (a game scene has loaded them).
    static int ExpOfLevel(int level) {
        for (const auto& row : ResDesign::Design().XlsShare.Levels)
            if (row.Level == level) return row.Exp;
        ADD_FAILURE() << "no level row " << level;
        return 0;
    }
    // A save of that level on the design's start island.
    static void WriteSave(int level, Json island = Json::object()) {
        Json profile = {{"Exp", ExpOfLevel(level)}};
        OwnArchive::MapMajorSave({{"Profile", profile}, {"Island", std::move(island)}});
    }

    // The back key of the desktop: Escape, down and up.
    void PressBack() {
        Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
        Step();
        Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
        Step();
    }
    // A tap on a HUD object, at its screen point.
    void TapOn(Engine::Component* c) {
        Engine::Camera* hud = GWoldAct::Ins->CamUI.Get();
        ASSERT_NE(hud, nullptr);
        Tap(hud->WorldToScreenPoint(c->GetTransform()->Position()).XY());
    }

    // The queue's pending names, then the current one's.
    static std::vector<std::string> Queued() {
        std::vector<std::string> out;
        InteractMgr* queue = InteractMgr::Ins.Get();
        if (!queue) return out;
        for (const InteractPtr& e : queue->actions)
            out.push_back(e->name);
        if (queue->m_Current && !queue->m_Current->isComplete) out.push_back(queue->m_Current->name);
        return out;
    }

    static ExitTipDlg* ShownExitDlg() {
        if (!Kelvo::UIDlgMgr::Contains<ExitTipDlg>()) return nullptr;
        ExitTipDlg* dlg = Kelvo::UIDlgMgr::GetDlg<ExitTipDlg>();
        return dlg && dlg->IsShowing() ? dlg : nullptr;
    }
};

// What the map's listeners can rely on, and what only comes after them: the worker count, the board,
// the camera and the saved pop-ups first; the repair of old saves, the music volume and the
// analytics afterwards.
TEST_F(GameActTest, TheMapIsAnnouncedAfterTheBoardAndBeforeTheServicesThatFollowIt) {
    Storage::SetMusicVol(0.4f);
    // The camera of a first start, moved a little, so that only the save can put it there.
    LoadGame();
    const Engine::Vector3 fresh = Engine::Camera::Main()->GetTransform()->Position();
    const Vector2 saved{fresh.x + 0.75f, fresh.y - 0.5f};
    const size_t designItems = GMapMap::Ins->items.Size();
    ASSERT_GT(designItems, 0u);

    // Level 14, a hired worker whose time ran out while the game was closed, a level-up dialog
    // left open, and none of the boxes an old save may lack.
    Json profile = {{"Exp", ExpOfLevel(14)}, {"Worker", 3}, {"Employ", Engine::Clock::UnixSeconds() - 60}};
    Json island = {{"Camera", {{"x", saved.x * 1000}, {"y", saved.y * 1000}}},
                   {"Interactions", Json::array({"AALvlUpgrade_3"})}};
    OwnArchive::MapMajorSave({{"Profile", profile}, {"Island", island}});

    Engine::SceneManager::LoadScene(SceneInit::SceneIdInit);
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdLoad));
    Step(); // the loading screen has started
    const size_t adBefore = AdRewards();
    struct Seen {
        int calls = 0;
        bool mapLoaded = false;
        size_t items = 0;
        Vector2 camera;
        int worker = 0;
        std::vector<std::string> queued;
        size_t adRewards = 0;
        bool boxOwned = true;
        float music = 0;
    } seen;
    // Attached after the loading screen cleared the hubs, as the game's own listeners are.
    EvIsland::Ins().OnMapLoaded.Add([&] {
        ++seen.calls;
        seen.mapLoaded = GWoldAct::Ins && GWoldAct::Ins->isMapLoaded();
        seen.items = GMapMap::Ins ? GMapMap::Ins->items.Size() : 0;
        seen.camera = Engine::Camera::Main()->GetTransform()->Position().XY();
        seen.worker = OwnProfile::Ins().Worker;
        seen.queued = Queued();
        seen.adRewards = AdRewards();
        seen.boxOwned = OwnMapMajor::Ins().Goods.IsGoodsOwned("BOX_HHH1");
        seen.music = GWoldAct::Ins->auMain->Volume();
    });
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdMajor));
    GWoldAct& act = UntilMapLoaded();

    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.mapLoaded);
    EXPECT_EQ(seen.items, designItems);
    EXPECT_NEAR(seen.camera.x, saved.x, 1e-3f);
    EXPECT_NEAR(seen.camera.y, saved.y, 1e-3f);
    EXPECT_EQ(seen.worker, 2);
    EXPECT_EQ(seen.queued, std::vector<std::string>{"AALvlUpgrade_3"});
    EXPECT_EQ(seen.adRewards, adBefore);
    EXPECT_FALSE(seen.boxOwned);
    EXPECT_FLOAT_EQ(seen.music, 1.f) << "the music volume is set after the announcement";

    EXPECT_EQ(OwnProfile::Ins().Level, 14);
    EXPECT_EQ(Queued(), std::vector<std::string>{"AALvlUpgrade_3"});
    EXPECT_EQ(AdRewards(), adBefore + 1);
    EXPECT_TRUE(OwnMapMajor::Ins().Goods.IsGoodsOwned("BOX_HHH1"));
    EXPECT_FLOAT_EQ(act.auMain->Volume(), 0.4f);
    StepFrames(3);
    EXPECT_EQ(seen.calls, 1);
}

// A first start builds the board from the design alone and leaves the disk as it found it: a level-1
// board is not worth a save, not even on the tick.
TEST_F(GameActTest, AFirstStartWritesNothingAndReportsNoAdReward) {
    Engine::SceneManager::LoadScene(SceneInit::SceneIdInit);
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdMajor));
    UntilMapLoaded();
    size_t designItems = 0;
    for (const DMapTile& tile : ResDesign::Design().IslandFirst().tiles)
        if (!tile.goods.empty()) ++designItems;
    EXPECT_EQ(GMapMap::Ins->items.Size(), designItems);
    StepSeconds(35.f);
    EXPECT_FALSE(HasMajor());
    EXPECT_EQ(AdRewards(), 0u);
}

TEST_F(GameActTest, EachStartFromLevel5ReportsOneAdReward) {
    const struct {
        int level;
        size_t perStart;
    } rows[] = {{4, 0}, {5, 1}, {9, 1}};
    LoadGame();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        WriteSave(row.level);
        const size_t before = AdRewards();
        LoadGame();
        ASSERT_EQ(OwnProfile::Ins().Level, row.level);
        EXPECT_EQ(AdRewards(), before + row.perStart);
        StepFrames(5);
        LoadGame();
        EXPECT_EQ(AdRewards(), before + 2 * row.perStart);
    }
}

// The music follows the settings while the scene runs; the hook it leaves behind outlives the scene
// without touching its music, and the next game scene's replaces it.
TEST_F(GameActTest, TheMusicFollowsTheVolumeAndItsHookOutlivesTheScene) {
    Engine::Ref<Engine::AudioSource> first = LoadGame().auMain;
    Kelvo::SoundMgr::SetMusicVol(0.4f);
    EXPECT_FLOAT_EQ(first->Volume(), 0.4f);

    Engine::SceneManager::LoadScene(SceneInit::SceneIdInit);
    Step();
    ASSERT_FALSE(first);
    Kelvo::SoundMgr::SetMusicVol(0.7f); // the first scene's music is gone

    Engine::Ref<Engine::AudioSource> second = LoadGame().auMain;
    Kelvo::SoundMgr::SetMusicVol(0.25f);
    EXPECT_FLOAT_EQ(second->Volume(), 0.25f);
}

// The back key with nothing in front of the board asks whether to leave; over a dialog of the
// pop-up queue it does nothing, and that dialog stays.
TEST_F(GameActTest, TheBackKeyAsksToLeaveUnlessAQueuedDialogShows) {
    LoadGame();
    PressBack();
    ExitTipDlg* exit = ShownExitDlg();
    ASSERT_NE(exit, nullptr);
    StepSeconds(0.5f);
    PressBack(); // the question's own back key closes it
    StepSeconds(0.5f);
    EXPECT_EQ(ShownExitDlg(), nullptr);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    // A merge's exp that crosses a level queues that level's dialog.
    WriteSave(2);
    LoadGame();
    GUIProfile::Ins->OnProfileAward(0, DReward::Type::Exp, ExpOfLevel(3) - ExpOfLevel(2), {}, false, 0, 1);
    StepFrames(2);
    LvlUpgradeDlg* levelUp = Kelvo::UIDlgMgr::GetDlg<LvlUpgradeDlg>();
    ASSERT_NE(levelUp, nullptr);
    ASSERT_TRUE(levelUp->IsShowing());
    StepSeconds(0.5f);
    PressBack();
    StepSeconds(0.5f);
    EXPECT_TRUE(levelUp->IsShowing());
    EXPECT_EQ(ShownExitDlg(), nullptr);
}

// Closing the question keeps the game running, whichever way; an exit called off by showing the
// question again during its closing is off.
TEST_F(GameActTest, OnlyTheExitButtonQuits) {
    LoadGame();
    OwnProfile::Ins().Level = 2;

    PressBack();
    ExitTipDlg* dlg = ShownExitDlg();
    ASSERT_NE(dlg, nullptr);
    StepSeconds(0.5f);
    TapOn(dlg->btnStay.Get());
    StepSeconds(0.5f);
    EXPECT_FALSE(dlg->GetObject()->ActiveSelf());

    PressBack();
    ASSERT_EQ(ShownExitDlg(), dlg);
    StepSeconds(0.5f);
    Tap({5.f, 5.f}); // the dimmed background, in a corner of the screen
    StepSeconds(0.5f);
    EXPECT_FALSE(dlg->GetObject()->ActiveSelf());

    PressBack();
    ASSERT_EQ(ShownExitDlg(), dlg);
    StepSeconds(0.5f);
    TapOn(dlg->btnExit.Get());
    PressBack(); // while it closes
    StepSeconds(0.5f);
    ASSERT_EQ(ShownExitDlg(), dlg);
    TapOn(dlg->btnStay.Get());
    StepSeconds(0.5f);
    EXPECT_FALSE(dlg->GetObject()->ActiveSelf());
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

// A quit while the loading screen shows finds no board to save and leaves the player's file alone.
TEST_F(GameActTest, AQuitDuringTheLoadingScreenWritesNothing) {
    OwnArchive::MapMajorSave({{"Profile", {{"Exp", 500}}}});
    const std::string before = ReadMajor();
    Engine::SceneManager::LoadScene(SceneInit::SceneIdInit);
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdLoad));
    Engine::Application::Quit();
    StepFrames(5);
    EXPECT_EQ(ReadMajor(), before);
}

// "Exit" quits once the dialog's exit animation is over, whether the board was worth a save or not;
// only a board past the save's gates is written.
struct ExitRow {
    const char* what;
    int level;
    size_t keepItems; // 0: the design's board as it is
    bool written;
};

class ExitQuitTest : public GameActTest, public ::testing::WithParamInterface<ExitRow> {};

TEST_P(ExitQuitTest, ExitQuitsAfterItsAnimation) {
    const ExitRow& row = GetParam();
    LoadGame();
    OwnProfile::Ins().Level = row.level;
    if (row.keepItems) {
        auto& items = GMapMap::Ins->items;
        std::vector<std::string> gone;
        size_t i = 0;
        for (const auto& [key, goods] : items)
            if (i++ >= row.keepItems) gone.push_back(key);
        for (const std::string& key : gone) {
            if (Engine::Ref<Goods> goods = items.At(key)) Engine::DestroyImmediate(goods->GetObject());
            items.Erase(key);
        }
        GMapMap::Ins->EmptiesRefresh();
    }

    PressBack();
    ExitTipDlg* dlg = ShownExitDlg();
    ASSERT_NE(dlg, nullptr);
    StepSeconds(0.5f);
    TapOn(dlg->btnExit.Get());
    EXPECT_FALSE(Engine::Application::IsQuitRequested()) << "not before the animation is over";
    StepSeconds(0.5f);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(HasMajor(), row.written);
}

INSTANTIATE_TEST_SUITE_P(Boards, ExitQuitTest,
                         ::testing::Values(ExitRow{"Level1", 1, 0, false},
                                           ExitRow{"Level2OneItem", 2, 1, false},
                                           ExitRow{"Level2Items", 2, 0, true}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
