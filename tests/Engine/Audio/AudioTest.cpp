/*
 * Drives the engine's audio through its public calls: clips are loaded by path, played through
 * AudioSource components, and judged by the list of voices the mixer keeps. The assets folder is
 * the test fixtures' own, where click is a real sound file, while paths such as sfx/pop give
 * generated tones. There is no sound device, so the tests compare clip names, volumes and
 * positions and move time on by stepping the engine.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Support/EngineTest.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

class AudioTest : public TestSupport::EngineTest {
protected:
    void Configure(EngineOptions& o) override { o.AssetsDir = FixturePath("assets"); }

    static AudioService& Mixer() { return Loop::Get().GetService<AudioService>(); }
    // What the mixer plays, as "clip@volume" texts in the order started.
    static std::vector<std::string> Playing() {
        std::vector<std::string> out;
        // The added half rounds to the nearest percent: a volume of 0.4 gives 40.5, cut to 40.
        // Without it a float product just under 40 would read as 39.
        for (const auto& v : Mixer().Voices()) out.push_back(v.Clip + "@" + std::to_string(static_cast<int>(v.Volume * 100 + 0.5f)));
        return out;
    }
    AudioSource* MakeSource() { return SceneObject::Create("speaker")->AddComponent<AudioSource>(); }
};

TEST_F(AudioTest, ClipsByPathFromFilesOrGeneratedTones) {
    auto file = AudioClip::Load("click");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->IsGenerated());
    EXPECT_EQ(file->Name(), "click");
    EXPECT_NEAR(file->Length(), 0.5f, 1e-4);
    EXPECT_EQ(AudioClip::Load("click"), file) << "loaded once per path";

    auto tone = AudioClip::Load("sfx/auMerge31");
    ASSERT_NE(tone, nullptr);
    EXPECT_TRUE(tone->IsGenerated());
    // The name is the last part of the path, without its folder, which is why the voice texts in
    // the other tests read BgmMain and pop.
    EXPECT_EQ(tone->Name(), "auMerge31");
    EXPECT_GT(tone->Length(), 0.1f);
    EXPECT_FALSE(tone->Samples().empty());
    auto music = AudioClip::Load("music/BgmMain");
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->Length(), 1.f) << "music gets a longer run of tones";

    // A file that is there but cannot be read gives null and a logged error; it does not fall back
    // to a generated tone.
    EXPECT_EQ(AudioClip::Load("broken"), nullptr);
    EXPECT_TRUE(Log::CapturedError("broken.wav is not a sound file"));
    // An empty path, one that climbs out of the folder and an absolute one must give null too, not
    // a tone under that name.
    for (const char* bad : {"", "../secret", "/etc/passwd"}) {
        EXPECT_EQ(AudioClip::Load(bad), nullptr) << bad;
    }
    EXPECT_TRUE(Log::CapturedError("refused the path"));
}

TEST_F(AudioTest, SilentMixerKeepsWhatPlaysAtWhatVolume) {
    EXPECT_FALSE(Mixer().HasDevice());
    auto music = AudioClip::Load("music/BgmMain");
    auto pop = AudioClip::Load("sfx/pop");
    auto click = AudioClip::Load("click");
    AudioSource* src = MakeSource();
    src->SetClip(music);
    src->SetLoop(true);
    src->SetVolume(0.8f);
    src->Play();
    // The one-shot's own volume multiplies the source's: 0.8 * 0.5 = 0.4, so pop@40. Without one
    // it counts as 1, and the click plays at 80.
    src->PlayOneShot(pop, 0.5f);
    src->PlayOneShot(click);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_EQ(Playing(), (std::vector<std::string>{"BgmMain@80", "pop@40", "click@80"}));

    // Each voice keeps its own factor, so a later change still reaches it: the pop goes to 0.6 *
    // 0.5 = 0.3.
    src->SetVolume(0.6f);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"BgmMain@60", "pop@30", "click@60"})) << "volume applies to what plays";

    StepSeconds(0.3f); // the pop (0.25 s) is over, the click (0.5 s) is not
    EXPECT_EQ(Playing(), (std::vector<std::string>{"BgmMain@60", "click@60"}));
    StepSeconds(5.f);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"BgmMain@60"})) << "the looping clip goes on";

    src->Play(); // again: from the start, still once
    EXPECT_EQ(Mixer().Voices().size(), 1u);
    EXPECT_FLOAT_EQ(Mixer().Voices()[0].Position, 0.f);

    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioTest, OneShotsEndByLengthAndPitchOnUnscaledTime) {
    auto click = AudioClip::Load("click"); // 0.5 s
    AudioSource* fast = MakeSource();
    AudioSource* slow = MakeSource();
    fast->PlayOneShot(click);
    // At pitch 2 the half second lasts 0.25 s, so this one is over after the first 0.3 s step. The
    // slow one has 0.2 s left then and ends within the second step.
    fast->SetPitch(2); // set after the play, as the sound manager does
    slow->PlayOneShot(click);
    Time::SetTimeScale(0);
    StepSeconds(0.3f);
    EXPECT_FALSE(fast->IsPlaying());
    EXPECT_TRUE(slow->IsPlaying()) << "sound time is not stopped by the time scale";
    StepSeconds(0.3f);
    EXPECT_FALSE(slow->IsPlaying());
    // The scale is set through a static call, not on the fixture, so the test puts it back itself.
    Time::SetTimeScale(1);
}

TEST_F(AudioTest, SourceThatIsOffPlaysNothingAndStopsWhenTurnedOff) {
    auto pop = AudioClip::Load("sfx/pop");
    AudioSource* src = MakeSource();
    src->SetClip(pop);
    src->SetLoop(true);
    src->Play();
    // The clip loops, so it cannot have run out by itself: an empty list here comes from the
    // disabling.
    src->SetEnabled(false);
    EXPECT_TRUE(Playing().empty());
    src->Play();
    src->PlayOneShot(pop);
    EXPECT_TRUE(Playing().empty()) << "a disabled source does not play";
    src->SetEnabled(true);
    src->Play();
    src->SetClip(AudioClip::Load("sfx/other"));
    EXPECT_TRUE(Playing().empty()) << "a new clip stops the old one";
    src->Play();
    // Destroy takes effect at the end of the frame, so the step has to come before the list is
    // read.
    Destroy(src->GetObject());
    Step();
    EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioTest, UnloadedClipStopsAndLoadsAgainWhenPlayed) {
    auto tone = AudioClip::Load("sfx/pop");
    AudioSource* src = MakeSource();
    src->SetClip(tone);
    src->Play();
    // Every voice of the clip stops, one-shots and other sources included; other clips play on.
    src->PlayOneShot(tone);
    AudioSource* other = MakeSource();
    other->PlayOneShot(tone);
    other->PlayOneShot(AudioClip::Load("click"));
    // Three voices of the tone are playing here: the source's clip, its one-shot and the other
    // source's one-shot. The click shares a source with one of them and still plays on.
    tone->UnloadAudioData();
    EXPECT_FALSE(tone->IsLoaded());
    EXPECT_TRUE(tone->Samples().empty());
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(Playing(), (std::vector<std::string>{"click@100"}));
    // The samples come back into the same clip object, so the pointer taken before the unload
    // stays usable.
    src->Play();
    EXPECT_TRUE(tone->IsLoaded());
    EXPECT_TRUE(src->IsPlaying());
}

} // namespace
