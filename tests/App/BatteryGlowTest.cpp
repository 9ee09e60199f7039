// The battery on the sample design: it stands on the fourth island with its soft glow drawn just below
// its picture, wherever it is moved; a battery whose template has no glow shows none and runs its
// frames all the same.
#include "App/PlayFixture.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Moject/GsExEnergy.h"

#include <string>

namespace PlayThrough {
namespace {

constexpr Cell kBattery{8, 10}; // EX_A1 on Fog4_1

class BatteryGlowTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Json goods = Json::object();
        for (const char* island : {"Fog1_1", "Fog2_1", "Fog3_1", "Fog4_1"})
            goods.update(DesignGoods(island));
        WriteSave({{"Exp", 80}, {"Level", 3}, {"Energy", 10}, {"Gem", 20}, {"Coin", 100}},
                  {{"MapFogs", {{"Fog1_1", 2}, {"Fog2_1", 2}, {"Fog3_1", 2}, {"Fog4_1", 2}}}, {"MapGoods", goods}});
        Start();
        Goods* battery = At(kBattery);
        ASSERT_NE(battery, nullptr) << "no item on " << Key(kBattery) << "\n" << Errors();
        GWoldCamera::Ins->orthoTarget = GWoldCamera::orthoMin;
        GWoldCamera::Ins->SetTarget(battery->Position());
        StepSeconds(1.f);
    }
    static GsExEnergy* Battery(Cell c) { return dynamic_cast<GsExEnergy*>(At(c)); }

    static void ExpectGlowBelowIcon(GsExEnergy* battery) {
        ASSERT_NE(battery, nullptr);
        Engine::SpriteRenderer* glow = battery->m_Light.Get();
        Engine::SpriteRenderer* icon = battery->Icon();
        ASSERT_NE(glow, nullptr) << "the battery has no glow";
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(glow, icon);
        EXPECT_EQ(glow->GetObject(), battery->GetTransform()->GetChild(0)->GetObject()) << "the first child";
        EXPECT_EQ(icon->GetObject()->Name(), "Icon") << "the picture is not taken for the glow";
        EXPECT_EQ(glow->SortingLayerID(), icon->SortingLayerID());
        EXPECT_EQ(glow->SortingOrder(), icon->SortingOrder() - 1);
    }
};

TEST_F(BatteryGlowTest, TheDesignsBatteryDrawsItsGlowJustBelowItsPictureWhereverItStands) {
    GsExEnergy* battery = Battery(kBattery);
    ASSERT_NE(battery, nullptr) << "no battery on " << Key(kBattery) << "\n" << Errors();
    EXPECT_EQ(battery->Data().Template, "MojEnergy");
    ExpectGlowBelowIcon(battery);

    // A row nearer the front draws at other orders; the glow follows its picture there.
    const int before = battery->Icon()->SortingOrder();
    constexpr Cell kFront{8, 11};
    ASSERT_TRUE(IsFree(kFront));
    DragByTouch(kBattery, kFront);
    StepSeconds(1.f);
    ASSERT_EQ(Battery(kFront), battery) << "the battery did not move";
    EXPECT_NE(battery->Icon()->SortingOrder(), before);
    ExpectGlowBelowIcon(battery);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BatteryGlowTest, ABatteryWithoutAGlowShowsNoneAndRunsItsFrames) {
    DGoodsItem plain = *ResFunc::Ins().GoodsById("EX_A1");
    plain.Template = "Moj";
    constexpr Cell kFree{7, 10};
    ASSERT_TRUE(IsFree(kFree));
    auto* battery = dynamic_cast<GsExEnergy*>(GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, plain, Key(kFree)));
    ASSERT_NE(battery, nullptr);
    StepSeconds(1.f);
    EXPECT_FALSE(battery->m_Light);
    ASSERT_NE(battery->Icon(), nullptr);
    EXPECT_EQ(battery->Icon()->GetObject()->Name(), "Icon");
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace PlayThrough
