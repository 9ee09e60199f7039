// What crops and products show on the open fixture board: the crop's effect and picture in each
// state, and the flight of collected products to the HUD's order button.
#include "Scripts/Game/MergeBoard.h"

#include "Engine/Anim/ParticleSystem.h"
#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/GUI/GWoldUINpcMade.h"
#include "Scripts/Game/Award/GTipRwdUI.h"
#include "Scripts/Moject/GsCropCereal.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Pools/MonoR.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Tidewold;
using Status = GsCropReap::GsStatus;

namespace {

// MARK_A1 -> MARK_A2, the reaping crop: reaps of two PRODUCT_A1, pictures and effects by the sample
// design's names.
class GsCropLooksTest : public TestSupport::MergeBoard {
protected:
    static constexpr Cell kCrop{0, 0};
    // The crop's own icon, by its row.
    static constexpr const char* kOwn = "own";

    void SetUp() override {
        BoardFixture::SetUp();
        BuildBoard(CropDesign());
        OwnMapMajor::Ins().SetNpcMadeOpen(true);
        Step();
        // The small board's own lines (its lock panels have no pictures) are not the crops'.
        Engine::Log::ClearCaptured();
    }

    static DesignTables CropDesign() {
        DesignTables t = Design();
        // The dig's timer tip prices its time.
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        const int base = static_cast<int>(t.XlsGoods.Goods.size());
        for (DGoodsItem r : {DesignRows::Row("MARK_A1", DGoodsType::MARK, "A", 1, base + 1),
                             DesignRows::Row("MARK_A2", DGoodsType::MARK, "A", 2)}) {
            r.Template = "Moj";
            DesignRows::Append(t.XlsGoods, r);
        }
        DReapItem reap;
        reap.GoodsId = "MARK_A2";
        reap.CoolDown = "CropCoolDown";
        reap.Withered = "CropWithered";
        reap.Time = 120;
        reap.Limit = 3;
        reap.GenX = {{"PRODUCT_A1", {2, 2}}};
        reap.GenLast = {"EP_A1", {1, 1}};
        reap.LastTime = 60;
        t.XlsGoods.CropReaps = {reap};
        t.AssetShare.particles.Put(GsCropReap::Mark1, "FxMark1");
        t.AssetShare.particles.Put(GsCropReap::Mark2, "FxMark2");
        return t;
    }

    GsCropReap* Crop(const Json& state) {
        Json data = state;
        data["Id"] = "MARK_A2";
        return dynamic_cast<GsCropReap*>(GWoldGameAR::BuildMojectStay(Goods::GenBy::Restore, RowOf("MARK_A2"),
                                                                    Key(kCrop.x, kCrop.y), data));
    }

    // The crop's effect objects (children named after an effect), as the frame leaves them.
    static std::vector<Engine::SceneObject*> Effects(GsCropReap* crop) {
        std::vector<Engine::SceneObject*> out;
        for (Engine::SceneObject* c : crop->GetObject()->Children())
            if (!c->IsDestroyRequested() && (c->Name() == GsCropReap::Mark1 || c->Name() == GsCropReap::Mark2))
                out.push_back(c);
        return out;
    }

