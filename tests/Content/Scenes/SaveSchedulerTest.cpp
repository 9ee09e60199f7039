// The game scene's save scheduler on the sample design: what the gates let through, the callback of
// every request, the 10 s tick with its 30 s and 120 s rules, a write that fails, and the quit save.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvData.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Engine::SceneObject;
using namespace Tidewold;

namespace {

class SaveSchedulerTest : public TestSupport::EngineTest {
protected:
    Engine::EventToken m_SaveToken{};
    std::vector<double> m_Saves; // game times at which the board wrote its items

    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        Listen();
    }
    // Scene loads clear the hubs: listen again after each.
    void Listen() {
        EvData::Ins().SaveBefore.Remove(m_SaveToken);
        m_SaveToken = EvData::Ins().SaveBefore.Add([this] { m_Saves.push_back(Engine::Time::GameTime()); });
    }
    void TearDown() override {
        EvData::Ins().SaveBefore.Remove(m_SaveToken);
        EngineTest::TearDown();
    }

    // Loads the game scene and steps until the board is built.
    void LoadGame() {
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10; ++i) {
            Step();
            if (GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) break;
        }
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded());
        ASSERT_TRUE(MonoArchive::Ins);
        ASSERT_GE(GMapMap::Ins->items.Size(), 2u);
        Listen();
        m_Saves.clear();
    }

    // Keeps the first n items of the board and takes the others off it.
    static void KeepItems(size_t n) {
        auto& items = GMapMap::Ins->items;
        std::vector<std::string> gone;
        size_t i = 0;
        for (const auto& [key, goods] : items)
            if (i++ >= n) gone.push_back(key);
        for (const std::string& key : gone) {
            if (Engine::Ref<Goods> goods = items.At(key)) Engine::DestroyImmediate(goods->GetObject());
            items.Erase(key);
        }
        GMapMap::Ins->EmptiesRefresh();
    }

    std::string MajorPath() const { return DataDir() + "/" + OwnArchive::MajorFileName; }
    std::string ReadMajor() const {
        std::ifstream in(MajorPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool HasMajor() const { return std::filesystem::exists(MajorPath()); }

    static bool LoggedError(const std::string& part) {
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Level == Engine::LogLevel::Error && line.Text.find(part) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(SaveSchedulerTest, ARequestWritesOnlyPastItsGatesAndCallsItsCallbackOnce) {
    struct Row {
        const char* what;
        int level;
        size_t items; // 0: the design's board as it is
        bool force;
        bool written;
    };
    const Row rows[] = {
        {"level 1", 1, 0, false, false},
        {"level 2 with one item", 2, 1, false, false},
        {"level 2 with items", 2, 0, false, true},
        {"forced at level 1", 1, 0, true, true},
        {"forced with one item", 2, 1, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(MajorPath());
        LoadGame();
        OwnProfile::Ins().Level = row.level;
        if (row.items) KeepItems(row.items);

        int calls = 0;
        const bool written = MonoArchive::Ins->SaveData(
            true,
            [&](const auto& error, const auto& answer) {
                ++calls;
                EXPECT_FALSE(error);
                EXPECT_FALSE(answer);
            },
            row.force);
        EXPECT_EQ(written, row.written);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(HasMajor(), row.written);
        EXPECT_EQ(m_Saves.size(), row.written ? 1u : 0u);
    }
}

// A scheduler whose board never got built (a start-up that stopped half-way) leaves the player's file
// alone, even when forced, and still ends every request.
TEST_F(SaveSchedulerTest, BeforeTheMapIsLoadedNothingIsWrittenEvenWhenForced) {
    OwnArchive::MapMajorSave(
        nlohmann::ordered_json::object({{"Profile", nlohmann::ordered_json::object({{"Exp", 500}})}}));
    const std::string before = ReadMajor();
    OwnProfile::Ins().Level = 9;
    auto* archive = SceneObject::Create("MonoArchive")->AddComponent<MonoArchive>();
    Step();
    for (bool force : {false, true}) {
        int calls = 0;
        EXPECT_FALSE(archive->SaveData(
            true, [&](const auto&, const auto&) { ++calls; }, force));
        EXPECT_EQ(calls, 1);
    }
    archive->CbAppHomeKeyPress();
    Engine::Application::Quit();
    StepSeconds(40.f);
    EXPECT_TRUE(m_Saves.empty());
    EXPECT_EQ(ReadMajor(), before);
}

TEST_F(SaveSchedulerTest, TheTickSavesEvery30SecondsThenOnEveryTickOnceAnUploadIsDue) {
    LoadGame();
    OwnProfile::Ins().Level = 2;
    const double start = Engine::Time::GameTime();
    StepSeconds(205.f);
    // Signed out nothing is uploaded, so from 120 s on every tick finds an upload due.
    const std::vector<int> expected = {30, 60, 90, 120, 130, 140, 150, 160, 170, 180, 190, 200};
    std::vector<int> got;
    for (double t : m_Saves)
        got.push_back(static_cast<int>(std::lround(t - start)));
    EXPECT_EQ(got, expected);
}

TEST_F(SaveSchedulerTest, ARequestedSaveRestartsThe30SecondsAndPausedTimeAddsNoTicks) {
    LoadGame();
    OwnProfile::Ins().Level = 2;
    const double start = Engine::Time::GameTime();
    StepSeconds(15.f);
    EXPECT_TRUE(MonoArchive::Ins->SaveData(true));
    StepSeconds(55.f);
    std::vector<int> got;
    for (double t : m_Saves)
        got.push_back(static_cast<int>(std::lround(t - start)));
    // The tick at 40 s comes 25 s after the request; the one at 50 s finds 35 s.
    EXPECT_EQ(got, (std::vector<int>{15, 50}));

    m_Saves.clear();
    Engine::Application::NotifyPause(true);
    StepSeconds(40.f);
    EXPECT_TRUE(m_Saves.empty());
    Engine::Application::NotifyPause(false);
    // The tick still counts from where it stood at the pause (70 s): it comes at 80 s.
    StepSeconds(9.5f);
    EXPECT_TRUE(m_Saves.empty());
    StepSeconds(1.f);
    EXPECT_EQ(m_Saves.size(), 1u);
}

// A folder in the way of the temporary file makes the write fail: the old file stays, the failure
// is logged and not reported as a save, and the tick after the folder is gone writes.
TEST_F(SaveSchedulerTest, AFailedWriteKeepsTheOldFileAndTheNextTickRetries) {
    LoadGame();
    OwnProfile::Ins().Level = 2;
    ASSERT_TRUE(MonoArchive::Ins->SaveData(true));
    const std::string before = ReadMajor();
    const std::string blocker = MajorPath() + ".tmp";
    std::filesystem::create_directory(blocker);
    std::ofstream(blocker + "/keep") << "x";

    int calls = 0;
    EXPECT_FALSE(MonoArchive::Ins->SaveData(true, [&](const auto&, const auto&) { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(LoggedError("MonoArchive.SaveData"));
    EXPECT_EQ(ReadMajor(), before);

    std::filesystem::remove_all(blocker);
    m_Saves.clear();
    // The failed request did not count as a save: the first tick 30 s after the good one writes.
    StepSeconds(30.f);
    EXPECT_EQ(m_Saves.size(), 1u);
    EXPECT_NE(ReadMajor(), before);
}

TEST_F(SaveSchedulerTest, QuittingWithTheMapLoadedWritesTheFile) {
    LoadGame();
    OwnProfile::Ins().Level = 2;
    ASSERT_FALSE(HasMajor());
    Engine::Application::Quit();
    EXPECT_TRUE(HasMajor());
    EXPECT_EQ(m_Saves.size(), 1u);
}

} // namespace
