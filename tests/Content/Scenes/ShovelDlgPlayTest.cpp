// The shovel's dialogs in the game scene, answered by real taps: the question shows the item's
// picture, Remove takes it off its cell once, Keep and a gone item change nothing; the help closes.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Dialog/Moject/ShovelHowDlg.h"
#include "Scripts/Dialog/Moject/ShovelSureDlg.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"

#include <string>

using namespace Tidewold;

namespace {

class ShovelDlgPlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::ScriptedHost::Install();
        Content::RegisterAll();
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
        StepSeconds(0.5f);
    }

    static GMapMap& Map() { return *GMapMap::Ins.Get(); }

    // A one-cell item the shovel may take.
    static Goods* Shovelable() {
        for (const auto& [key, goods] : Map().items)
            if (goods && !goods->IsFour() && goods->CanBeShoveled()) return goods.Get();
        return nullptr;
    }

    void TapButton(Kelvo::UIButton* button) {
        Tap(GWoldAct::Ins->CamUI->WorldToScreenPoint(button->GetObject()->GetTransform()->Position()).XY());
    }
};

TEST_F(ShovelDlgPlayTest, RemoveTakesTheItemOffItsCellOnceAndKeepLeavesIt) {
    Goods* item = Shovelable();
    ASSERT_NE(item, nullptr) << "the board has no item to shovel";
    const std::string cell = item->Coord();
    Engine::Ref<Goods> ref(item);

    // Keep: the item stays.
    Engine::Ref<ShovelSureDlg> dlg(ShovelSureDlg::SetData(item));
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->m_Icon->GetSprite(), item->Icon()->GetSprite()) << "the question shows the item";
    StepSeconds(0.5f);
    TapButton(dlg->btnNo.Get());
    StepSeconds(0.5f);
    EXPECT_FALSE(dlg->IsShowing());
    ASSERT_TRUE(ref);
    EXPECT_TRUE(Map().items.Find(cell)) << "Keep removed the item";

    // Remove, pressed again during the exit animation: gone once, its cell free.
    ShovelSureDlg::SetData(item);
    StepSeconds(0.5f);
    TapButton(dlg->btnYes.Get());
    Goods* other = Shovelable();
    ASSERT_NE(other, nullptr);
    dlg->m_Goods = other; // what a second press would find if it acted again
    dlg->OnBtnYes();
    StepSeconds(0.5f);
    EXPECT_FALSE(ref) << "the item was not destroyed";
    EXPECT_FALSE(Map().items.Find(cell));
    EXPECT_TRUE(Map().empties.Contains(cell)) << "the cell stays open to new items";
    EXPECT_TRUE(Map().items.Find(other->Coord())) << "the second press removed another item";
}

TEST_F(ShovelDlgPlayTest, AnItemGoneWhileAskedOnlyClosesTheQuestion) {
    Goods* item = Shovelable();
    ASSERT_NE(item, nullptr);
    Engine::Ref<ShovelSureDlg> dlg(ShovelSureDlg::SetData(item));
    ASSERT_TRUE(dlg);
    item->DeSpawn();
    StepSeconds(0.5f);
    TapButton(dlg->btnYes.Get());
    StepSeconds(0.5f);
    EXPECT_FALSE(dlg->IsShowing());
}

TEST_F(ShovelDlgPlayTest, TheHelpClosesOnItsButton) {
    Engine::Ref<ShovelHowDlg> how(Kelvo::UIDlgMgr::ShowDlg<ShovelHowDlg>());
    ASSERT_TRUE(how);
    EXPECT_TRUE(how->IsShowing());
    StepSeconds(0.5f);
    TapButton(how->btnOk.Get());
    StepSeconds(0.5f);
    EXPECT_FALSE(how->IsShowing());
}

} // namespace
