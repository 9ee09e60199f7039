/*
 * Boots the program from the title scene through the loading screen to the game scene and checks
 * its pace and what it leaves behind. A test registers the content and loads the first scene
 * through Start, steps frames with BootUntil, then takes the live SceneLoad from Loader to read or
 * change it. BarFrames samples the loading bar from the label's own update event, because the
 * loading screen is gone once the game scene is active. Times are differences of unscaled time,
 * counted from the moment the loading scene became active. Anything the start should read, such as
 * volumes or old save files, has to be in place before Start.
 */
#include "Content/ContentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/Localize/UITextModify.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/Storage.h"
#include "Scripts/Events/EvActive.h"
#include "Scripts/Events/EvData.h"
#include "Scripts/Events/EvGuide.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Events/EvQuest.h"
#include "Scripts/Scene/SceneInit.h"
#include "Scripts/Scene/SceneLoad.h"
#include "Support/EngineTest.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Tidewold::SceneInit;
using Tidewold::SceneLoad;

class StartScenesTest : public TestSupport::EngineTest {
protected:
    // The scripted host goes in before any scene loads, so the calls the start makes to the
    // platform are recorded from the first frame.
    void SetUp() override {
        EngineTest::SetUp();
        m_Host = &Engine::ScriptedHost::Install();
    }
    void TearDown() override {
        // VolumeSource is static and would carry over into the tests that run next in the same
        // process.
        Kelvo::SoundMgr::VolumeSource = nullptr;
        EngineTest::TearDown();
    }

    void Start() {
        Content::RegisterAll();
        Engine::SceneManager::LoadScene(SceneInit::SceneIdInit);
        ASSERT_TRUE(BootUntil(SceneInit::SceneIdInit));
    }

    // Finds the loader by the name of its root object in the active scene. Gives null when no
    // scene is active or the root is absent, so it is of use only while the loading screen is up,
    // and callers assert on the result.
    static SceneLoad* Loader() {
        Engine::Scene* scene = Engine::SceneManager::ActiveScene();
        Engine::SceneObject* o = scene ? scene->FindRoot("SceneLoad") : nullptr;
        return o ? o->GetComponent<SceneLoad>() : nullptr;
    }

    Engine::ScriptedHost* m_Host = nullptr;
};

// What the loading screen showed in each late frame, read while it still exists.
struct BarFrames {
    // The three lists grow together, one entry per label update, so the same index means the same
    // frame in each.
    std::vector<float> fill, glowX;
    std::vector<int> percent;
    void Watch(SceneLoad& load);
};

// The label's number after "... ", or -1.
int Percent(SceneLoad& load) {
    const std::string& s = load.tipProgress->TermSuffix;
    const auto at = s.find("... ");
    if (at == std::string::npos || s.back() != '%') return -1;
    return std::stoi(s.substr(at + 4));
}

// The handler keeps a pointer to this BarFrames, which must therefore outlive the loading screen
// it watches. Values are read inside the event, when the bar, the glow and the label belong to the
// same update.
void BarFrames::Watch(SceneLoad& load) {
    Engine::Ref<SceneLoad> ref(&load);
    load.tipProgress->m_UpdateString.Add(&load, [this, ref](const std::string&) {
        fill.push_back(ref->imgProgress->GetFillAmount());
        glowX.push_back(ref->tipLight->AnchoredPosition().x);
        percent.push_back(Percent(*ref));
    });
}

TEST_F(StartScenesTest, BootRunsTitleThenLoadingBarThenGameScene) {
    // Two different values, both unlike the full volume used when nothing is stored, so a swapped
    // or ignored setting shows.
    Tidewold::Storage::SetSoundVol(0.3f);
    Tidewold::Storage::SetMusicVol(0.6f);
    Start();
    const double t0 = Engine::Time::UnscaledTime();
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdLoad));
    const double t1 = Engine::Time::UnscaledTime();
    EXPECT_NEAR(t1 - t0, 0.5, 0.1);
    // One call by the time the loading screen is up; the same count is checked again at the end,
    // so the later scenes must not report a second begin.
    ASSERT_EQ(m_Host->CallsTo("AppAnaly").size(), 1u);
    EXPECT_EQ(m_Host->CallsTo("AppAnaly")[0].Args.at(0), "AppBegin");
    EXPECT_FLOAT_EQ(Kelvo::SoundMgr::SoundVol(), 0.3f);
    EXPECT_FLOAT_EQ(Kelvo::SoundMgr::MusicVol(), 0.6f);

    SceneLoad* load = Loader();
    ASSERT_NE(load, nullptr);
    BarFrames frames;
    frames.Watch(*load);
    // Less than half of the 3.25 s the loading screen lasts, so the picture shows a partly filled
    // bar.
    StepSeconds(1.5f);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("start-loading-screen.png")));
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdMajor, kFrame, 10.f));
    ASSERT_FALSE(frames.percent.empty());
    for (size_t i = 1; i < frames.percent.size(); ++i)
        EXPECT_GE(frames.percent[i], frames.percent[i - 1]) << i;
    EXPECT_EQ(frames.percent.front(), 0);
    EXPECT_EQ(frames.percent.back(), 100);
    EXPECT_NEAR(Engine::Time::UnscaledTime() - t1, 3.25, 0.1);
    EXPECT_EQ(m_Host->CallsTo("AppAnaly").size(), 1u);
}

