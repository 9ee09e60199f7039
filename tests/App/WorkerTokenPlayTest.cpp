// The worker token on the sample design: a saved token turns into a base worker 2 s after the board
// is up, its picture flies to the worker counter, which is then refreshed and pulses, and the token
// goes; a token removed before its turn grants nothing and holds up no other pop-up.
#include "App/PlayFixture.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/Dialog/Moject/ShovelSureDlg.h"
#include "Scripts/GUI/GUIGame.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Interact/InteractMgr.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsWorker.h"

#include <memory>
#include <string>

namespace PlayThrough {
namespace {

const std::string kToken = "3,1"; // a free cell of the first island

// Boots a save holding one worker token and leaves each test on the loaded board before the
// token's turn has come. The tests share `token`, so they depend on SetUp stopping early: had the
// token already turned into a worker, the first test could not see the wait and the second could
// not remove it in time.
class WorkerTokenPlayTest : public PlayFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first, and the save is written before the scene loads, because the
        // board is built from what is stored by then.
        PlayFixture::SetUp();
        Json goods = DesignGoods("Fog1_1");
        // The cell must be free in the design, or the next line would replace a design item
        // instead of adding the token beside it.
        ASSERT_FALSE(goods.contains(kToken));
        goods[kToken] = {{"Id", "FARMER_A1"}};
        WriteSave({{"Exp", 980}, {"Level", 8}, {"Energy", 50}, {"Gem", 50}, {"Coin", 300}, {"Worker", 2}},
                  {{"MapFogs", {{"Fog1_1", 2}}}, {"MapGoods", goods}});
        Content::RegisterAll();
        Engine::SceneManager::LoadScene(SceneInit::SceneIdInit);
        // Up to the board, well within the token's 2 s.
        ASSERT_TRUE(BootUntil(SceneInit::SceneIdMajor, kFrame, 10.f));
        // The major scene can be active some frames before its map is built, so up to ten more
        // frames are allowed; `Map()` is read only after the assert below.
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i) Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << Errors();
        // The cast gives null when the saved id was built as some other item class, which the
        // assert then reports.
        token = dynamic_cast<GsWorker*>(Map().items.At(kToken).Get());
        ASSERT_TRUE(token) << "the saved token is no worker token";
        ASSERT_TRUE(InteractMgr::Ins->actions.empty()) << "another pop-up is waiting";
    }

    // Looks the copy up by name on each call, so null means it has not started, has already gone,
    // or the HUD is not there.
    static Engine::SceneObject* Flying() {
        Engine::RectTransform* other = GUIGame::Ins ? GUIGame::Ins->TransOther.Get() : nullptr;
        return other ? other->GetObject()->FindChild(GsWorker::FlyName) : nullptr;
    }
    static Engine::Text* Counter() { return GWoldWorker::Ins->number.Get(); }
    // An empty list is not enough: an entry taken off it stays in `m_Current` while it runs, so
    // that one must be complete too.
    static bool QueueIdle() {
        const InteractMgr& q = *InteractMgr::Ins;
        return q.actions.empty() && (!q.m_Current || q.m_Current->isComplete);
    }

    // A tracking reference that tests false once the token object is destroyed, which is how both
    // tests see that it went.
    Engine::Ref<GsWorker> token;
};

