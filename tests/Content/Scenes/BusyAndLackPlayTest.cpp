// The game scene's busy dialog and shortage messages: the busy dialog takes every tap until it
// dismisses itself after its seconds and is then gone; a shortage of a profile value shows its word.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/Toast/ToastMgr.h"
#include "Runtime/Toast/UIToast.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Dialog/LoadingDlg.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Game/GWoldAct.h"

#include <string>

using namespace Tidewold;
using Type = DReward::Type;

namespace {

// Checks two ways the game scene answers the player, each on a freshly loaded scene. For the busy
// dialog, a counting button is laid over the HUD and tapped before, during and after the dialog's
// life, so the count tells whether a tap got through. For shortages, the events are raised
// directly and the toast manager's current toast is read straight afterwards.
class BusyAndLackPlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::ScriptedHost::Install();
        Content::RegisterAll();
        Engine::SceneManager::LoadScene(2);
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i)
            Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << "the game scene did not start";
    }
};

TEST_F(BusyAndLackPlayTest, TheBusyDialogTakesEveryTapUntilItDismissesItselfAndIsThenGone) {
    // A button over the whole HUD counts the taps that get through.
    Engine::SceneObject* hud = Engine::SceneManager::ActiveScene()->FindRoot("GUIGame");
    ASSERT_NE(hud, nullptr);
    auto* probe = Engine::SceneObject::Create<Engine::RectTransform>("Probe", hud);
    auto* rt = probe->GetTransformAs<Engine::RectTransform>();
    // Anchors at both corners with no extra size stretch the probe over its whole parent.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    // Fully transparent, yet it still gives the button an area to be hit, as the first tap
    // confirms.
    probe->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0});
    int taps = 0;
    probe->AddComponent<Engine::Button>()->OnClick.Add([&taps] { ++taps; });
    const Engine::Vector2 centre =
        GWoldAct::Ins->CamUI->WorldToScreenPoint(probe->GetTransform()->Position()).XY();
    Tap(centre);
    // Baseline for the counts below: it stays 1 while the dialog is up and becomes 2 after it has
    // gone.
    ASSERT_EQ(taps, 1) << "the probe takes no tap even without the dialog";

    LoadingDlg* first = Kelvo::UIDlgMgr::InstDlg<LoadingDlg>();
    ASSERT_NE(first, nullptr);
    LoadingDlg* second = Kelvo::UIDlgMgr::InstDlg<LoadingDlg>();
    EXPECT_NE(first, second) << "each use has its own copy";
    // The spare copy is removed so that just the first dialog can take the taps.
    Engine::Destroy(second->GetObject());
    // The reference turns false once the dialog is destroyed, which a raw pointer could not show.
    Engine::Ref<LoadingDlg> dlg(first);
    dlg->SetData("", 1)->Show();
    EXPECT_FALSE(dlg->lblTip->GetObject()->ActiveSelf());

    // Both taps fall within the dialog's one second: the first at about 0.3 s, the second at about
    // 0.8 s.
    StepSeconds(0.3f);
    Tap(centre);
    StepSeconds(0.5f);
    Tap(centre);
    EXPECT_EQ(taps, 1);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->IsShowing());

    // Dismissed at 1 s, gone once its exit animation is over; taps reach the board again.
    StepSeconds(0.5f);
    // About 1.3 s have passed, leaving some 0.3 s after the dismissal for the exit animation.
    EXPECT_FALSE(dlg);
    Tap(centre);
    EXPECT_EQ(taps, 2);
}

TEST_F(BusyAndLackPlayTest, AShortageOfAProfileValueShowsItsWord) {
    struct Row {
        Type type;
        const char* key; // nullptr: no message
        const char* word;
    };
    const Row rows[] = {
        {Type::Exp, "ToastLackLevel", "Your level is too low"},
        {Type::Coin, "ToastLackCoin", "Not enough coins"},
        {Type::Gem, "ToastLackGem", "Not enough gems"},
        {Type::Energy, "ToastLackEnergy", "Not enough energy"},
        {Type::Magic, nullptr, nullptr},
    };
    // The words arrive over the first frames.
    auto loaded = [] {
        Kelvo::MonoLocalize* words = Kelvo::MonoLocalize::Ins.Get();
        return words && words->_stringTables.Find(Kelvo::LocalR::Table::Dynamic);
    };
    // Gives up after 100 frames, so a table that never arrives fails the assertion below instead
    // of hanging the test.
    for (int i = 0; i < 100 && !loaded(); ++i)
        Step();
    ASSERT_TRUE(loaded());
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        // Cleared for each row, so a toast left by the row before cannot pass for this one's; the
        // Magic row, which expects none, depends on it.
        Kelvo::ToastMgr::current = {};
        EvProfile::Ins().OnLackOf.Raise(r.type, 10);
        // Read without a step in between, so the toast has to be made while the event is being
        // raised.
        Kelvo::UIToast* toast = Kelvo::ToastMgr::current.Get();
        // The key just marks whether a message is due; the text is compared with the word.
        if (!r.key) {
            EXPECT_EQ(toast, nullptr);
            continue;
        }
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->label->GetText(), r.word);
        EXPECT_EQ(toast->GetObject()->Parent(), Kelvo::ToastMgr::Ins->GetObject());
        Step();
    }

    // Drops with too few free cells nearby have their own word.
    Kelvo::ToastMgr::current = {};
    EvIsland::Ins().OnLackOfTile.Raise();
    Kelvo::UIToast* toast = Kelvo::ToastMgr::current.Get();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->label->GetText(), "No free space nearby");
}

} // namespace
