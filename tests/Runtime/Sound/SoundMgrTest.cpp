/*
 * Checks the sound manager: its volumes, a pool of effect sources that grows on demand, a music
 * source, delayed sounds, and a component that plays a source or clip by itself. Volumes,
 * callbacks and sources are static and outlive a test, so SetUp resets them each time. A manager
 * is built with its source count set before it wakes, and the static play calls then use its
 * sources. Results are read from the audio service's voices or from the sources themselves.
 */
#include "Runtime/Sound/SoundMgr.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Runtime/Sound/MonoAudio.h"
#include "Runtime/Storage/Preference.h"
#include "Support/EngineTest.h"

#include <stdexcept>

using namespace Kelvo;
using Engine::SceneObject;

namespace {

// A clip of `seconds` of silence at the tone rate.
std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float seconds) {
    return Engine::AudioClip::FromSamples(
        name, std::vector<int16_t>(static_cast<size_t>(seconds * Engine::AudioClip::kToneRate)), 0);
}

class SoundMgrTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fields are written directly because the setters would run the callbacks, and one
        // left from an earlier test may refer to that test's locals, which are gone.
        SoundMgr::_globalVol = SoundMgr::_musicVol = SoundMgr::_soundVol = 1;
        SoundMgr::OnMusicVolChangeCB = nullptr;
        SoundMgr::OnSoundVolChangeCB = nullptr;
        SoundMgr::VolumeSource = nullptr;
        // Sources made by an earlier test's manager must not be picked for new effects.
        SoundMgr::sPlayer2D.clear();
        SoundMgr::sMusic2D.Reset();
    }
    void TearDown() override {
        SoundMgr::VolumeSource = nullptr;
        EngineTest::TearDown();
    }

    SoundMgr* MakeMgr(int count = 5) {
        // Holds back the wake until count is set, since the wake creates that many sources.
        Engine::BuildScope scope;
        auto* mgr = SceneObject::Create("Sound")->AddComponent<SoundMgr>();
        mgr->count = count;
        return mgr;
    }
    static std::vector<Engine::AudioVoice> Voices() {
        return Engine::GetService<Engine::AudioService>().Voices();
    }
    // Counts the sources on the manager's own object; comparing it with the size of sPlayer2D
    // shows whether one was left out of the pool.
    static size_t SourcesOn(SoundMgr* mgr) {
        return mgr->GetObject()->GetComponents<Engine::AudioSource>().size();
    }
};

TEST_F(SoundMgrTest, VolumesAreClampedAndMuteIsBelowOnePercent) {
    // Values are clamped to 0 to 1. A small one is stored as it is and still counts as mute: 0.005
    // is below one percent, 0.02 is not.
    struct Case {
        float Set, Stored;
        bool Mute;
    } cases[] = {{1.5f, 1, false}, {-0.2f, 0, true}, {0.005f, 0.005f, true}, {0.02f, 0.02f, false}};
    for (const auto& c : cases) {
        SoundMgr::SetSoundVol(c.Set);
        EXPECT_FLOAT_EQ(SoundMgr::_soundVol, c.Stored) << c.Set;
        EXPECT_EQ(SoundMgr::MuteSound(), c.Mute) << c.Set;
        SoundMgr::SetMusicVol(c.Set);
        EXPECT_FLOAT_EQ(SoundMgr::MusicVol(), c.Stored);
    }
    SoundMgr::SetSoundVol(0.8f);
    SoundMgr::SetGlobalVol(0.5f);
    // The getter multiplies by the global volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(SoundMgr::SoundVol(), 0.4f);
}

TEST_F(SoundMgrTest, VolumeCallbacksAreGuarded) {
    std::vector<SoundType> seen;
    SoundMgr::OnSoundVolChangeCB = [&](SoundType t) {
        seen.push_back(t);
        // Thrown after the call is noted. The setter must catch and log it, otherwise the music
        // volume below would never be set.
        throw std::runtime_error("volume listener broke");
    };
    SoundMgr::OnMusicVolChangeCB = [&](SoundType t) { seen.push_back(t); };
    SoundMgr::SetSoundVol(0.3f);
    SoundMgr::SetMusicVol(0.3f);
    EXPECT_EQ(seen, (std::vector<SoundType>{SoundType::Sound, SoundType::Music}));
    EXPECT_TRUE(Engine::Log::CapturedError("volume listener broke"));
}

