#include "Content/ContentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Runtime/Storage/Preference.h"
#include "Scripts/Data/Model/Storage.h"
#include "Support/EngineTest.h"

#include <fstream>

namespace {

using Kelvo::SoundMgr;

class StoredVolumesTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        SoundMgr::VolumeSource = nullptr;
        SoundMgr::sPlayer2D.clear();
        EngineTest::TearDown();
    }
};

// The engine's preference store says full volume; the game's settings file says otherwise and wins.
TEST_F(StoredVolumesTest, AWakingSoundManagerTakesThePlayersStoredVolumes) {
    Kelvo::Preference::SetSoundVol(1);
    Kelvo::Preference::SetMusicVol(1);
    Tidewold::Storage::SetSoundVol(0.25f);
    Tidewold::Storage::SetMusicMute(true, 1);
    Content::RegisterAll();

    Engine::SceneObject::Create("Sound")->AddComponent<SoundMgr>();
    EXPECT_FLOAT_EQ(SoundMgr::SoundVol(), 0.25f);
    EXPECT_FLOAT_EQ(SoundMgr::MusicVol(), 0.f);
}

// A damaged settings file is logged and the manager falls back to the preference store.
TEST_F(StoredVolumesTest, ADamagedSettingsFileFallsBackToThePreferenceStore) {
    Kelvo::Preference::SetSoundVol(0.5f);
    Kelvo::Preference::SetMusicVol(0.75f);
    std::ofstream(DataDir() + "/SaveFile.es3") << "{ not json";
    Content::RegisterAll();

    Engine::SceneObject::Create("Sound")->AddComponent<SoundMgr>();
    EXPECT_FLOAT_EQ(SoundMgr::SoundVol(), 0.5f);
    EXPECT_FLOAT_EQ(SoundMgr::MusicVol(), 0.75f);
    EXPECT_TRUE(Engine::Log::CapturedError("SoundMgr.VolumeSource"));
}

} // namespace
