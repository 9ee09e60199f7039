// The HUD fly-out's straight flight: where an icon pops in, when it lands on its target and that it
// goes back to its pool there.
#include "Support/BoardFixture.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/UI/Image.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/Game/Award/GTipRwdUI.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Pools/MonoR.h"

using namespace Tidewold;

namespace {

class GTipRwdUITest : public TestSupport::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        LoadBoardScene(SmallDesign());
    }
};

// Icon i waits i/48 s, pops in for 1/24 s, waits 1/24 s and flies 0.8 s: the first of ten lands at
// 0.883 s, the tenth at 1.071 s. Each starts within (-0.8..0.8, -1.6..-0.8) of the centre.
TEST_F(GTipRwdUITest, IconsLandInTurnAndGoBackToThePool) {
    const Engine::Vector3 center{1, 2, 0}, target{-3, 5, 0};
    const Engine::SpritePtr coin = Engine::SpriteLibrary::Get("icon_coin");
    Engine::Random::ScriptFloats({1, 0, 0, 1});
    GTipRwdUI* first = MonoPool::SpawnTipRewardUI();
    GTipRwdUI* tenth = MonoPool::SpawnTipRewardUI();
    ASSERT_TRUE(first && tenth);
    EXPECT_EQ(first->GetObject()->Parent(), tran->TipCvsTop.Get());
    first->Show(DReward::Type::Coin, coin, center, target, 10, 0);
    tenth->Show(DReward::Type::Coin, coin, center, target, 10, 9);
    EXPECT_EQ(first->icon->GetSprite(), coin);
    EXPECT_LT(Engine::Vector3::Distance(first->GetTransform()->Position(), {1.8f, 0.4f, 0}), 1e-4f);
    EXPECT_LT(Engine::Vector3::Distance(tenth->GetTransform()->Position(), {0.2f, 1.2f, 0}), 1e-4f);
    EXPECT_EQ(first->GetTransform()->LocalScale().x, 0.f) << "it pops in from nothing";

    struct Row {
        float at;
        bool firstFlying, tenthFlying;
    } rows[] = {{0.1f, true, true}, {0.86f, true, true}, {0.91f, false, true}, {1.05f, false, true},
                {1.1f, false, false}};
    float now = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.at);
        StepSeconds(r.at - now, 1.f / 120);
        now = r.at;
        EXPECT_EQ(first->GetObject()->ActiveSelf(), r.firstFlying);
        EXPECT_EQ(tenth->GetObject()->ActiveSelf(), r.tenthFlying);
    }
    for (GTipRwdUI* icon : {first, tenth}) {
        EXPECT_NEAR(icon->GetTransform()->Position().x, target.x, 1e-4f);
        EXPECT_NEAR(icon->GetTransform()->Position().y, target.y, 1e-4f);
        EXPECT_TRUE(pool->items.Find(MonoR::GTipRwdUI)->get()->Owns(icon->GetObject()));
    }
}

} // namespace
