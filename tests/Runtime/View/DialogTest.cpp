/*
 * Tests dialogs from template to dismissal in a scene made of an activity, a dialog registry, a
 * layer and inactive templates. GetDlg returns the shared hidden instance of a class, making it on
 * first use, InstDlg makes a fresh copy, and ShowDlg fetches and shows. Dismiss ends the showing
 * state at once, but the object is hidden and the listener called when the exit animation is
 * complete, so tests step past the enter and exit times. Back key tests follow the key from the
 * topmost showing dialog down to the activity.
 */
#include "Content/Framework/FrameworkTemplates.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Runtime/View/Activity.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Content::Framework::kDialogEnterTime;
using Content::Framework::kDialogExitTime;
using Engine::Ref;
using Engine::SceneObject;

namespace {

// Counts its hooks so tests can see how often the manager reached it. Closing and the answer are
// separate switches, because taking the key and dismissing are separate decisions: the two derived
// types below choose the other useful combinations.
struct CountingDlg : UIDialog {
    int Awoken = 0, Shown = 0, Asked = 0;
    bool Answer = true; // what OnBackPressed returns
    bool Closes = true; // whether it dismisses on the back key
    void Awake() override { ++Awoken; }
    void OnShown() override { ++Shown; }
    bool OnBackPressed() override {
        ++Asked;
        if (Closes) Dismiss();
        return Answer;
    }
};
// Takes the key but stays open, so dialogs beneath it must not be asked.
struct BlockingDlg : CountingDlg {
    BlockingDlg() { Closes = false; }
};
// Stays open and answers false, so the walk must go on to the next showing dialog below.
struct PassingDlg : CountingDlg {
    PassingDlg() { Closes = false, Answer = false; }
};
// Has no template on purpose, for the failing lookups.
struct NeverRegistered : UIDialog {};

} // namespace

namespace Shop {
// Shares its short name with the type in Mail, so a registry keyed by the bare class name would
// mix the two up.
struct InfoDlg : Kelvo::UIDialog {};
} // namespace Shop
namespace Mail {
struct InfoDlg : Kelvo::UIDialog {};
} // namespace Mail

namespace {

// A dialog that keeps a sub-dialog of its own, fetched while it is being made.
struct HostDlg : UIDialog {
    Ref<Shop::InfoDlg> Sub;
    // Runs while GetDlg for the host is still under way, so the registry is entered a second time
    // before the outer fetch has stored or returned its result.
    void OnCreate(Activity* context) override {
        UIDialog::OnCreate(context);
        Sub = UIDlgMgr::GetDlg<Shop::InfoDlg>();
    }
};

struct SceneActivity : Activity {
    // One entry for each back press that got through the dialogs; the value is the sound flag it
    // came with.
    std::vector<bool> BackPressed;
    void OnBackPressed(bool sound) override { BackPressed.push_back(sound); }
};

template <typename T> void RegisterDialog(const std::string& name) {
    Engine::Templates::Register(name, [](SceneObject& o) {
        // The frame goes in first, so the background and the other parts of the dialog exist when
        // T is added.
        Content::Framework::BuildDialogFrame(o);
        o.AddComponent<T>();
    });
}

class DialogTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::Framework::RegisterFrameworkTemplates();
        RegisterDialog<CountingDlg>("CountingA");
        RegisterDialog<CountingDlg>("CountingB");
        RegisterDialog<BlockingDlg>("Blocking");
        RegisterDialog<PassingDlg>("Passing");
        RegisterDialog<Shop::InfoDlg>("ShopInfo");
        RegisterDialog<Mail::InfoDlg>("MailInfo");
        RegisterDialog<HostDlg>("Host");
        // Order matters here: CountingA and CountingB hold the same class, and a test expects the
        // later one to be used.
        Build({Content::Framework::kSampleDialog, "CountingA", "", "CountingB", "Blocking", "Passing",
               "ShopInfo", "MailInfo", "Host"});
    }

    // The scene as its data sets it up: the root with the activity and the registry, the dialog layer
    // under it, and inactive dialog templates.
    void Build(const std::vector<std::string>& templates) {
        // Nothing wakes until Build returns, so the registry first sees its list of dialogs when
        // it is complete, and the activity its layer.
        Engine::BuildScope scope;
        SceneObject* root = SceneObject::Create("Root");
        m_Act = root->AddComponent<SceneActivity>();
        m_Layer = SceneObject::Create("DlgMgr", root);
        m_Act->DlgMgr = m_Layer.Get();
        UIDlgMgr* mgr = root->AddComponent<UIDlgMgr>();
        SceneObject* holder = SceneObject::Create("Templates");
        for (const auto& name : templates) {
            // Leaves a null entry in the list, like an unfilled slot in scene data. CountingB
            // comes after it and must still be registered.
            if (name.empty()) {
                mgr->dialogs.emplace_back();
                continue;
            }
            SceneObject* t = Engine::Instantiate(name, holder);
            // Switched off inside the build scope, so the template itself doesn't wake, and copies
            // made from it start out hidden.
            t->SetActive(false);
            mgr->dialogs.emplace_back(t);
        }
    }

    // A full press and release, which takes two frames. That is far less than an exit animation,
    // so a dialog closed by one call is still on its way out at the next.
    void BackKey() {
        Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
        Step();
        Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
        Step();
    }

    SceneActivity* m_Act = nullptr;
    Ref<SceneObject> m_Layer;
};

