// The order dialog in the game scene on the sample design, opened by a real tap on a waiting maker:
// a screenshot for people to look at, beside checks of what it shows, then Make by a tap and the
// order button's badge following the making.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/NpcMade/NpcMadeDlg.h"
#include "Scripts/GUI/GWoldUINpcMade.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/GsNpcRole.h"
#include "Scripts/Pools/ResEMerge.h"

#include <nlohmann/json.hpp>

using namespace Tidewold;
using Status = GsNpcRole::GsStatus;

namespace {

// The first island as the design has it, with NPC_A2 waiting for its EQ_A1 (PRODUCT_A1 x 2) on a
// free cell; NPC orders open; three PRODUCT_A1 in stock.
class NpcMadeLooksTest : public TestSupport::EngineTest {
protected:
    // Key of the maker's cell, written as "x,y". The save and the lookup in the running map both
    // use it, and none of the fourteen cells listed in SetUp has this key, so adding the maker
    // replaces no item.
    static constexpr const char* kRole = "3,4";

    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
        // The double braces matter: {{"Id", "EP_A2"}} builds an object with one field, while
        // {"Id", "EP_A2"} would build an array of two strings.
        nlohmann::ordered_json goods = {
            {"0,1", {{"Id", "EP_A2"}}},  {"1,1", {{"Id", "EP_A3"}}},  {"2,1", {{"Id", "EP_A2"}}},
            {"4,1", {{"Id", "EP_A2"}}},  {"0,2", {{"Id", "EP_A1"}}},  {"2,2", {{"Id", "NPC_A1"}}},
            {"3,2", {{"Id", "EP_A1"}}},  {"4,2", {{"Id", "EP_A2"}}},  {"0,3", {{"Id", "EP_A1"}}},
            {"2,3", {{"Id", "EP_A1"}}},  {"3,3", {{"Id", "EP_A1"}}},  {"0,4", {{"Id", "EP_A1"}}},
            {"1,4", {{"Id", "NPC_A1"}}}, {"2,4", {{"Id", "NPC_A1"}}}};
        // Status 2 is the state the test expects to read back as MadeWait once the map has loaded.
        goods[kRole] = {{"Id", "NPC_A2"}, {"Status", 2}, {"CoolD", now}, {"Produce", now}, {"Order", "EQ_A1"}};
        // Written before the scene loads, so that the map comes up with these items on it.
        OwnArchive::MapMajorSave({{"Profile", {{"Exp", 60}, {"Level", 3}, {"Energy", 50}, {"Gem", 50}, {"Coin", 300}}},
                                  {"Island", {{"MapFogs", {{"Fog1_1", 2}}}, {"MapGoods", goods}}},
                                  {"Quest", {{"Finished", {{"10003", 2}}}}}});
        Engine::SceneManager::LoadScene(2);
        // Steps at most ten frames and stops at the first one with the map loaded. If it never
        // loads, the fatal assertion below ends SetUp and the test body does not run.
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        // The stock goes into the live model after loading, not into the save. Three against the
        // two the order needs leaves one to check once making has started.
        OwnMapMajor::Ins().Goods.OwnGoodsType(DGoodsType::PRODUCT).Put("PRODUCT_A1", 3);
        StepSeconds(0.5f);
    }

    // Null both for a key with no item and for an item that is not a GsNpcRole.
    static GsNpcRole* RoleAt(const char* key) {
        const Engine::Ref<Goods>* item = GMapMap::Ins->items.Find(key);
        return item ? dynamic_cast<GsNpcRole*>(item->Get()) : nullptr;
    }
    // The button's position goes through the UI camera, not the map's WorldToScreen, to get the
    // pixel to tap.
    void TapUI(Kelvo::UIButton* button) {
        Tap(GWoldAct::Ins->CamUI->WorldToScreenPoint(button->GetTransform()->Position()).XY());
        StepSeconds(0.5f);
    }
    // Null while the badge is missing or hidden. The icon sits on the first child of the badge's
    // first child, so a change to that hierarchy breaks this lookup.
    static Engine::SpritePtr HudBadge() {
        Engine::Transform* badge = GWoldUINpcMade::Ins->icoBadge.Get();
        if (!badge || !badge->GetObject()->ActiveInHierarchy()) return nullptr;
        return badge->GetChild(0)->GetChild(0)->GetObject()->GetComponent<Engine::Image>()->GetSprite();
    }
};

TEST_F(NpcMadeLooksTest, ATappedMakerOpensItsOrderAndMakeStartsIt) {
    GsNpcRole* role = RoleAt(kRole);
    ASSERT_TRUE(role);
    ASSERT_EQ(role->Status, Status::MadeWait);
    // Run by hand after the stock was added, before the badge is read.
    role->StatusCheck();
    EXPECT_EQ(HudBadge(), ResEMerge::Ins->spBadgeYes) << "its materials are at hand";

    // The camera has to settle first, because the tap's pixel is worked out from where the camera
    // stands at that moment.
    GWoldCamera::Ins->SetTarget(role->Position());
    StepSeconds(1.5f);
    Tap(WorldToScreen(role->Position()));
    StepSeconds(0.5f);
    NpcMadeDlg* dlg = Kelvo::UIDlgMgr::GetDlg<NpcMadeDlg>();
    ASSERT_TRUE(dlg && dlg->IsShowing()) << "a tap on the waiting maker opens its order";
    EXPECT_EQ(dlg->Selected(), role);
    EXPECT_EQ(dlg->topMats[0].label->GetText(), "<color=#A6FF00>3</color> / 2");
    // The order takes a single material, so the second slot stays hidden.
    EXPECT_FALSE(dlg->topMats[1].root->ActiveSelf());
    EXPECT_EQ(dlg->lblTimer->GetText(), "01:00");
    EXPECT_TRUE(dlg->btnMade->GetObject()->ActiveSelf());
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("npc-order-dialog.png")));

    TapUI(dlg->btnMade.Get());
    // With the wait inside TapUI this makes 1.5 seconds, far short of the 01:00 shown, so the role
    // is still making.
    StepSeconds(1.f);
    EXPECT_EQ(role->Status, Status::Making);
    // The materials are taken when making starts, not when it ends: 3 - 2 = 1.
    EXPECT_EQ(OwnMapMajor::Ins().Goods.OwnGoodsProduct("PRODUCT_A1"), 1);
    EXPECT_TRUE(dlg->btnMadding->GetObject()->ActiveSelf());
    EXPECT_EQ(HudBadge(), ResEMerge::Ins->spBadgeMaking);
}

} // namespace
