/*
 * Tests a JSON save file in which each entry keeps its type beside its value. Puts reach the disk
 * before they return and gets read the file afresh, so the tests can parse it, open a second
 * instance or overwrite it between calls. A missing file or key gives the caller's default;
 * damaged content or a mismatched type throws SaveFileError.
 */
#include "Engine/Core/FileUtil.h"
#include "Engine/Storage/KeyValueFile.h"
#include "Engine/Storage/SaveCipher.h"
#include "Support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using Engine::KeyValueFile;
using Engine::SaveFileError;

class KeyValueFileTest : public TestSupport::EngineTest {
protected:
    // The ordered JSON type keeps keys as they stand in the file, so a dump also shows their
    // order.
    nlohmann::ordered_json FileJson() const {
        return nlohmann::ordered_json::parse(Engine::FileUtil::ReadAll(DataDir() + "/SaveFile.es3").value());
    }
};

TEST_F(KeyValueFileTest, WritesTypedEntriesAndKeepsOtherKeys) {
    KeyValueFile file;
    EXPECT_EQ(file.Path(), DataDir() + "/SaveFile.es3");
    file.PutFloat("SoundVol", 0.5f);
    file.PutInt("AchieveBugFix", 1);
    file.PutString("Name", "Ada");
    // A second put replaces the value in place: SoundVol stays first and appears once.
    file.PutFloat("SoundVol", 0.6f);

    const auto doc = FileJson();
    // The value must read 0.6, not the longer digits a float shows when widened to double.
    EXPECT_EQ(doc.dump(), R"({"SoundVol":{"__type":"float","value":0.6},"AchieveBugFix":{"__type":"int","value":1},)"
                          R"("Name":{"__type":"string","value":"Ada"}})");
    EXPECT_FLOAT_EQ(file.GetFloat("SoundVol", 1), 0.6f);
    EXPECT_EQ(file.GetInt("AchieveBugFix", 0), 1);
    EXPECT_EQ(file.GetString("Name", ""), "Ada");
}

TEST_F(KeyValueFileTest, EveryTypeRoundTrips) {
    KeyValueFile file;
    // 4000000000 is above the signed 32-bit range and -9000000000 below it, so neither survives a
    // detour through int.
    file.PutUInt("u", 4000000000u);
    file.PutLong("l", -9000000000LL);
    file.PutInt("i", -7);
    file.PutString("s", "世界");
    KeyValueFile again;
    EXPECT_EQ(again.GetUInt("u", 0), 4000000000u);
    EXPECT_EQ(again.GetLong("l", 0), -9000000000LL);
    EXPECT_EQ(again.GetInt("i", 0), -7);
    EXPECT_EQ(again.GetString("s", ""), "世界");
}

TEST_F(KeyValueFileTest, MissingFileAndKeysGiveDefaults) {
    KeyValueFile file;
    EXPECT_FALSE(file.HasKey("SoundVol"));
    EXPECT_FLOAT_EQ(file.GetFloat("MusicVol", 1), 1);
    file.PutInt("Vibrate", 0);
    EXPECT_EQ(file.GetInt("Missing", 5), 5);
    file.DeleteKey("Vibrate");
    EXPECT_FALSE(file.HasKey("Vibrate"));
    file.PutInt("Vibrate", 1);
    // The same instance must forget the stored 1 along with the file and fall back to 3.
    file.DeleteFile();
    EXPECT_FALSE(Engine::FileUtil::Exists(file.Path()));
    EXPECT_EQ(file.GetInt("Vibrate", 3), 3);
}

TEST_F(KeyValueFileTest, WrongTypeAndDamagedFileRaise) {
    KeyValueFile file;
    file.PutFloat("SoundVol", 0.5f);
    EXPECT_THROW(file.GetInt("SoundVol", 0), SaveFileError);
    EXPECT_THROW(file.GetString("SoundVol", ""), SaveFileError);

    const struct {
        const char* What;
        const char* Text;
    } damaged[] = {
        {"not JSON", "{\"SoundVol\":"},
        {"not an object", "[1,2]"},
        {"untyped value", R"({"SoundVol":0.5})"},
        {"int out of range", R"({"SoundVol":{"__type":"int","value":99999999999}})"},
    };
    for (const auto& d : damaged) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the get.
        std::ofstream(file.Path(), std::ios::trunc) << d.Text;
        EXPECT_THROW(file.GetInt("SoundVol", 0), SaveFileError) << d.What;
    }
    // A put must not replace what it could not read.
    std::ofstream(file.Path(), std::ios::trunc) << "{\"SoundVol\":";
    EXPECT_THROW(file.PutInt("Other", 1), SaveFileError);
    EXPECT_EQ(Engine::FileUtil::ReadAll(file.Path()), "{\"SoundVol\":");
}

TEST_F(KeyValueFileTest, ReadsFilesWrittenByOtherWriters) {
    // Spaces around tokens and a float written as the integer 1 must both be accepted.
    std::ofstream(DataDir() + "/SaveFile.es3") << R"({ "MusicVol" : { "__type" : "float", "value" : 1 },
        "AchieveBugFix" : { "__type" : "int", "value" : 1 } })";
    KeyValueFile file;
    EXPECT_FLOAT_EQ(file.GetFloat("MusicVol", 0), 1);
    EXPECT_EQ(file.GetInt("AchieveBugFix", 0), 1);
}

} // namespace