    static std::string IconName(Goods* goods) {
        const auto& sprite = goods->Icon()->GetSprite();
        return sprite ? sprite->Name() : std::string{};
    }
};

// Each state shows one effect: sparkles 0.35 above a ripe crop or one ready for its last tap, motes on
// it otherwise, drawn just above its icon; and its picture: cooling, withered, or its own when ripe.
TEST_F(GsCropLooksTest, EachStateShowsItsEffectAndPicture) {
    const int64_t later = Engine::Clock::UnixMillis() / 1000 + 100;
    struct Case {
        const char* name;
        Json state;
        const char* effect;
        float lift;
        const char* picture;
    } cases[] = {
        {"ripe", Json::object(), GsCropReap::Mark2, 0.35f, kOwn},
        {"cooling", {{"Remain", 2}, {"Status", 1}, {"Timer", later}}, GsCropReap::Mark1, 0, "crop_cooldown"},
        {"withered", {{"Remain", 0}, {"Status", 2}}, GsCropReap::Mark1, 0, "crop_withered"},
        // A dig changes no picture; restored, the crop has not had one yet.
        {"dug", {{"Remain", 0}, {"Status", 3}, {"Timer", later}}, GsCropReap::Mark1, 0, nullptr},
        {"ready to dig", {{"Remain", 0}, {"Status", 4}}, GsCropReap::Mark2, 0.35f, "crop_withered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GsCropReap* crop = Crop(c.state);
        ASSERT_NE(crop, nullptr);
        StepFrames(30);
        const auto fx = Effects(crop);
        ASSERT_EQ(fx.size(), 1u);
        EXPECT_EQ(fx[0]->Name(), c.effect);
        EXPECT_EQ(fx[0], crop->reapGFx.Get());
        EXPECT_TRUE(fx[0]->GetComponent<Engine::ParticleSystem>()->IsPlaying());
        EXPECT_NEAR(fx[0]->GetTransform()->Position().y - crop->Position().y, c.lift, 1e-4f);
        EXPECT_EQ(fx[0]->GetComponent<Engine::ParticleSystemRenderer>()->SortingOrder(),
                  crop->Icon()->SortingOrder() + 1);
        if (c.picture) {
            EXPECT_EQ(IconName(crop), c.picture == kOwn ? crop->Data().icon : c.picture);
        }
        GWoldGameAR::MojTileRemove(crop);
        crop->DeSpawn();
        Step();
    }
    EXPECT_FALSE(Engine::Log::CapturedError("GsCropReap"));
}

// A reap swaps the sparkles for motes and the cooling picture, the cool-down's end swaps them back;
// an item re-sorted on the board takes its effect along at the next check.
TEST_F(GsCropLooksTest, EffectFollowsTheCrop) {
    GsCropReap* crop = Crop(Json::object());
    ASSERT_NE(crop, nullptr);
    StepFrames(30);
    crop->OnTapClick();
    Step();
    auto fx = Effects(crop);
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0]->Name(), GsCropReap::Mark1);
    EXPECT_EQ(IconName(crop), "crop_cooldown");

    crop->Icon()->SetSortingOrder(crop->Icon()->SortingOrder() + 40);
    crop->GFxCheck();
    EXPECT_EQ(fx[0]->GetComponent<Engine::ParticleSystemRenderer>()->SortingOrder(),
              crop->Icon()->SortingOrder() + 1);

    Engine::Clock::AdvanceSeconds(120);
    StepFrames(30);
    fx = Effects(crop);
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0]->Name(), GsCropReap::Mark2);
    EXPECT_EQ(IconName(crop), crop->Data().icon);
}

// The order button the products fly to, where the HUD would have it.
class ProductFlightTest : public GsCropLooksTest {
protected:
    static constexpr Engine::Vector3 kButton{6, -9, 0};
    GWoldUINpcMade* button = nullptr;

    void SetUp() override {
        GsCropLooksTest::SetUp();
        auto* o = Engine::SceneObject::Create("Orders");
        o->GetTransform()->SetPosition(kButton);
        button = o->AddComponent<GWoldUINpcMade>();
        Step();
    }

    std::vector<GTipRwdUI*> Flying() const {
        std::vector<GTipRwdUI*> out;
        for (Engine::SceneObject* c : tran->TipCvsTop->Children())
            if (auto* tip = c->GetComponent<GTipRwdUI>(); tip && c->ActiveSelf()) out.push_back(tip);
        return out;
    }
    std::vector<Engine::SceneObject*> Parked() const {
        std::vector<Engine::SceneObject*> out;
        for (const auto& ref : pool->items.Find(MonoR::GTipRwdUI)->get()->objList)
            if (ref) out.push_back(ref.Get());
        return out;
    }
};

