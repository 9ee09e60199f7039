// The sample design's islet in the game scene: its panel over the focus cell with the wanted goods,
// the count and the fill, and the cell opening when the count is reached. Screenshots of both are
// kept for people.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIsletLock.h"
#include "Scripts/Game/Map/GMapIslet.h"
#include "Scripts/Game/Map/GMapMap.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

using namespace Tidewold;

namespace {

class IsletPlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
    }

    // The fixture save with its first three islands open and the islet's progress at (index, goods).
    void LoadGame(int index, int goods) {
        std::ifstream in(FixturePath("saves/IslandsOpen.json"));
        ASSERT_TRUE(in) << "the fixture save is missing";
        nlohmann::ordered_json save = nlohmann::ordered_json::parse(in);
        save["Island"]["Islet"] = {{"Index", index}, {"Goods", goods}};
        OwnArchive::MapMajorSave(save);
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(1.f);
    }

    static GMapIslet& Islet() { return *GMapMap::Ins->islets.EntryAt(0).second; }
    static std::string Errors() {
        std::string out;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Level == Engine::LogLevel::Error) out += line.Text + "\n";
        return out;
    }
    // The camera glides to the cell, close enough to read the panel.
    void LookAt(const DMapTile& tile) {
        GWoldCamera::Ins->SetTarget({tile.position.x, tile.position.y, 0});
        StepSeconds(2.f);
    }
};

TEST_F(IsletPlayTest, ThePanelShowsTheWantedGoodsAndMovesOnWhenTheCellOpens) {
    // The second cell asks for a single item; the third, one of two short, shows a count on its way.
    LoadGame(2, 1);
    GMapIslet& islet = Islet();
    const DMapTile first = islet.Data().tiles[1];
    const DMapTile focus = islet.Data().tiles[2];
    ASSERT_TRUE(islet.m_FocusTile);
    ASSERT_TRUE(islet.IsFocusTile(focus));
    EXPECT_TRUE(GMapMap::Ins->empties.Contains(GMapGrid::KeyOf(first.coord))) << "the open cell is free";

    GIsletLock* lock = islet.m_FocusLock.Get();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(lock->lblAmount->GetText(), "1/" + std::to_string(focus.gather));
    EXPECT_FLOAT_EQ(lock->icoProgress->GetFillAmount(), 1.f / static_cast<float>(focus.gather));
    ASSERT_TRUE(lock->icoGoods->GetSprite());
    EXPECT_EQ(lock->icoGoods->GetSprite()->Name(), ResFunc::Ins().GoodsById(focus.goods)->icon);
    LookAt(focus);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("islet-panel.png")));

    // The rest of the count: the cell opens and the panel moves to the next one, from 0.
    OwnMapMajor::Ins().Goods.OwnGoodsAdd(ResFunc::Ins().GoodsById(focus.goods), focus.gather - 1);
    const DMapTile next = islet.Data().tiles[3];
    EXPECT_TRUE(GMapMap::Ins->empties.Contains(GMapGrid::KeyOf(focus.coord)));
    EXPECT_TRUE(islet.IsFocusTile(next));
    EXPECT_EQ(islet.m_FocusLock.Get(), lock) << "one panel, moved";
    EXPECT_EQ(lock->lblAmount->GetText(), "0/" + std::to_string(next.gather));
    EXPECT_FLOAT_EQ(lock->icoProgress->GetFillAmount(), 0.f);
    LookAt(next);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("islet-cell-opened.png")));
    EXPECT_EQ(Errors(), "");
}

} // namespace
