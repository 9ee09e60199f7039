// A new start of the game on the data folder of the last run: the three scenes again, the board the
// file holds, and the device clock where the gap left it.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Scene/SceneInit.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace Tidewold;

namespace {

using Board = std::vector<std::pair<std::string, std::string>>;

Board Items() {
    Board out;
    for (const auto& [key, goods] : GMapMap::Ins->items)
        out.emplace_back(key, goods ? goods->Data().id : "(gone)");
    return out;
}

class RestartTest : public TestSupport::EngineTest {
protected:
    void BootGame() {
        ASSERT_TRUE(BootUntil(SceneInit::SceneIdMajor));
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded());
    }
};

TEST_F(RestartTest, BootsAgainIntoTheSavedBoardWithTheClockMovedOn) {
    Content::RegisterAll();
    Engine::SceneManager::LoadScene(SceneInit::SceneIdInit);
    BootGame();
    // Take one item off so that the board on file differs from the design's first board.
    const std::string gone = GMapMap::Ins->items.begin()->first;
    Engine::DestroyImmediate(GMapMap::Ins->items.At(gone)->GetObject());
    GMapMap::Ins->items.Erase(gone);
    GMapMap::Ins->EmptiesRefresh();
    ASSERT_TRUE(MonoArchive::Ins->SaveData(false, {}, true));
    const Board saved = Items();
    const int64_t before = Engine::Clock::UnixMillis();

    Restart(Content::RegisterAll, 3600);
    EXPECT_GE(Engine::Clock::UnixMillis(), before + 3600 * 1000);
    EXPECT_TRUE(std::filesystem::exists(DataDir() + "/" + OwnArchive::MajorFileName));
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdInit));
    BootGame();
    EXPECT_EQ(Items(), saved);
    EXPECT_FALSE(GMapMap::Ins->items.Contains(gone));
}

} // namespace