// One tap collects all five products: each owned and announced once, its cell free, its picture
// flying to the order button, every icon back in its pool once the longest flight (0.66 s) is over,
// each landed within 0.2 of the button.
TEST_F(ProductFlightTest, FiveProductsFlyToTheOrderButton) {
    const Cell cells[] = {{1, 1}, {2, 1}, {3, 3}, {7, 2}, {9, 4}};
    for (Cell c : cells) Put("PRODUCT_A1", c);
    StepFrames(30);
    const int owned = OwnMapMajor::Ins().Goods.OwnGoodsProduct("PRODUCT_A1");
    int events = 0;
    EvMoject::Ins().OnProductAS.Add(map, [&events](const DGoodsItem*, int n) { events += n; });
    const size_t parkedBefore = Parked().size();

    auto* tapped = dynamic_cast<GsCropCereal*>(map->items.Find(Key(3, 3))->Get());
    ASSERT_NE(tapped, nullptr);
    const Engine::SpritePtr picture = tapped->Icon()->GetSprite();
    tapped->OnTapClick();
    EXPECT_EQ(OwnMapMajor::Ins().Goods.OwnGoodsProduct("PRODUCT_A1"), owned + 5);
    EXPECT_EQ(events, 5);
    EXPECT_TRUE(CellsOf("PRODUCT_A1").empty());
    for (Cell c : cells) EXPECT_FALSE(map->items.Contains(Key(c.x, c.y)));

    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 5u);
    for (GTipRwdUI* tip : flying) EXPECT_EQ(tip->icon->GetSprite(), picture);

    StepSeconds(GsCropCereal::FlyTime - 0.05f);
    EXPECT_EQ(Flying().size(), 5u) << "no flight is shorter than 0.41 s";
    StepSeconds(GsCropCereal::FlyTimeSpread + 0.1f);
    EXPECT_TRUE(Flying().empty());
    const auto parked = Parked();
    EXPECT_EQ(parked.size(), std::max<size_t>(parkedBefore, 5));
    for (Engine::SceneObject* icon : parked) {
        const Engine::Vector3 at = icon->GetTransform()->Position();
        EXPECT_LE(std::abs(at.x - kButton.x), GsCropCereal::FlySpread + 1e-4f);
        EXPECT_LE(std::abs(at.y - kButton.y), GsCropCereal::FlySpread + 1e-4f);
    }
    EXPECT_FALSE(Engine::Log::CapturedError("MonoPool"));
}

// Products still flying out of a reap are collected with the rest: their throw is stopped, so no
// move end comes to them after they left, and their cells stay free.
TEST_F(ProductFlightTest, ProductsMidThrowAreCollected) {
    Goods* lying = Put("PRODUCT_A1", {5, 2});
    GsCropReap* crop = Crop(Json::object());
    ASSERT_NE(crop, nullptr);
    StepFrames(30);
    const int owned = OwnMapMajor::Ins().Goods.OwnGoodsProduct("PRODUCT_A1");
    crop->OnTapClick();
    StepFrames(3);
    std::vector<Engine::Ref<Goods>> thrown;
    for (const std::string& key : CellsOf("PRODUCT_A1"))
        if (map->items.Find(key)->Get() != lying) thrown.emplace_back(map->items.Find(key)->Get());
    ASSERT_EQ(thrown.size(), 2u);
    for (const auto& product : thrown) ASSERT_TRUE(product->isMoving()) << "still in the air";

    dynamic_cast<GsCropCereal*>(lying)->OnTapClick();
    EXPECT_EQ(OwnMapMajor::Ins().Goods.OwnGoodsProduct("PRODUCT_A1"), owned + 3);
    for (const auto& product : thrown) {
        ASSERT_TRUE(product);
        EXPECT_TRUE(product->IsRemoved());
        EXPECT_EQ(Engine::Tweens::Kill(product->GetTransform()), 0) << "no throw left to end";
    }
    StepSeconds(Goods::ThrowTime + 0.2f);
    EXPECT_TRUE(CellsOf("PRODUCT_A1").empty());
    for (const auto& product : thrown) EXPECT_FALSE(product) << "gone from the scene";
    for (const auto& line : Engine::Log::Captured())
        EXPECT_NE(line.Level, Engine::LogLevel::Error) << line.Text;
}

} // namespace
