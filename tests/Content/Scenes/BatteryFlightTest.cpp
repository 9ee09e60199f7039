// The battery's picture flies from where it stood on the board to the HUD's energy widget when it
// is tapped, and its icon goes back to the pool there.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/GUI/GWoldUIEnergy.h"
#include "Scripts/Game/Award/GTipRwdUI.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/GsExEnergy.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

using namespace Tidewold;

namespace {

// Plays one tap on a battery in the loaded game scene and follows the reward icon through its
// flight. The fixture writes a save with the battery on cell 3,4 and then loads the scene, so the
// board holds it from the start. The test centres the camera, taps, and compares the icon's place
// with the battery's old screen point and later with the middle of the widget.
class BatteryFlightTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        OwnArchive::MapMajorSave({{"Profile", {{"Exp", 980}, {"Level", 8}, {"Energy", 50}, {"Gem", 50}, {"Coin", 300}}},
                                  {"Island", {{"MapFogs", {{"Fog1_1", 2}}},
                                              {"MapGoods", {{"3,4", {{"Id", "EX_A1"}}}, {"0,1", {{"Id", "EP_A2"}}}}}}}});
        Engine::SceneManager::LoadScene(2);
        // Loading takes some frames, so this steps up to ten of them and stops as soon as the map
        // reports loaded.
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(0.5f);
    }

    // Icons resting in the pool are inactive, so the active check leaves just those in flight.
    static std::vector<GTipRwdUI*> Flying() {
        std::vector<GTipRwdUI*> out;
        for (Engine::SceneObject* c : GWoldTran::Ins->TipCvsTop->Children())
            if (auto* tip = c->GetComponent<GTipRwdUI>(); tip && c->ActiveSelf()) out.push_back(tip);
        return out;
    }
};

TEST_F(BatteryFlightTest, ATappedBatteryFliesToTheEnergyWidget) {
    const Engine::Ref<Goods>* item = GMapMap::Ins->items.Find("3,4");
    ASSERT_TRUE(item && dynamic_cast<GsExEnergy*>(item->Get()));
    // Copied before the tap, because the tap takes the item off the board.
    const Engine::Vector3 at = (*item)->Position();
    GWoldCamera::Ins->SetTarget(at);
    // The camera has to settle first, or the screen point would be stale by the time of the tap.
    StepSeconds(1.f);
    const Engine::Vector2 screen = WorldToScreen(at);
    // With none in flight beforehand, the single icon found later must come from this tap.
    ASSERT_TRUE(Flying().empty());
    Tap(screen);

    EXPECT_EQ(OwnMapMajor::Ins().Active.Infinite, GsExEnergy::InfiniteSeconds);
    EXPECT_FALSE(GMapMap::Ins->items.Find("3,4"));
    const std::vector<GTipRwdUI*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    GTipRwdUI* tip = flying[0];
    const Engine::Vector3 start = GWoldAct::Ins->CamUI->WorldToScreenPoint(tip->GetTransform()->Position());
    EXPECT_LT(std::hypot(start.x - screen.x, start.y - screen.y), 60.f) << "it starts where the battery stood";

    StepSeconds(GsExEnergy::FlyTime + 0.1f);
    // The icon is deactivated rather than destroyed, so its final position can still be read
    // below.
    EXPECT_FALSE(tip->GetObject()->ActiveSelf()) << "back in the pool";
    Engine::Vector3 corners[4];
    GWoldUIEnergy::Ins->GetObject()->GetTransformAs<Engine::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their average is the widget's centre.
    const Engine::Vector3 widget = (corners[0] + corners[2]) * 0.5f;
    EXPECT_LE(std::abs(tip->GetTransform()->Position().x - widget.x), 0.05f);
    EXPECT_LE(std::abs(tip->GetTransform()->Position().y - widget.y), 0.05f);
}

} // namespace
