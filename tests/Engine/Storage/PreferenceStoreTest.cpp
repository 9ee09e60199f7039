/*
 * Tests the preference store through its file: values put in one instance must be seen by another
 * opened on the same path, with no save call in between. A get of the wrong type returns the
 * caller's default and does not throw. A file that cannot be parsed is kept under a .damaged
 * suffix while the store starts empty.
 */
#include "Engine/Core/FileUtil.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Support/EngineTest.h"

#include <fstream>

namespace {

using Engine::PreferenceStore;

class PreferenceStoreTest : public TestSupport::EngineTest {
protected:
    std::string StorePath() const { return DataDir() + "/preferences.json"; }
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReload) {
    {
        // This is a reference to the service, so leaving the block destroys nothing; the puts
        // themselves must have written the file.
        auto& prefs = Engine::GetService<PreferenceStore>();
        EXPECT_EQ(prefs.Path(), StorePath());
        prefs.PutFloat("SoundVol", 0.25f);
        prefs.PutInt("Vibrate", 1);
        prefs.PutString("UserId", "ü-42");
        prefs.PutInt("Temp", 9);
        prefs.DeleteKey("Temp");
    }
    PreferenceStore reloaded(StorePath());
    EXPECT_FLOAT_EQ(reloaded.GetFloat("SoundVol", 1), 0.25f);
    EXPECT_EQ(reloaded.GetInt("Vibrate", 0), 1);
    EXPECT_EQ(reloaded.GetString("UserId"), "ü-42");
    EXPECT_FALSE(reloaded.HasKey("Temp"));
    EXPECT_EQ(reloaded.GetInt("Temp", -1), -1);
}

TEST_F(PreferenceStoreTest, DeleteAllIsWrittenAtOnce) {
    PreferenceStore prefs(StorePath());
    prefs.PutInt("a", 1);
    prefs.PutString("b", "x");
    prefs.DeleteAll();
    PreferenceStore reloaded(StorePath());
    EXPECT_FALSE(reloaded.HasKey("a"));
    EXPECT_FALSE(reloaded.HasKey("b"));
}

TEST_F(PreferenceStoreTest, GetsAreTyped) {
    PreferenceStore prefs(StorePath());
    prefs.PutFloat("SoundVol", 0.5f);
    prefs.PutString("Name", "7");
    EXPECT_TRUE(prefs.HasKey("SoundVol"));
    // Neither the float 0.5 nor the text "7" is converted to an int.
    EXPECT_EQ(prefs.GetInt("SoundVol", 3), 3);
    EXPECT_EQ(prefs.GetInt("Name", 3), 3);
    EXPECT_EQ(prefs.GetString("SoundVol", "d"), "d");
    EXPECT_FLOAT_EQ(prefs.GetFloat("Missing", 0.75f), 0.75f);
}

TEST_F(PreferenceStoreTest, DamagedFileStartsEmptyAndIsKeptAside) {
    std::ofstream(StorePath()) << "{\"SoundVol\": {\"type\":";
    PreferenceStore prefs(StorePath());
    EXPECT_FALSE(prefs.HasKey("SoundVol"));
    EXPECT_TRUE(Engine::Log::CapturedError("is damaged"));
    // This put writes a new main file, and the copy set aside must still hold the damaged bytes
    // unchanged.
    prefs.PutInt("Vibrate", 1);
    EXPECT_EQ(Engine::FileUtil::ReadAll(StorePath() + ".damaged"), "{\"SoundVol\": {\"type\":");
    EXPECT_EQ(PreferenceStore(StorePath()).GetInt("Vibrate", 0), 1);
}

TEST_F(PreferenceStoreTest, RefusesTextThatCannotBeStored) {
    PreferenceStore prefs(StorePath());
    // The bytes FF and FE occur nowhere in UTF-8. The refused put must neither throw nor spoil the
    // write that follows.
    prefs.PutString("Bad", std::string("\xff\xfe", 2));
    prefs.PutInt("Good", 2);
    EXPECT_FALSE(prefs.HasKey("Bad"));
    EXPECT_EQ(PreferenceStore(StorePath()).GetInt("Good", 0), 2);
}

} // namespace
