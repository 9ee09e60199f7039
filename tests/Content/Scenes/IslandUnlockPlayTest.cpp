// A magic island of the sample design, in the game scene, from locked to open: its fog and lock
// panel, the preview once its NPC is owned, the button and arrow once the magic is there, and a real
// tap on the button that opens it and writes the save at once. Screenshots of each look, and of a
// purchase island's panel.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screenshot.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIslandLock.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Tooltip/GTipHoverArrow.h"
#include "Scripts/Moject/Component/GsElePreview.h"

#include <nlohmann/json.hpp>

#include <string>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

class IslandUnlockPlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        // Level 2 and no island states yet: the first island opens with its design items.
        OwnArchive::MapMajorSave(Json{{"Profile", {{"Exp", 30}, {"Level", 2}, {"Energy", 100}}}});
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        ASSERT_TRUE(GWoldGame::Ins) << "the game scene has no island rules";
        ASSERT_TRUE(GUIProfile::Ins) << "the game scene has no profile service";
        StepSeconds(0.5f);
    }

    static GMapMap& Map() { return *GMapMap::Ins.Get(); }
    static GMapIsland& Island(const char* id) { return *Map().islands.At(id).Get(); }
    static GMapTile& CenterOf(const char* id) {
        return *Map().grids.At(GMapGrid::KeyOf(Island(id).Center()));
    }

    void LookAt(const char* id) {
        GWoldCamera::Ins->SetTarget(CenterOf(id).Position());
        StepSeconds(1.5f);
    }
    void Shot(const char* name) { EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath(name))) << name; }

    size_t Ghosts(const char* id) const {
        size_t n = 0;
        for (Engine::SceneObject* o : Map().TranMoj->GetObject()->Children())
            if (auto* ghost = o->GetComponent<GsElePreview>(); ghost && ghost->IslandId() == id) ++n;
        return n;
    }
    static size_t DesignItems(const char* id) {
        size_t n = 0;
        for (const DMapTile& t : Island(id).Data().tiles)
            n += t.goods.empty() ? 0 : 1;
        return n;
    }
    static size_t Clouds(const char* id) {
        Engine::SceneObject* fog = Map().TranFog->GetObject()->FindChild(id);
        return fog ? fog->ChildCount() : 0;
    }
};

TEST_F(IslandUnlockPlayTest, AMagicIslandPreviewsThenATapOnItsButtonOpensItAndSavesAtOnce) {
    GMapIsland& island = Island("Fog2_1");
    ASSERT_TRUE(island.IsLocked());
    ASSERT_NE(island.mapLock.Get(), nullptr);
    LookAt("Fog2_1");
    Shot("island-locked.png");

    // Its NPC owned: a preview with the thin haze, the ghosts and the magic view.
    OwnMapMajor::Ins().Goods.OwnGoodsAdd(ResFunc::Ins().GoodsById(island.Data().role), 1);
    GWoldGame::Ins->IslandPreviewJudge();
    ASSERT_TRUE(island.IsPreview());
    EXPECT_EQ(Ghosts("Fog2_1"), DesignItems("Fog2_1"));
    GIslandLock* lock = island.mapLock.Get();
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->objUnlock->ActiveSelf());
    StepSeconds(0.3f);
    Shot("island-preview.png");

    // The price in magic arrives: the button and the arrow, and the camera glides there.
    const int price = island.Data().amount;
    GWoldCamera::Ins->SetTarget({0, 0, 0});
    GUIProfile::Ins->OnProfileAward(0, DReward{DReward::Type::Magic, price, ""}, {0, 0, 0}, false, 0, 1);
    StepSeconds(0.6f);
    EXPECT_TRUE(lock->objUnlock->ActiveSelf());
    ASSERT_NE(lock->mTipArrow.Get(), nullptr);
    EXPECT_TRUE(island.isJumpTipped);
    StepSeconds(1.5f);
    Shot("island-preview-affordable.png");

    // A real tap on the button opens the island and writes the save in the same frame.
    Engine::Ref<GIslandLock> panel(lock);
    Tap(WorldToScreen(lock->objUnlock->GetTransform()->Position()));
    ASSERT_TRUE(island.IsUnlock());
    EXPECT_EQ(OwnProfile::Ins().Magic, 0);
    // Every cell of it is usable at once: free unless an item stands there.
    for (const DMapTile& t : island.Data().tiles) {
        const std::string key = GMapGrid::KeyOf(t.coord);
        EXPECT_NE(Map().empties.Contains(key), Map().items.Contains(key)) << key;
    }
    const Json saved = Json::parse(OwnArchive::MapMajorLoad());
    EXPECT_EQ(saved["Island"]["MapFogs"]["Fog2_1"], 2);
    EXPECT_EQ(saved["Profile"]["Magic"], 0);

    // The fill sweeps the panel, then the panel bursts into sparkles.
    StepSeconds(0.85f);
    Shot("island-unlock-sparkle.png");
    StepSeconds(1.2f);
    EXPECT_EQ(Clouds("Fog2_1"), 0u);
    EXPECT_EQ(Ghosts("Fog2_1"), 0u);
    EXPECT_FALSE(panel);
    Shot("island-unlocked.png");

    // A purchase island's panel, for the record.
    LookAt("Fogep2");
    Shot("island-purchase-panel.png");
}

} // namespace