TEST_F(SoundMgrTest, EffectsReuseIdleSourcesAndGrowByOneWhenAllAreBusy) {
    SoundMgr* mgr = MakeMgr(2);
    ASSERT_EQ(SoundMgr::sPlayer2D.size(), 2u) << "the volume setters of the wake keep the idle sources";
    auto clip = Clip("hit", 1);
    // Both play calls draw on the same pool, so these two use up its two sources and the third
    // effect has to add one.
    SoundMgr::SoundPlay(clip, 1.5f, 1);
    SoundMgr::SoundPlay2D(clip, 1, 1);
    EXPECT_EQ(SoundMgr::sPlayer2D.size(), 2u);
    SoundMgr::SoundPlay2D(clip, 1, 1);
    EXPECT_EQ(SoundMgr::sPlayer2D.size(), 3u);
    EXPECT_EQ(SourcesOn(mgr), 3u);
    ASSERT_EQ(Voices().size(), 3u);
    EXPECT_FLOAT_EQ(Voices()[0].Pitch, 1.5f) << "the effect starts at its pitch";

    // Longer than the clip of 1 s, so all three sources are idle again and the next effect takes
    // the first of them. The null clip is ignored.
    StepSeconds(1.1f);
    EXPECT_TRUE(Voices().empty());
    SoundMgr::SoundPlay2D(clip, 1, 1);
    SoundMgr::SoundPlay2D(nullptr, 1, 1);
    EXPECT_EQ(SoundMgr::sPlayer2D.size(), 3u);
    EXPECT_TRUE(SoundMgr::sPlayer2D[0]->IsPlaying());
}

