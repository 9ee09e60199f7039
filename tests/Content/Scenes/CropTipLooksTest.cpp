// The crop tips and the crop speed-up dialog in the game scene on the sample design, opened by real
// touches: screenshots for people to look at, beside checks of what each shows and where.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/Moject/ReapTipDlg.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipReapDig.h"
#include "Scripts/Game/Tooltip/GTipReapReap.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <nlohmann/json.hpp>

#include <string>

using namespace Tidewold;
using Status = GsCropReap::GsStatus;

namespace {

// Fog1_1 to Fog3_1 open: MARK_B3 (whose products are a named draw) cooling for 5 minutes with two
// reaps left, MARK_A3 withered.
class CropTipLooksTest : public TestSupport::EngineTest {
protected:
    // SetUp files the crop's save entry under this key and Crop() looks it up on the board by the
    // same string.
    static constexpr const char* kCooling = "0,7";
    // The JSON text in SetUp spells this cell out again, so the two have to change together.
    static constexpr const char* kWithered = "6,4";

    // The save has to be written before the scene loads, because the board takes its crops from
    // it. A fatal failure here keeps the test body from running, so the test can use GWoldAct::Ins
    // without checking it again.
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterAll();
        nlohmann::ordered_json save = nlohmann::ordered_json::parse(R"({
            "Profile": {"Exp": 60, "Level": 3, "Energy": 20, "Gem": 20, "Coin": 100},
            "Island": {"MapFogs": {"Fog1_1": 2, "Fog2_1": 2, "Fog3_1": 2},
                       "MapGoods": {"6,4": {"Id": "MARK_A3", "Remain": 0, "Status": 2}}}})");
        // This entry stays out of the JSON text because its Timer is an absolute time in seconds:
        // now plus 300 leaves five minutes, whenever the test runs.
        save["Island"]["MapGoods"][kCooling] = {{"Id", "MARK_B3"},
                                                {"Remain", 2},
                                                {"Status", 1},
                                                {"Timer", Kelvo::DateSys::CurrentTimeSeconds() + 300}};
        OwnArchive::MapMajorSave(save);
        Engine::SceneManager::LoadScene(2);
        // The activity appears only some frames after the load, so its pointer is checked before
        // the map. Ten frames are the limit; a scene that never gets ready ends in the assertion
        // below instead of an endless loop.
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(0.5f);
    }

    // Gives null both for a cell without an item and for an item of another type, so one check in
    // the test covers both.
    static GsCropReap* Crop(const char* key) {
        const Engine::Ref<Goods>* item = GMapMap::Ins->items.Find(key);
        return item ? dynamic_cast<GsCropReap*>(item->Get()) : nullptr;
    }
    // The camera gets 1.5 seconds to arrive, since a tap aimed during the move would use a screen
    // point that is soon out of date.
    void LookAt(Goods* goods) {
        GWoldCamera::Ins->SetTarget(goods->Position());
        StepSeconds(1.5f);
    }
    // For things that stand in the world, the tips included. The screen point is worked out at the
    // moment of the tap, so call LookAt first when the target may be out of view.
    void TapAt(Engine::Vector3 world) {
        Tap(WorldToScreen(world));
        StepSeconds(0.4f);
    }
    // Takes the first button found under the tip. The tip stands on the board, so its button is
    // tapped through the world's camera, unlike those of a dialog.
    void TapButton(Engine::Behaviour* tip) {
        auto* button = tip->GetObject()->GetComponentInChildren<Kelvo::UIButton>();
        ASSERT_TRUE(button);
        TapAt(button->GetTransform()->Position());
    }
    // Dialogs are drawn by the UI camera, so the button's position has to go through CamUI;
    // WorldToScreen would give another point.
    void TapUI(Kelvo::UIButton* button) {
        Tap(GWoldAct::Ins->CamUI->WorldToScreenPoint(button->GetTransform()->Position()).XY());
        StepSeconds(0.5f);
    }
    void Shot(const char* name) { EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath(name))) << name; }
    static OwnProfile& Profile() { return OwnMapMajor::Ins().Profile; }
};

TEST_F(CropTipLooksTest, TheReapTipAndItsDialogThenTheDigTip) {
    GsCropReap* cooling = Crop(kCooling);
    GsCropReap* withered = Crop(kWithered);
    ASSERT_TRUE(cooling && withered);
    // The number 1 in the save has to come back as CoolDown, otherwise the tap below would not be
    // a test of the reap tip.
    ASSERT_EQ(cooling->Status, Status::CoolDown);
    GWoldFuncTip* tips = GWoldFuncTip::Ins.Get();
    ASSERT_TRUE(tips && tips->gTipReapReap && tips->gTipReapDig);

    LookAt(cooling);
    TapAt(cooling->Position());
    GTipReapReap* reap = tips->gTipReapReap.Get();
    ASSERT_TRUE(reap->IsShown()) << "a tap on the cooling crop opens its tip";
    EXPECT_EQ(reap->m_Icon->GetSprite(),
              Engine::SpriteLibrary::Get(ResFunc::Ins().GoodsById("PRODUCT_B1")->icon))
        << "the product of the crop's draw";
    // The expected text comes from the running timer, not from a fixed five minutes, so time spent
    // since SetUp does not matter.
    EXPECT_EQ(reap->lblTimer->GetText(),
              Kelvo::ExtSysBaseType::TimerToHHMMSS(cooling->Timer()->Last(), false));
    // Kept from before the purchase, as the tip, the dialog and the gems paid are all compared
    // with it. At a price of 3 the labels read "[2]3" and 17 gems remain.
    const int price = cooling->Timer()->Price();
    // With a price of zero the gem check further down would pass even if nothing had been paid.
    ASSERT_GT(price, 0);
    // The original text still holds the markup, where [2] names the gem icon.
    EXPECT_EQ(reap->lblPrice->original, "[2]" + std::to_string(price));
    const Engine::Vector3 place = GWoldFuncTip::TipPlace(*cooling);
    EXPECT_NEAR(reap->GetTransform()->Position().x, place.x, 0.01f);
    EXPECT_NEAR(reap->GetTransform()->Position().y, place.y, 0.01f);
    Shot("crop_tip_reap.png");

    TapButton(reap);
    ReapTipDlg* dlg = Kelvo::UIDlgMgr::GetDlg<ReapTipDlg>();
    ASSERT_TRUE(dlg && dlg->IsShowing()) << "the tip's price button opens the dialog";
    EXPECT_FALSE(reap->IsShown());
    EXPECT_EQ(dlg->lblPrice->original, "[2]" + std::to_string(price));
    Shot("reap_dialog.png");
    TapUI(dlg->btnReap.Get());
    EXPECT_FALSE(dlg->IsShowing());
    // SetUp saved 20 gems, and the button takes exactly the price that was shown.
    EXPECT_EQ(Profile().Gem, 20 - price);
    EXPECT_EQ(cooling->Status, Status::REAP);

    LookAt(withered);
    TapAt(withered->Position());
    GTipReapDig* dig = tips->gTipReapDig.Get();
    ASSERT_TRUE(dig->IsShown()) << "a tap on the withered crop opens the dig tip";
    EXPECT_EQ(dig->lblTimer->GetText(), "01:00");
    EXPECT_EQ(dig->lblPrice->GetText(), "5");
    Shot("crop_tip_dig.png");
    TapButton(dig);
    EXPECT_EQ(withered->Status, Status::Cutting);
    // The 5 is the cost shown on the tip, so 15 of the saved 20 energy are left once the cutting
    // has begun.
    EXPECT_EQ(Profile().Energy, 20 - 5);
}

} // namespace