TEST_F(StartScenesTest, WithNothingStoredTheVolumesAreFull) {
    // Moves the volumes off their full value first; finding 1 afterwards then proves that the
    // start set them.
    Kelvo::SoundMgr::SetSoundVol(0.1f);
    Kelvo::SoundMgr::SetMusicVol(0.1f);
    Start();
    Step();
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("start-title-screen.png")));
    EXPECT_FLOAT_EQ(Kelvo::SoundMgr::SoundVol(), 1.f);
    EXPECT_FLOAT_EQ(Kelvo::SoundMgr::MusicVol(), 1.f);
}

// Frames as long as the engine allows: the frame that crosses the end fills the bar exactly.
TEST_F(StartScenesTest, ALongLastFrameFillsTheBarToItsEnd) {
    constexpr float kLong = 1.f / 3.f;
    Start();
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdLoad, kLong));
    SceneLoad* load = Loader();
    ASSERT_NE(load, nullptr);
    BarFrames frames;
    frames.Watch(*load);
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdMajor, kLong, 10.f));
    ASSERT_FALSE(frames.fill.empty());
    // No sample may overshoot, although the loading time itself can pass the total by a good part
    // of a long frame.
    for (float f : frames.fill)
        EXPECT_LE(f, 1.f);
    EXPECT_FLOAT_EQ(frames.fill.back(), 1.f);
    // The glow has to stop at the bar's end together with the fill, not run on with the surplus
    // time.
    EXPECT_FLOAT_EQ(frames.glowX.back(), 1810.f);
    EXPECT_EQ(frames.percent.back(), 100);
}

// A pending conversion stretches the bar to 6 s and holds the game scene back until it succeeds,
// however early or late that is.
TEST_F(StartScenesTest, APendingConversionHoldsTheGameSceneBack) {
    struct Case {
        const char* name;
        float okAt; // loading time at which the conversion succeeds; < 0: only after the bar is full
    } cases[] = {{"answers after the bar is full", -1.f}, {"answers at 2 s", 2.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs once per case: the second round starts again from the title scene while the game
        // scene of the first is still active.
        Start();
        ASSERT_TRUE(BootUntil(SceneInit::SceneIdLoad));
        SceneLoad* load = Loader();
        ASSERT_NE(load, nullptr);
        // Set by hand as soon as the loading scene is active, standing for a conversion that has
        // begun and not yet answered.
        load->Total = 6;
        load->m_IsMigrateOk = false;
        // Turns null when the scene switch destroys the loader, which ends the loop below; the 10
        // s limit ends it if the switch never comes.
        Engine::Ref<SceneLoad> ref(load);
        const double t1 = Engine::Time::UnscaledTime();
        double fullAt = -1;
        int framesFull = 0;
        while (ref && Engine::Time::UnscaledTime() - t1 < 10) {
            if (c.okAt >= 0 && ref->loadTime >= c.okAt) ref->m_IsMigrateOk = true;
            // The first pass with a full bar makes framesFull 1. Pass 61 comes 60 frames later and
            // sets the flag, and the Step below it is frame 61, in which the switch is expected.
            if (c.okAt < 0 && ref->loadTime >= ref->Total && ++framesFull > 60) ref->m_IsMigrateOk = true;
            if (fullAt < 0 && ref->loadTime >= ref->Total) fullAt = Engine::Time::UnscaledTime() - t1;
            Step();
        }
        ASSERT_EQ(Engine::SceneManager::ActiveSceneIndex(), SceneInit::SceneIdMajor);
        const double switchedAt = Engine::Time::UnscaledTime() - t1;
        if (c.okAt < 0) {
            // The loading time reaches its total of 6 about a quarter of a second after the scene
            // became active.
            EXPECT_NEAR(fullAt, 6.25, 0.1);
            // 60 frames with a full bar and no switch, then the frame after the flag.
            EXPECT_NEAR(switchedAt, fullAt + 61 * kFrame, 2.5 * kFrame);
        } else {
            // Success at 2 s does not shorten the wait: the bar still runs its full 6 s.
            EXPECT_NEAR(switchedAt, 6.25, 0.1);
        }
    }
}

// Saves of the old format cannot be converted yet: they are named in the log, left as they are, and
// the start goes on at its usual pace.
TEST_F(StartScenesTest, OldSavesAreLoggedKeptAndDoNotHoldTheStart) {
    const char* names[] = {SceneLoad::MajorFileV1, SceneLoad::ProfileFileV1, SceneLoad::AccountFileV1};
    // Each file holds its own name, so a file that was rewritten or mixed up with another is
    // noticed when read back.
    for (const char* name : names)
        std::ofstream(DataDir() + "/" + name) << "{\"old\": \"" << name << "\"}";
    Start();
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdLoad));
    const double t1 = Engine::Time::UnscaledTime();
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdMajor, kFrame, 10.f));
    EXPECT_NEAR(Engine::Time::UnscaledTime() - t1, 3.25, 0.1);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Engine::Log::CapturedContains(std::string("\"") + name + "\" found"));
        std::ifstream in(DataDir() + "/" + name);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, std::string("{\"old\": \"") + name + "\"}");
    }
}