TEST_F(DialogTest, ShowDismissAndTheExitAnimationThenTheListener) {
    UIDialog* dlg = UIDlgMgr::GetDlg<UIDialog>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->GetObject()->ActiveSelf());
    EXPECT_EQ(dlg->GetObject()->Parent(), m_Layer.Get());
    EXPECT_EQ(dlg->Context(), m_Act);

    int closed = 0, replaced = 0;
    // There is one listener slot: the second call replaces the first, so replaced must stay 0. The
    // call returns the dialog itself for chaining.
    dlg->SetOnDismissListener([&] { ++replaced; });
    EXPECT_EQ(dlg->SetOnDismissListener([&] { ++closed; }), dlg);
    dlg->Show();
    EXPECT_TRUE(dlg->IsShowing());
    StepSeconds(kDialogEnterTime + 0.1f);
    dlg->OnAnimExit(0);
    EXPECT_TRUE(dlg->GetObject()->ActiveSelf()) << "only a complete exit hides";

    dlg->Dismiss();
    EXPECT_FALSE(dlg->IsShowing());
    // Stops 0.1 s short of the end; the 0.15 s further down then goes 0.05 s past it, so the
    // hiding and the listener are pinned to the end of the animation and not to Dismiss.
    StepSeconds(kDialogExitTime - 0.1f);
    EXPECT_TRUE(dlg->GetObject()->ActiveSelf()) << "visible while the exit animation runs";
    EXPECT_EQ(closed, 0);
    StepSeconds(0.15f);
    EXPECT_FALSE(dlg->GetObject()->ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(replaced, 0);

    // The listener stays for the next show.
    dlg->Show();
    StepSeconds(kDialogEnterTime);
    dlg->Dismiss();
    StepSeconds(kDialogExitTime + 0.05f);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(UIDlgMgr::GetDlg<UIDialog>(), dlg) << "hidden, not destroyed";
}

