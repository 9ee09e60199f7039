// The worker pool and its avatars: allotment, the HUD counter and hire button, lacks of a worker,
// binding a worker to its job, release when an item leaves the board, and the work sound.
#include "WorkerBoard.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Market/MarketTemplates.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Image.h"
#include "Runtime/Bridge/KelvoBridge.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/Toast/ToastMgr.h"
#include "Runtime/Toast/UIToast.h"
#include "Runtime/UI/UIAtlas.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/Activity.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Dialog/Market/MktWorkerDlg.h"
#include "Scripts/Game/GWoldCamera.h"

#include <string>
#include <vector>

using namespace Tidewold;

namespace {

// The scene's activity, as its data sets it up.
struct SceneActivity : Kelvo::Activity {};

// Tests on a board with three avatars, of which two count as workers. OnWorkerStart() binds an
// avatar to a job, TipWorkerShow() or a frame seats it on the item, and TipWorkerHide(true) sets
// it free; the tests lean on the difference between bound and seated.
class GWoldWorkerTest : public WorkerBoard {
protected:
    void SetUp() override {
        WorkerBoard::SetUp();
        Build();
        // Overrides the profile after the build: two own workers and no hire, as Employ holds the
        // second at which a hire ends. The HUD was drawn from the earlier values, so it is
        // refreshed.
        Profile().Worker = 2;
        Profile().Employ = 0;
        workers->UIWorkerRefresh();
    }