TEST_F(WorkerTokenPlayTest, ASavedTokenBecomesAWorkerFliesToTheCounterAndGoes) {
    ASSERT_TRUE(GUIProfile::Ins && GUIProfile::Ins->icoWorker);
    Engine::Transform* icon = GUIProfile::Ins->icoWorker->GetTransform();
    const Engine::SpritePtr sprite = token->Icon()->GetSprite();
    EXPECT_FALSE(token->CanMove());
    StepSeconds(1.5f);
    EXPECT_EQ(Map().items.At(kToken).Get(), token.Get()) << "not before 2 s";
    Counter()->SetText("-"); // to see the refresh at the landing

    // Steps frame by frame to stop at the first one that has the copy, so the drift below is timed
    // from its start.
    for (int i = 0; i < 60 && !Flying(); ++i) Step();
    EXPECT_FALSE(Map().items.Find(kToken)) << "its cell is freed at once";
    EXPECT_TRUE(IsFree(GMapGrid::CoordOfKey(kToken)));
    // The save already has 2 workers, so the grant leaves the number at 2 instead of making it 3.
    EXPECT_EQ(OwnProfile::Ins().Worker, 2) << "two base workers at most";
    Engine::SceneObject* copy = Flying();
    ASSERT_NE(copy, nullptr) << "no copy flies to the counter";
    auto* image = copy->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSprite(), sprite) << "the copy shows the token";
    EXPECT_TRUE(image->PreserveAspect);
    EXPECT_TRUE(QueueIdle()) << "the entry is over once its action ran";
    const Engine::Vector3 start = copy->GetTransform()->Position();
    // Stops 0.05 s before the drift ends: the copy is then almost at start plus `Drift`, within
    // the 0.2 tolerance, and has not yet set off for the counter.
    StepSeconds(GsWorker::DriftTime - 0.05f);
    ASSERT_TRUE(Flying());
    EXPECT_NEAR(copy->GetTransform()->Position().x, start.x + GsWorker::Drift.x, 0.2f);
    EXPECT_NEAR(copy->GetTransform()->Position().y, start.y + GsWorker::Drift.y, 0.2f);
    EXPECT_EQ(Counter()->GetText(), "-") << "refreshed before the copy landed";

    // With 0.05 s of drift left, this ends 0.05 s after the landing, early enough to catch the
    // icon still enlarged by its pulse.
    StepSeconds(GsWorker::FlyTime + 0.1f);
    EXPECT_EQ(Flying(), nullptr) << "the copy stays after landing";
    EXPECT_EQ(Counter()->GetText(), "2/2");
    EXPECT_GT(icon->LocalScale().x, 1.01f) << "the counter's icon pulses";
    EXPECT_FALSE(token) << "the token stays after shrinking";
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(icon->LocalScale().x, 1.f);

    ExitByDialog();
    const Json saved = Json::parse(OwnArchive::MapMajorLoad());
    EXPECT_FALSE(saved["Island"]["MapGoods"].contains(kToken)) << "the token is saved after it went";
    EXPECT_EQ(saved["Profile"]["Worker"], 2);
    EXPECT_EQ(Errors(), "");
}

TEST_F(WorkerTokenPlayTest, ATokenRemovedBeforeItsTurnGrantsNothingAndTheQueueGoesOn) {
    struct Row {
        const char* name;
        // A pop-up before the token's holds its entry in the queue.
        bool queueBusy;
    };
    for (const Row r : {Row{"within its 2 s", false}, Row{"while its entry waits", true}}) {
        SCOPED_TRACE(r.name);
        // The first row's removal emptied the reference, so the second row puts a new token on the
        // same cell, which is free again.
        if (!token) {
            token = dynamic_cast<GsWorker*>(GWoldGameAR::BuildMojectStay(
                Goods::GenBy::Map, *ResFunc::Ins().GoodsById("FARMER_A1"), kToken));
            ASSERT_TRUE(token);
        }
        // The action does nothing and never marks the entry complete, so once pushed it holds the
        // queue until the test sets `isComplete`. The test keeps its own shared pointer for that.
        auto blocker = std::make_shared<Interact>("Blocker", [](const InteractPtr&) {}, false);
        if (r.queueBusy) {
            InteractMgr::Ins->Push(blocker);
            StepSeconds(GsWorker::QueueDelay + 0.5f);
            // The blocker is the current entry by now, so the one left in the list is the token's.
            EXPECT_EQ(InteractMgr::Ins->actions.size(), 1u) << "the token's entry waits";
        } else {
            // One second here and half a second for the dialog put the Remove tap at about 1.5 s,
            // before the token has queued anything.
            StepSeconds(1.f);
        }
        // Shovelled: the question's Remove.
        ShovelSureDlg* dlg = ShovelSureDlg::SetData(token.Get());
        ASSERT_NE(dlg, nullptr);
        StepSeconds(0.5f);
        TapButton(dlg->btnYes.Get());
        StepSeconds(0.5f);
        EXPECT_FALSE(token);
        // Any grant would now show.
        OwnProfile::Ins().Worker = 1;
        Counter()->SetText("-");
        // Lets the queue move on to the dead token's entry in the second row; in the first the
        // blocker was never pushed, so this changes nothing.
        blocker->isComplete = true;
        StepSeconds(GsWorker::QueueDelay + 0.5f);
        EXPECT_EQ(OwnProfile::Ins().Worker, 1);
        EXPECT_EQ(Flying(), nullptr);
        EXPECT_EQ(Counter()->GetText(), "-");
        EXPECT_TRUE(QueueIdle());
    }
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace PlayThrough