// Whatever the game scene subscribed to is dropped when the loading screen starts; the save-tree hub
// is left for the save load to reset, and running tweens die without completing.
TEST_F(StartScenesTest, TheLoadingScreenDropsOldSubscribersAndTweens) {
    Start();
    std::vector<std::string> heard;
    // One event stands for its whole hub: attach subscribes to it, raise fires it, and kept tells
    // whether the subscriber should survive the loading screen.
    struct Hub {
        const char* name;
        std::function<void(std::function<void()>)> attach;
        std::function<void()> raise;
        bool kept;
    } hubs[] = {
        {"EvDate", [](auto fn) { Kelvo::EvDate::Ins().On1SecondPassed.Add(fn); },
         [] { Kelvo::EvDate::Ins().On1SecondPassed.Raise(); }, false},
        {"EvProfile", [](auto fn) { Tidewold::EvProfile::Ins().OnAccLoginOk.Add(fn); },
         [] { Tidewold::EvProfile::Ins().OnAccLoginOk.Raise(); }, false},
        {"EvMoject", [](auto fn) { Tidewold::EvMoject::Ins().OnWorkerUsed.Add(fn); },
         [] { Tidewold::EvMoject::Ins().OnWorkerUsed.Raise(); }, false},
        {"EvGuide", [](auto fn) { Tidewold::EvGuide::Ins().OnGuide1End.Add(fn); },
         [] { Tidewold::EvGuide::Ins().OnGuide1End.Raise(); }, false},
        {"EvIsland", [](auto fn) { Tidewold::EvIsland::Ins().OnMapLoaded.Add(fn); },
         [] { Tidewold::EvIsland::Ins().OnMapLoaded.Raise(); }, false},
        {"EvQuest", [](auto fn) { Tidewold::EvQuest::Ins().OnProgress.Add([fn](const Tidewold::DTaskItem*) { fn(); }); },
         [] { Tidewold::EvQuest::Ins().OnProgress.Raise(nullptr); }, false},
        {"EvActive", [](auto fn) { Tidewold::EvActive::Ins().OnAtvTargetOpen.Add(fn); },
         [] { Tidewold::EvActive::Ins().OnAtvTargetOpen.Raise(); }, false},
        {"EvData", [](auto fn) { Tidewold::EvData::Ins().SaveBefore.Add(fn); },
         [] { Tidewold::EvData::Ins().SaveBefore.Raise(); }, true},
    };
    for (const Hub& h : hubs)
        h.attach([&heard, name = std::string(h.name)] { heard.push_back(name); });

    // The tween's target survives the scene change, so the tween cannot end merely because its
    // object was destroyed.
    auto* kept = Engine::SceneObject::Create("Kept");
    Engine::DontDestroyOnLoad(kept);
    bool completed = false;
    // At 30 s it is far from done when the loading screen comes up. Had it been completed instead
    // of killed, x would stand at 5 and the flag would be set.
    Engine::Tween tween = Engine::Tweens::Move(kept->GetTransform(), {5, 0, 0}, 30.f);
    tween.OnComplete([&] { completed = true; });

    ASSERT_TRUE(BootUntil(SceneInit::SceneIdLoad));
    // One more frame, so that the loading screen's start has run before the hubs are tried.
    Step();
    // Forgets what the hubs raised by themselves during the boot.
    heard.clear();
    for (const Hub& h : hubs) {
        SCOPED_TRACE(h.name);
        h.raise();
        // The list is not cleared between hubs, but no name occurs twice, so a matching last entry
        // can only come from this raise.
        const bool ran = !heard.empty() && heard.back() == h.name;
        EXPECT_EQ(ran, h.kept);
    }
    EXPECT_FALSE(Engine::Tweens::IsTweening(tween.Id()));
    EXPECT_FALSE(completed);
    EXPECT_LT(kept->GetTransform()->Position().x, 1.f);
}

} // namespace