    // A job on a kind of its own, run by that avatar (bound, not seated).
    Kind* BusyWith(Tidewold::GTipWorker* w, Cell c, int seconds = 600) {
        // The long default time keeps the job running through a test, so the avatar stays busy
        // until the test lets it go.
        Kind* k = Place(c);
        k->Timer()->OnWorkerStart(w, seconds);
        return k;
    }
    bool Grey() const { return workers->icoAdd->GetMaterial() != Engine::Material::Default; }
    // Opens the island in the saved data and then refreshes the HUD, which brings the hire button
    // in line with it.
    void OpenHire() {
        OwnMapMajor::Ins().Island.MapFogsUnlock(GWoldWorker::HireIsland);
        workers->UIWorkerRefresh();
    }
    // The scene's words, toasts and dialog layer with the worker shop.
    void MakeShopAndToasts() {
        auto* words = Engine::SceneObject::Create("MonoLocalize");
        // Kept inactive until its list of tables is set, so that the component wakes with the list
        // filled.
        words->SetActive(false);
        words->AddComponent<Kelvo::MonoLocalize>()->_localizedStringTable = {Kelvo::LocalR::Table::Dynamic};
        words->SetActive(true);
        auto* res = Engine::SceneObject::Create("Res")->AddComponent<Kelvo::ResKelvo>();
        res->layToast = Content::Framework::kToast;
        Engine::SceneObject::Create<Engine::RectTransform>("ToastLayer")->AddComponent<Kelvo::ToastMgr>();
        {
            Engine::BuildScope scope;
            auto* root = Engine::SceneObject::Create("Root");
            auto* act = root->AddComponent<SceneActivity>();
            act->DlgMgr = Engine::SceneObject::Create<Engine::RectTransform>("DlgMgr", root);
            auto* mgr = root->AddComponent<Kelvo::UIDlgMgr>();
            Engine::SceneObject* t = Engine::Instantiate(Content::Market::kMktWorkerDlg, root);
            ASSERT_TRUE(t);
            // Hidden before it is registered, so ShopShows() starts out false and turns true
            // through the game's own call.
            t->SetActive(false);
            mgr->dialogs.emplace_back(t);
        }
        // The word table arrives some frames later, and the toast's text is looked up in it. The
        // wait gives up after 100 steps, so a table that does not come fails a later check and
        // does not hang the run.
        for (int i = 0; i < 100 && !Kelvo::MonoLocalize::Ins->_stringTables.Find(Kelvo::LocalR::Table::Dynamic); ++i)
            Step();
    }
    static bool ShopShows() {
        auto* dlg = Kelvo::UIDlgMgr::GetDlg<MktWorkerDlg>();
        return dlg && dlg->IsShowing();
    }
    // Counts the voices that come from this avatar's own source and have the work sound in their
    // clip name, so other sounds do not disturb it. Callers compare the count before and after an
    // action.
    int Plays(Tidewold::GTipWorker* w) const {
        int n = 0;
        for (const Engine::AudioVoice& v : Engine::GetService<Engine::AudioService>().Voices())
            if (v.Source.Get() == w->mAudio.Get() && v.Clip.find(kWorkSound) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(GWoldWorkerTest, AllotmentGivesTheFirstIdleAvatarWithinTheWorkerCountUnlessForced) {
    // Three avatars against two workers: this gap is what a forced allotment may use.
    ASSERT_EQ(workers->gTipWorkers.size(), 3u);
    ASSERT_EQ(workers->WorkerTotal(), 2);
    EXPECT_EQ(workers->AllotWorker(false), Avatar(0));
    EXPECT_EQ(workers->AllotWorker(false), Avatar(0)) << "allotting alone binds nothing";
    // Binding makes the avatar busy; until then AllotWorker() keeps offering the same one.
    BusyWith(Avatar(0), kFree);
    BusyWith(Avatar(1), kFree2);
    EXPECT_EQ(workers->WorkerNum(), 2);
    EXPECT_EQ(workers->AllotWorker(false), nullptr) << "both workers busy";
    EXPECT_EQ(workers->AllotWorker(true), Avatar(2)) << "a restore may take the third avatar";
    BusyWith(Avatar(2), kFree3);
    EXPECT_EQ(workers->AllotWorker(true), nullptr) << "no idle avatar, even by force";
    // Of the five calls above, three returned an avatar and two returned null, and null raises no
    // event.
    EXPECT_EQ(workerUsed, 3) << "one use event per avatar given";
}

TEST_F(GWoldWorkerTest, TheCounterTheHireButtonAndTheHireCountdown) {
    EXPECT_EQ(Counter(), "2/2");
    EXPECT_FALSE(workers->button->IsInteractable()) << "the hire island is still locked";
    EXPECT_TRUE(Grey());
    OpenHire();
    EXPECT_TRUE(workers->button->IsInteractable());
    EXPECT_FALSE(Grey());
    EXPECT_FALSE(workers->timer->GetObject()->ActiveSelf());

    // One hour of hire lifts the total from 2 to 3 and starts the countdown shown beside the
    // counter.
    Profile().WorkerAdd(3600);
    workers->UIWorkerRefresh();
    EXPECT_EQ(workers->timer->label->GetText(), "01:00:00");
    EXPECT_TRUE(workers->timer->GetObject()->ActiveSelf());
    EXPECT_FALSE(workers->button->IsInteractable()) << "no second hire while one runs";
    EXPECT_TRUE(Grey());
    EXPECT_EQ(workers->WorkerTotal(), 3);
    EXPECT_EQ(Counter(), "3/3");

    // Two-hour jobs outlast the one-hour hire, so they are still running when it ends.
    Kind* jobs[] = {BusyWith(Avatar(0), kFree, 7200), BusyWith(Avatar(1), kFree2, 7200),
                    BusyWith(Avatar(2), kFree3, 7200)};
    workers->UIWorkerRefresh();
    EXPECT_EQ(Counter(), "0/3");
    Engine::Clock::AdvanceSeconds(1);
    Tick();
    // One second less than an hour, and the hour part is dropped from the text.
    EXPECT_EQ(workers->timer->label->GetText(), "59:59");
    // The hire runs out while three jobs run: two workers, none free, the jobs go on.
    Engine::Clock::AdvanceSeconds(3600);
    Tick();
    EXPECT_FALSE(workers->timer->GetObject()->ActiveSelf());
    EXPECT_EQ(workers->WorkerTotal(), 2);
    // With three avatars busy and two workers, free would be 2 - 3 = -1; the counter stops at
    // zero.
    EXPECT_EQ(Counter(), "0/2");
    EXPECT_EQ(workers->AllotWorker(false), nullptr);
    EXPECT_TRUE(workers->button->IsInteractable());
    // After 3601 s, 3599 s of each job remain: the end of a hire does not take the worker from a
    // job under way.
    for (Kind* k : jobs)
        EXPECT_GT(k->Timer()->Last(), 0);
    // WorkerNum() counts busy avatars, so it may exceed WorkerTotal() here.
    EXPECT_EQ(workers->WorkerNum(), 3);
}

TEST_F(GWoldWorkerTest, LacksPointAtTheCounterThriceThenOpenTheShopAlwaysWithAToast) {
    MakeShopAndToasts();
    // Clears the current toast before raising the event; otherwise the toast of an earlier lack
    // could pass for this one's.
    auto lack = [&] {
        Kelvo::ToastMgr::current = {};
        EvProfile::Ins().OnLackOfWorker.Raise();
        Kelvo::UIToast* toast = Kelvo::ToastMgr::current.Get();
        EXPECT_TRUE(toast && toast->label->GetText() == "All workers are busy");
    };
    // Before the hire island opens: only the toast.
    lack();
    EXPECT_EQ(Active().Worker.WorkerTip, 0);
    EXPECT_EQ(GWoldArrow::ArrowOf(workers), nullptr);
    EXPECT_FALSE(ShopShows());

    OpenHire();
    // Each of these lacks adds one to the saved WorkerTip and shows the arrow; once it stands at
    // 3, the fourth lack opens the shop and leaves the number alone.
    for (int i = 1; i <= 3; ++i) {
        lack();
        EXPECT_EQ(Active().Worker.WorkerTip, i);
        EXPECT_NE(GWoldArrow::ArrowOf(workers), nullptr) << i;
        EXPECT_FALSE(ShopShows()) << i;
    }
    lack();
    EXPECT_EQ(Active().Worker.WorkerTip, 3);
    EXPECT_TRUE(ShopShows());
    EXPECT_EQ(GWoldArrow::ArrowOf(workers), nullptr) << "the shop takes the arrow's place";
    // The counter's tap takes an arrow away too.
    GWoldArrow::ShowUI(workers, workers->number->GetTransform());
    workers->OnWorkerTap();
    EXPECT_EQ(GWoldArrow::ArrowOf(workers), nullptr);
}

TEST_F(GWoldWorkerTest, TheShopsAdvertHiresAWorkerForHalfAnHourOnceADay) {
    // The scripted host stands in for the platform and is installed before the bridge that talks
    // to it. Through it the test decides how an advert ends.
    Engine::ScriptedHost& host = Engine::ScriptedHost::Install();
    Engine::SceneObject::Create("KelvoBridge")->AddComponent<Kelvo::KelvoBridge>();
    MakeShopAndToasts();
    OpenHire();
    // Plays the host's callback for a finished advert, 1 for watched and 0 for failed, then steps
    // a frame so that the game can handle it.
    auto reply = [&](int isOk) {
        host.Send({{"Method", "CbAdRewardRst"}, {"IsOk", isOk}});
        Step();
    };
    workers->OnBtnHire();
    Step();
    auto* shop = Kelvo::UIDlgMgr::GetDlg<MktWorkerDlg>();
    ASSERT_TRUE(shop && shop->IsShowing());
    ASSERT_TRUE(shop->btnVideo->GetObject()->ActiveSelf());
    EXPECT_FALSE(shop->soldOut->ActiveSelf());

    shop->OnBtnVideo();
    reply(0);
    // A failure leaves the daily allowance unspent, which is why the second try below can still
    // hire.
    EXPECT_EQ(workers->WorkerTotal(), 2) << "a failed advert hires nobody";
    EXPECT_TRUE(shop->IsShowing());

    shop->OnBtnVideo();
    reply(1);
    // The hire is stored as the second at which it ends, counted from now, and no earlier hire is
    // there to extend.
    EXPECT_EQ(Profile().Employ, Now() + MktWorkerDlg::VideoSeconds);
    EXPECT_EQ(workers->WorkerTotal(), 3);
    EXPECT_EQ(Counter(), "3/3");
    EXPECT_EQ(Active().Worker.WorkerVideo, 1);
    EXPECT_FALSE(shop->IsShowing());
    // A second success without a new request must change nothing, or one advert could be paid out
    // twice.
    reply(1);
    EXPECT_EQ(Active().Worker.WorkerVideo, 1) << "one hire per advert";

    // Today's advert is used: the row says so.
    StepSeconds(0.5f);
    shop->Show();
    Step();
    // The row is set when the dialog is shown, from the WorkerVideo count of 1 left by the hire.
    EXPECT_FALSE(shop->btnVideo->GetObject()->ActiveSelf());
    EXPECT_TRUE(shop->soldOut->ActiveSelf());
}

TEST_F(GWoldWorkerTest, AJobBindsItsAvatarAtOnceAndAnAvatarThatLetGoIsForgotten) {
    // Two restores in one build, the first of a kind that keeps its state (not seated yet).
    const int64_t end = Now() + 600;
    // Both saves carry an absolute end time 600 s ahead, so each job resumes during the build and
    // takes an avatar at once.
    Kind* first = Place(kFree, Json{{"Id", "HOME_A1"}, {"Timer", end}});
    Kind* second = Place(kFree2, Json{{"Id", "HOME_A1"}, {"Timer", end}});
    ASSERT_TRUE(first && second);
    // Had the first job waited for its seat before binding, Avatar(0) would still look idle and
    // the second job would get it too.
    EXPECT_EQ(first->Timer()->TipWorker(), Avatar(0));
    EXPECT_EQ(second->Timer()->TipWorker(), Avatar(1)) << "two jobs, two avatars";

    // A job whose kind does not end it: its avatar lets go a second after the end by itself.
    Engine::SceneObject* o = Engine::Instantiate("Moj", map->TranMoj->GetObject());
    // A bare Goods in place of the board's Kind, so nothing but the timer and the avatar reacts
    // when the job ends.
    auto* plain = o->AddComponent<Goods>();
    plain->OnBuild(*ResFunc::Ins().GoodsById("HOME_A1"), Goods::GenBy::Restore);
    const Engine::Vector2 cell = CellPosition(kFree3);
    plain->SetPosition({cell.x, cell.y, 0});
    auto* loose = o->AddComponent<GsEleTimer>();
    loose->OnWorkerStart(Avatar(2), 2);
    loose->TipWorkerShow();
    ASSERT_TRUE(Avatar(2)->GetObject()->ActiveSelf());
    // The job lasts 2 s, so 3 s is the end plus the one second after which the avatar lets go.
    Engine::Clock::AdvanceSeconds(3);
    Step();
    EXPECT_TRUE(Idle(Avatar(2)));
    EXPECT_EQ(loose->TipWorker(), nullptr) << "the timer forgets an avatar that let go";

    // That avatar's next job is not touched by the old timer's release.
    first->Timer()->TipWorkerHide(true);
    first->Timer()->OnWorkerStart(Avatar(2), 600);
    // The old timer no longer knows the avatar, so this hide has nobody to release. A stale link
    // would pull the worker off its new job.
    loose->TipWorkerHide(true);
    EXPECT_EQ(Avatar(2)->mTimer.Get(), first->Timer());
    EXPECT_TRUE(Avatar(2)->IsBusy());
    EXPECT_EQ(first->Timer()->TipWorker(), Avatar(2));
}

TEST_F(GWoldWorkerTest, AnItemLeavingTheBoardFreesItsAvatarFirst) {
    // The ways by which an item leaves the board; the avatar sits as a child of the item, so on
    // each of them it has to move away before the item is destroyed.
    enum class Road { DeSpawn, Drops, Destroyed };
    for (Road road : {Road::DeSpawn, Road::Drops, Road::Destroyed}) {
        SCOPED_TRACE(road == Road::DeSpawn ? "DeSpawn (merge exit, shovel, conversion)"
                     : road == Road::Drops ? "its drops thrown in its place"
                                           : "destroyed (taken off by a payout)");
        Kind* k = Place(kFree);
        ASSERT_TRUE(k);
        k->Timer()->OnWorkerStart(Avatar(0), 3);
        Step();
        ASSERT_EQ(Avatar(0)->GetObject()->Parent(), k->GetObject()) << "seated on the item";
        EXPECT_EQ(Counter(), "1/2");
        // The timer may or may not survive the step below, depending on the way out, so it is kept
        // as a ref and tested before use.
        Engine::Ref<GsEleTimer> timer(k->Timer());
        if (road == Road::Drops) {
            GenUtil::GenList drops;
            drops.Put("EP_A1", 1);
            // The last argument has the drops take the item's place, which removes the item within
            // this call.
            ASSERT_TRUE(GenUtil::Ins().GenToMap(k, drops, true));
            EXPECT_TRUE(Idle(Avatar(0)));
        } else if (road == Road::DeSpawn) {
            GWoldGameAR::MojTileRemove(k);
            k->DeSpawn();
            // Back before the item goes, also when the item lingers (a vanish) before it is destroyed.
            EXPECT_TRUE(Idle(Avatar(0)));
        } else {
            // The item is taken off its tile before it is destroyed. The avatar is checked after
            // the next step and not at once, unlike on the other ways.
            GWoldGameAR::MojTileRemove(k);
            Engine::Destroy(k->GetObject());
        }
        Step();
        // If the avatar had stayed a child of the item, it would have been destroyed with it and
        // the pool would be one short.
        ASSERT_TRUE(Avatar(0)) << "the avatar outlives the item";
        EXPECT_TRUE(Idle(Avatar(0)));
        EXPECT_EQ(Counter(), "2/2");
        if (timer) {
            EXPECT_EQ(timer->TipTimer(), nullptr);
        }
        // Being idle is not enough: the pool must hand the avatar out again, and as the first
        // choice.
        EXPECT_EQ(workers->AllotWorker(false), Avatar(0));
    }
}

TEST_F(GWoldWorkerTest, ADraggedItemHidesItsAvatarAndTipAndTheDropSeatsThemAgain) {
    Kind* k = Place(kFree);
    ASSERT_TRUE(k);
    k->Timer()->OnWorkerStart(Avatar(0), 600);
    Step();
    ASSERT_EQ(Avatar(0)->GetObject()->Parent(), k->GetObject());
    ASSERT_TRUE(k->Timer()->TipTimer());
    k->OnMoveStart();
    EXPECT_FALSE(Avatar(0)->GetObject()->ActiveSelf());
    // Busy does not depend on being visible: the hidden avatar is still bound, so the next
    // allotment gives Avatar(1).
    EXPECT_TRUE(Avatar(0)->IsBusy()) << "still this job's worker while the item is in the hand";
    EXPECT_EQ(k->Timer()->TipTimer(), nullptr);
    EXPECT_EQ(workers->AllotWorker(false), Avatar(1));
    // The drop seats the same avatar again and makes a new tip, as the old one was given up at the
    // start of the drag.
    k->OnMoveEnd();
    EXPECT_EQ(Avatar(0)->GetObject()->Parent(), k->GetObject());
    EXPECT_TRUE(Avatar(0)->GetObject()->ActiveSelf());
    EXPECT_TRUE(k->Timer()->TipTimer());
}

TEST_F(GWoldWorkerTest, TheWorkSoundPlaysAtMostThriceNotAtTheEndAndNotBeyondSevenUnitsFromTheCamera) {
    auto* cam = Engine::Camera::Main()->GetObject()->AddComponent<GWoldCamera>();
    Tidewold::GTipWorker* w = Avatar(0);
    Kind* k = Place(kFree);
    const Engine::Vector3 at = k->Position();
    // Straight above the item but 10 units back. The first sound still plays within a limit of 7
    // units, so the distance is measured in the board's plane, without z.
    cam->GetTransform()->SetPosition({at.x, at.y, -10});

    k->Timer()->OnWorkerStart(w, 10);
    k->Timer()->TipWorkerShow();
    EXPECT_EQ(Plays(w), 1) << "the first sound as it sits down";
    EXPECT_EQ(w->sfxPlayTime, 1);
    // Two cycle starts of the work clip, then no more in this showing.
    StepSeconds(Content::Moject::kWorkCycle * 3 + 0.05f);
    EXPECT_EQ(w->sfxPlayTime, GTipWorker::MaxSounds);
    const int before = Plays(w);
    // Starts a cycle by hand; with the count at its maximum no voice is added.
    w->OnAnimBegin();
    EXPECT_EQ(Plays(w), before);

    struct Case {
        float left; // seconds of the job left when it sits down
        float distance;
        bool plays;
    };
    // One second left is too near the end, and 7.3 units is too far; exactly 7.0 still plays. The
    // last row also shows that a new showing counts its sounds from zero, as the first one had
    // used up its three.
    for (Case c : std::vector<Case>{{1, 0, false}, {10, 7.3f, false}, {10, 7.0f, true}}) {
        k->Timer()->TipWorkerHide(true);
        k->Timer()->OnWorkerStart(w, static_cast<int>(c.left));
        cam->GetTransform()->SetPosition({at.x + c.distance, at.y, -10});
        // Taken after the hide and before the show, so the difference holds just the sound of
        // sitting down.
        const int n = Plays(w);
        k->Timer()->TipWorkerShow();
        EXPECT_EQ(Plays(w) - n, c.plays ? 1 : 0) << c.left << " s left, " << c.distance << " units away";
    }
}

} // namespace