TEST_F(SoundMgrTest, ASoundVolumeChangeKeepsEachSourcesFactorAndOrphansNothing) {
    SoundMgr* mgr = MakeMgr(3);
    auto clip = Clip("coin", 2);
    // The last argument is the effect's own factor, kept apart from the sound volume: at 0.6 the
    // sources end at 0.5 * 0.6 = 0.3 and 1 * 0.6 = 0.6. The third source is idle and must stay in
    // the pool.
    SoundMgr::SoundPlay2D(clip, 1, 0.5f);
    SoundMgr::SoundPlay2D(clip, 1, 1);
    SoundMgr::SetSoundVol(0.6f);
    EXPECT_FLOAT_EQ(SoundMgr::sPlayer2D[0]->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(SoundMgr::sPlayer2D[1]->Volume(), 0.6f);
    EXPECT_EQ(SoundMgr::sPlayer2D.size(), 3u);
    EXPECT_EQ(SourcesOn(mgr), 3u) << "every source on the manager is in the pool";
}

TEST_F(SoundMgrTest, MusicIsNotRestartedForTheSameClipUnlessAsked) {
    MakeMgr();
    auto song = Clip("theme", 10);
    SoundMgr::MusicPlay(false, song);
    StepSeconds(1);
    SoundMgr::MusicPlay(false, Clip("theme", 10)); // another clip of the same name
    ASSERT_EQ(Voices().size(), 1u);
    // Still close to 1 s, so the second call left the music running: clips are compared by name,
    // not by pointer.
    EXPECT_GT(Voices()[0].Position, 0.9f);
    EXPECT_TRUE(SoundMgr::isMusicPlaying());
    // With true the same song starts again from the beginning.
    SoundMgr::MusicPlay(true, song);
    EXPECT_LT(Voices()[0].Position, 0.1f);
    EXPECT_TRUE(Voices()[0].Loop);

    SoundMgr::SetMusicVol(0.8f);
    SoundMgr::MusicPlay2D(song, true, 0.5f);
    // 0.8 * 0.5 = 0.4, the music volume times the factor of this call.
    EXPECT_FLOAT_EQ(SoundMgr::sMusic2D->Volume(), 0.4f);
    SoundMgr::SetMusicVol(0.6f);
    // Unlike the effects, the music does not keep its factor: a volume change sets the plain 0.6,
    // not 0.3.
    EXPECT_FLOAT_EQ(SoundMgr::sMusic2D->Volume(), 0.6f);

    auto loaded = SoundMgr::GetAudioClip("music/lobby");
    SoundMgr::MusicPlay(false, loaded);
    // Clearing stops the music and also unloads the data of the clip it was playing, even though
    // the test still holds the clip.
    SoundMgr::MusicClear();
    EXPECT_FALSE(SoundMgr::isMusicPlaying());
    EXPECT_FALSE(loaded->IsLoaded()) << "its audio data is unloaded";
}

TEST_F(SoundMgrTest, AMissingClipIsLoggedAndPlaysNothing) {
    MakeMgr();
    EXPECT_EQ(SoundMgr::GetAudioClip(""), nullptr);
    EXPECT_TRUE(Engine::Log::CapturedError("AudioManager GetAudioClip error: is not AudioClip ! "));
    // The explicit std::string selects the overload that loads by name; when the load fails it
    // must not start a voice.
    SoundMgr::MusicPlay(false, std::string(""));
    EXPECT_TRUE(Voices().empty());
}

TEST_F(SoundMgrTest, DelayedSoundsWaitInGameTime) {
    MakeMgr();
    auto clip = Clip("pop", 1);
    // Without a delay the sound starts inside the call, before a frame has run.
    SoundMgr::SoundPlayDelay(clip, 0);
    EXPECT_EQ(Voices().size(), 1u) << "at once";
    SoundMgr::SoundPlayDelay(clip, 0.5f);
    // 0.45 s and then 0.55 s in total bracket the delay of 0.5 s. The first clip lasts 1 s, so it
    // is still playing and the count rises to two.
    StepSeconds(0.45f);
    EXPECT_EQ(Voices().size(), 1u);
    StepSeconds(0.1f);
    EXPECT_EQ(Voices().size(), 2u);
}

TEST_F(SoundMgrTest, MonoAudioPlaysItsSourceAtTheMusicVolumeOrItsClip) {
    MakeMgr();
    SoundMgr::SetMusicVol(0.7f);
    SceneObject* withSource = SceneObject::Create("Ambience");
    auto* src = withSource->AddComponent<Engine::AudioSource>();
    src->SetClip(Clip("waves", 5));
    {
        Engine::BuildScope scope;
        auto* a = withSource->AddComponent<MonoAudio>();
        // One component gets a source and a delay, the other just a clip. With isAwake set, both
        // start without a call from outside.
        a->audioSrc = src;
        a->isAwake = true;
        a->delay = 0.2f;
        auto* b = SceneObject::Create("Chime")->AddComponent<MonoAudio>();
        b->audioClip = Clip("chime", 1);
        b->isAwake = true;
    }
    Step();
    EXPECT_EQ(Voices().size(), 1u) << "the clip one frame after its wake";
    // Now past the 0.2 s delay. The source takes the music volume of 0.7, not the sound volume.
    StepSeconds(0.25f);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FLOAT_EQ(src->Volume(), 0.7f);
}

// The player's stored volumes win over the engine store in every scene that wakes a manager.
TEST_F(SoundMgrTest, StoredVolumesAreAppliedAtEveryLoad) {
    Preference::SetSoundVol(1);
    Preference::SetMusicVol(1);
    // Sound first, then music. Both differ from the 1 in the engine store, so the checks show
    // which of the two was read.
    SoundMgr::VolumeSource = [] { return SoundVolumes{0, 0.25f}; };
    // Each scene builds its own manager, and its wake is what applies the volumes.
    auto scene = [](Engine::Scene&) { SceneObject::Create("Sound")->AddComponent<SoundMgr>(); };
    Engine::SceneManager::Register(1, "load", scene);
    Engine::SceneManager::Register(2, "game", scene);
    for (int index : {1, 2}) {
        // Set back to 1 before each load, so that the zero left by the first scene cannot pass for
        // the result of the second.
        SoundMgr::SetSoundVol(1);
        Engine::SceneManager::LoadScene(index);
        Step();
        EXPECT_FLOAT_EQ(SoundMgr::SoundVol(), 0) << "scene " << index;
        EXPECT_FLOAT_EQ(SoundMgr::MusicVol(), 0.25f) << "scene " << index;
    }

    SoundMgr::VolumeSource = nullptr;
    Preference::SetSoundVol(0.5f);
    MakeMgr();
    EXPECT_FLOAT_EQ(SoundMgr::SoundVol(), 0.5f) << "without a source the engine store is read";
}

} // namespace
