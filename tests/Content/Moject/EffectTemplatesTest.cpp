// The merge bursts and the crystal glow in the game scene, with a screenshot of both for people to
// look at.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screenshot.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Component/GsEleMaxVFXBox.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Pools/MonoPool.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace Tidewold;

namespace {

// Starts the real game scene from a fixture save, so the effects are spawned by the game's own
// pools and items.
class EffectTemplatesTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        std::ifstream in(FixturePath("saves/IslandsOpen.json"));
        ASSERT_TRUE(in) << "the fixture save is missing";
        // The save has to be stored before the scene loads, because the map reads it while
        // starting.
        OwnArchive::MapMajorSave(nlohmann::ordered_json::parse(in));
        Engine::SceneManager::LoadScene(2);
        // The map may need a few frames after the load; the loop gives it at most ten, and the
        // assert reports a scene that never got there.
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(0.5f);
    }
};

TEST_F(EffectTemplatesTest, BurstsShowAndGoBackToTheirPoolAndTheTopCrystalGlows) {
    GMapMap& map = *GMapMap::Ins.Get();
    Goods* crystal = nullptr;
    // Entries can hold an empty reference, so each is tested before its data is read.
    for (const auto& [key, ref] : map.items)
        if (ref && ref->Data().id == "EP_D3") crystal = ref.Get();
    ASSERT_NE(crystal, nullptr) << "the fixture save opens the crystal's island";
    auto* glow = crystal->GetObject()->GetComponentInChildren<GsEleMaxVFXBox>();
    ASSERT_NE(glow, nullptr) << "a top crystal asks for its glow";
    // The glow must be bound to this very crystal, not merely exist under it.
    EXPECT_EQ(glow->Target(), crystal);

    // Both bursts beside the crystal, caught while their sparkles fly.
    Engine::Ref<Engine::SceneObject> small(
        MonoPool::SpawnVFxGen(crystal->Position() + Engine::Vector3{-1.5f, 0, 0}));
    Engine::Ref<Engine::SceneObject> large(
        MonoPool::SpawnVFxMerge52(crystal->Position() + Engine::Vector3{1.5f, -0.5f, 0}));
    // Short enough that both bursts are still active for the screenshot and the checks after it.
    StepSeconds(0.15f);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("merge-bursts-and-crystal-glow.png")));
    ASSERT_TRUE(small && large);
    EXPECT_TRUE(small->ActiveInHierarchy());
    StepSeconds(1.f);
    // The object is inactive but still reachable through the reference: it was returned for reuse,
    // not destroyed. By now about 1.15 s have passed since the spawn.
    EXPECT_FALSE(small->ActiveInHierarchy()) << "back in its pool";
    EXPECT_FALSE(large->ActiveInHierarchy()) << "back in its pool";
}

} // namespace