TEST_F(DialogTest, ShowDuringTheExitAnimationKeepsTheDialogUp) {
    auto* dlg = UIDlgMgr::ShowDlg<CountingDlg>();
    int closed = 0;
    dlg->SetOnDismissListener([&] { ++closed; });
    StepSeconds(kDialogEnterTime + 0.05f);
    dlg->Dismiss();
    // Shows the dialog again halfway through its exit, then waits twice the exit time, so the old
    // animation's end event has every chance to arrive.
    StepSeconds(kDialogExitTime / 2);
    dlg->Show();
    EXPECT_EQ(dlg->Shown, 2);
    StepSeconds(kDialogExitTime * 2);
    EXPECT_TRUE(dlg->IsShowing());
    EXPECT_TRUE(dlg->GetObject()->ActiveSelf()) << "a showing dialog is never hidden by the old exit";
    EXPECT_TRUE(dlg->animator->IsInState("DlgNormalEnter"));
    // The value 1 means a complete exit and would hide a dismissed dialog. It must do nothing here
    // because the dialog is showing.
    dlg->OnAnimExit(1); // a late exit event of any kind
    EXPECT_TRUE(dlg->GetObject()->ActiveSelf());
    EXPECT_EQ(closed, 0);

    // Dismissed and shown again within one frame: the exit trigger not yet taken is forgotten too.
    dlg->Dismiss();
    dlg->Show();
    StepSeconds(kDialogExitTime * 2);
    EXPECT_TRUE(dlg->GetObject()->ActiveSelf());
    EXPECT_TRUE(dlg->animator->IsInState("DlgNormalEnter"));
}

TEST_F(DialogTest, ATapOnTheBackgroundDismissesOnlyWhenAsked) {
    auto* dlg = UIDlgMgr::ShowDlg<CountingDlg>();
    ASSERT_NE(dlg, nullptr);
    StepSeconds(kDialogEnterTime);
    auto* bg = dlg->GetObject()->FindChild(UIDialog::kBackground)->GetComponent<Engine::Button>();
    // Pressed directly, without a touch, so just the button's handler is tested. With
    // canceledOnOutside at its default the press changes nothing.
    bg->Press();
    EXPECT_TRUE(dlg->IsShowing());
    dlg->canceledOnOutside = true;
    bg->Press();
    EXPECT_FALSE(dlg->IsShowing());
    StepSeconds(kDialogExitTime + 0.05f);
    EXPECT_FALSE(dlg->GetObject()->ActiveSelf());
}

TEST_F(DialogTest, TheBackKeyWalksTheShowingDialogsFromTheTop) {
    auto* lower = UIDlgMgr::ShowDlg<UIDialog>();
    auto* upper = UIDlgMgr::ShowDlg<CountingDlg>();
    Step();
    // The dialog shown last is the last sibling, and the back key walk starts from there.
    EXPECT_EQ(upper->GetObject()->GetSiblingIndex(), m_Layer->ChildCount() - 1);

    BackKey();
    EXPECT_FALSE(upper->IsShowing());
    EXPECT_TRUE(lower->IsShowing());
    BackKey(); // the upper one is still in its exit animation: skipped
    EXPECT_FALSE(lower->IsShowing());
    EXPECT_EQ(upper->Asked, 1);
    // Both dialogs are now on their way out and neither counts as showing, so the key reaches the
    // activity.
    BackKey();
    EXPECT_EQ(m_Act->BackPressed, std::vector<bool>{true});

    // Lets both exits finish, so the next part starts with no dialog half closed.
    StepSeconds(kDialogExitTime + 0.05f);
    lower->Show();
    auto* blocking = UIDlgMgr::ShowDlg<BlockingDlg>();
    BackKey();
    EXPECT_EQ(blocking->Asked, 1);
    EXPECT_TRUE(lower->IsShowing()) << "a dialog that takes the key without closing blocks it";
    // A dismissed dialog is no longer asked, so the blocking one can't stop the next key even
    // while its exit runs.
    blocking->Dismiss();
    auto* passing = UIDlgMgr::ShowDlg<PassingDlg>();
    BackKey();
    EXPECT_EQ(passing->Asked, 1);
    EXPECT_FALSE(lower->IsShowing()) << "a dialog answering false passes the key down";
    // Still the one earlier press: the lower dialog took this key, so it went no further.
    EXPECT_EQ(m_Act->BackPressed.size(), 1u);
}

