// A built castle on the sample design as the game scene draws it: its flag and smoke over its picture
// and its bubble above, then resting after a run, with screenshots for people to look at.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Content/Moject/MojectTemplates.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipHomeGA.h"
#include "Scripts/Moject/GsHomeCastle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

// The castle's island open, its castle built and its generator ready to run, beside a home material.
class CastleBuiltLooksTest : public TestSupport::EngineTest {
protected:
    static constexpr const char* kCastle = "2,9";

    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
        const Json goods = {
            {kCastle, {{"Id", "HOME_A5"}, {"Status", 5}, {"GAExp", 0}}},
            {"0,8", {{"Id", "HOME_A2"}}},
        };
        OwnArchive::MapMajorSave(Json{
            {"Profile", {{"Exp", 120}, {"Level", 4}, {"Energy", 20}, {"Gem", 50}, {"Coin", 300}}},
            {"Island",
             {{"MapFogs", {{"Fog1_1", 2}, {"Fog2_1", 2}, {"Fog3_1", 2}, {"Fog4_1", 2}, {"Fog4_2", 2}}},
              {"MapGoods", goods}}}});
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
    }

    static GsHomeCastle* Castle() {
        const Engine::Ref<Goods>* found = GMapMap::Ins->items.Find(kCastle);
        return found ? dynamic_cast<GsHomeCastle*>(found->Get()) : nullptr;
    }
};

TEST_F(CastleBuiltLooksTest, FlagAndSmokeOverTheBuiltCastleUnderItsBubble) {
    GsHomeCastle* castle = Castle();
    ASSERT_NE(castle, nullptr);
    GWoldCamera::Ins->SetTarget(castle->Position() + Engine::Vector3{0, 0.8f, 0});
    StepSeconds(1.6f);
    EXPECT_EQ(castle->Status, GsHomeCastle::GsStatus::GAReward);
    ASSERT_NE(castle->HoverAward(), nullptr);
    Engine::SceneObject* anim = castle->GetObject()->FindChild(Content::Moject::kCastleAnimName);
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->ActiveInHierarchy());
    auto* group = anim->GetComponent<Engine::SortingGroup>();
    EXPECT_EQ(group->SortingLayerID(), castle->Icon()->SortingLayerID());
    EXPECT_EQ(group->SortingOrder(), castle->Icon()->SortingOrder());

    // Drawn after the castle's picture, whatever stands at the same order.
    std::vector<Engine::Ref<Engine::Component>> order = Engine::SceneRenderer::DrawOrder();
    const auto at = [&](const Engine::Component* c) {
        return std::find_if(order.begin(), order.end(), [&](const auto& r) { return r.Get() == c; }) - order.begin();
    };
    const auto* flag = anim->FindChild("FlagPole")->FindChild("Flag")->GetComponent<Engine::SpriteRenderer>();
    ASSERT_LT(at(castle->Icon()), static_cast<long>(order.size()));
    EXPECT_GT(at(flag), at(castle->Icon()));
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("castle-built.png")));

    // Its run thrown out, the castle rests with its bubble gone and the flag seen whole.
    auto* bubble = dynamic_cast<GTipHomeGA*>(castle->HoverAward());
    ASSERT_NE(bubble, nullptr);
    bubble->OnBtnGA();
    StepSeconds(1.5f);
    EXPECT_EQ(castle->Status, GsHomeCastle::GsStatus::GADoing);
    EXPECT_TRUE(anim->ActiveInHierarchy());
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("castle-resting.png")));
}

} // namespace
