/*
 * Checks the settings store, which keeps each value in one JSON file as an entry with its type
 * name and value. The tests write through Storage, read back through it, and also parse the file
 * directly to pin the stored form. A default is returned only when the file or key is absent; a
 * wrong type or unreadable file throws SaveFileError.
 */
#include "Scripts/Data/Model/Storage.h"
#include "Support/EngineTest.h"

#include "Engine/Core/FileUtil.h"
#include "Engine/Storage/SaveCipher.h"
#include "Engine/Storage/SaveFileStore.h"

#include <nlohmann/json.hpp>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

class StorageTest : public TestSupport::EngineTest {
protected:
    static std::string Path() { return Engine::SaveFileStore::FullPath("SaveFile.es3"); }
    // Reads past Storage to see the raw entries. An absent file parses as JSON null, so a lookup
    // then gives null and the comparison fails without a parse error.
    static Json File() { return Json::parse(Engine::FileUtil::ReadAll(Path()).value_or("null")); }
};

// Mute has no flag of its own: muting stores volume 0, and a volume under 0.01 reads as muted, so
// 0.0099 is muted and 0.01 is not.
TEST_F(StorageTest, VolumesAndMutesWithAndWithoutAFile) {
    EXPECT_FALSE(Storage::GetSoundMute());
    EXPECT_FALSE(Storage::GetMusicMute());
    EXPECT_EQ(Storage::GetMusicVol(1), 1.f);
    EXPECT_FALSE(Engine::FileUtil::Exists(Path())); // reading makes no file

    Storage::SetMusicMute(false, 0.6f);
    EXPECT_EQ(Storage::GetMusicVol(1), 0.6f);
    // The float must be written in its short form: 0.6f widened to double is about 0.60000002 and
    // would not equal the parsed 0.6.
    EXPECT_EQ(File()["MusicVol"], Json::parse(R"({"__type":"float","value":0.6})"));
    Storage::SetMusicMute(true, 0.6f);
    EXPECT_EQ(Storage::GetMusicVol(1), 0.f);
    EXPECT_TRUE(Storage::GetMusicMute());

    Storage::SetSoundMute(true);
    EXPECT_TRUE(Storage::GetSoundMute());
    Storage::SetSoundMute(false);
    // Unmuting sound stores full volume, so the 0.5 default is not used.
    EXPECT_EQ(Storage::GetSoundVol(0.5f), 1.f);

    for (auto [vol, muted] : {std::pair{0.005f, true}, {0.0099f, true}, {0.01f, false}, {0.5f, false}}) {
        Storage::SetSoundVol(vol);
        EXPECT_EQ(Storage::GetSoundMute(), muted) << vol;
    }
}

TEST_F(StorageTest, BoolsAreStoredAsIntsAndOnlyOneIsTrue) {
    EXPECT_FALSE(Storage::GetBool("AchieveBugFix", false));
    EXPECT_TRUE(Storage::GetBool("AchieveBugFix", true));
    Storage::PutBool("AchieveBugFix", true);
    EXPECT_TRUE(Storage::GetBool("AchieveBugFix", false));
    EXPECT_EQ(File()["AchieveBugFix"], Json::parse(R"({"__type":"int","value":1})"));
    Storage::PutInt("AchieveBugFix", 2);
    // The key exists, so the default of true does not apply, and 2 is not 1.
    EXPECT_FALSE(Storage::GetBool("AchieveBugFix", true));
    Storage::SetVibrate(true);
    EXPECT_TRUE(Storage::GetVibrate(false));
}

TEST_F(StorageTest, EveryTypeRoundTripsAndPutsKeepTheOtherKeys) {
    Storage::Save<int32_t>("i", -5);
    // Above the int32 maximum of 2147483647, so it survives only if stored and read as unsigned;
    // the next value needs 64 bits.
    Storage::Save<uint32_t>("u", 4000000000u);
    Storage::Save<int64_t>("l", 1700000000123);
    Storage::Save<float>("f", 0.25f);
    Storage::Save<std::string>("s", "岛");
    Storage::Save<bool>("b", true);
    EXPECT_EQ(Storage::Load<int32_t>("i", 0), -5);
    EXPECT_EQ(Storage::Load<uint32_t>("u", 0), 4000000000u);
    EXPECT_EQ(Storage::Load<int64_t>("l", 0), 1700000000123);
    EXPECT_EQ(Storage::Load<float>("f", 0), 0.25f);
    EXPECT_EQ(Storage::Load<std::string>("s", ""), "岛");
    EXPECT_TRUE(Storage::Load<bool>("b", false));
    EXPECT_EQ(Storage::Load<int32_t>("missing", 9), 9);
    EXPECT_EQ(File()["u"]["__type"], "uint");
    EXPECT_EQ(File()["l"]["__type"], "long");

    // Removes just the named key; the others stay readable.
    Storage::ClearAll("s");
    EXPECT_EQ(Storage::GetString("s", "gone"), "gone");
    EXPECT_EQ(Storage::GetInt("i", 0), -5);
    Storage::ClearAll("");
    EXPECT_FALSE(Engine::FileUtil::Exists(Path()));
    EXPECT_EQ(Storage::GetInt("i", 0), 0);
}

TEST_F(StorageTest, WrongTypesAndDamagedFilesAreErrorsNotValues) {
    Storage::PutInt("n", 3);
    // The entry is there but typed int, so asking for another type throws instead of converting or
    // falling back to the default.
    EXPECT_THROW(Storage::GetString("n", ""), Engine::SaveFileError);
    EXPECT_THROW(Storage::GetFloat("n", 0), Engine::SaveFileError);

    ASSERT_TRUE(Engine::FileUtil::WriteAtomic(Path(), "{\"n\": {\"__type\": \"int\", "));
    EXPECT_THROW(Storage::GetInt("n", 0), Engine::SaveFileError);
    // A put never replaces a file it cannot read.
    EXPECT_THROW(Storage::PutInt("m", 1), Engine::SaveFileError);
    // The damaged bytes are still there unchanged after the failed put.
    EXPECT_EQ(Engine::FileUtil::ReadAll(Path()), "{\"n\": {\"__type\": \"int\", ");
}

} // namespace