TEST_F(DialogTest, SharedInstancesFreshCopiesAndRecreationAfterDestruction) {
    auto* shared = UIDlgMgr::GetDlg<CountingDlg>();
    EXPECT_EQ(UIDlgMgr::GetDlg<CountingDlg>(), shared);
    EXPECT_EQ(shared->GetObject()->Name(), "CountingB") << "the later template of a class wins";
    EXPECT_EQ(shared->Awoken, 0) << "a hidden copy wakes when first shown";
    shared->Show();
    EXPECT_EQ(shared->Awoken, 1);

    auto* a = UIDlgMgr::InstDlg<CountingDlg>();
    auto* b = UIDlgMgr::InstDlg<CountingDlg>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a, shared);
    EXPECT_EQ(a->GetObject()->Parent(), m_Layer.Get());
    // Fresh copies don't take the place of the shared instance in the cache.
    EXPECT_EQ(UIDlgMgr::GetDlg<CountingDlg>(), shared);

    // Immediate, so the cached instance is already dead at the next fetch. The new one is told
    // apart by its Shown count of 0, where the old one had 1; comparing pointers would prove
    // nothing, since an address can be reused.
    Engine::DestroyImmediate(shared->GetObject());
    auto* again = UIDlgMgr::GetDlg<CountingDlg>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Shown, 0);
}

TEST_F(DialogTest, ADialogMayFetchAnotherWhileItIsMade) {
    auto* host = UIDlgMgr::GetDlg<HostDlg>(); // the first fetch of the scene: the cache grows inside it
    ASSERT_NE(host, nullptr);
    // The host must be in the cache under its own class after the nested fetch added another
    // entry.
    EXPECT_EQ(UIDlgMgr::GetDlg<HostDlg>(), host);
    ASSERT_TRUE(host->Sub);
    EXPECT_EQ(UIDlgMgr::GetDlg<Shop::InfoDlg>(), host->Sub.Get());
}

TEST_F(DialogTest, ClassesAreKeyedByTheirFullTypeAndAMissingTemplateIsAnError) {
    auto* shop = UIDlgMgr::GetDlg<Shop::InfoDlg>();
    auto* mail = UIDlgMgr::GetDlg<Mail::InfoDlg>();
    ASSERT_TRUE(shop && mail);
    EXPECT_EQ(shop->GetObject()->Name(), "ShopInfo");
    EXPECT_EQ(mail->GetObject()->Name(), "MailInfo");

    EXPECT_FALSE(UIDlgMgr::Contains<NeverRegistered>());
    // Each of the three ways to get a dialog returns null for an unknown class, so a caller has to
    // check before using the result.
    EXPECT_EQ(UIDlgMgr::GetDlg<NeverRegistered>(), nullptr);
    EXPECT_EQ(UIDlgMgr::ShowDlg<NeverRegistered>(), nullptr);
    EXPECT_EQ(UIDlgMgr::InstDlg<NeverRegistered>(), nullptr);
    EXPECT_TRUE(Engine::Log::CapturedError(
        "no dialog template is registered for (anonymous namespace)::NeverRegistered"));
}

TEST_F(DialogTest, EveryDialogClassTheSceneFetchesHasATemplate) {
    EXPECT_TRUE(UIDlgMgr::Contains<UIDialog>());
    EXPECT_TRUE(UIDlgMgr::Contains<CountingDlg>());
    EXPECT_TRUE(UIDlgMgr::Contains<BlockingDlg>());
    EXPECT_TRUE(UIDlgMgr::Contains<PassingDlg>());
    EXPECT_TRUE(UIDlgMgr::Contains<Shop::InfoDlg>());
    EXPECT_TRUE(UIDlgMgr::Contains<Mail::InfoDlg>());
}

} // namespace
