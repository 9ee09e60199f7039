/*
 * Writes values of several types through the static Preference calls and reads them back, with
 * missing keys and unparsable text among them, then removes one key and finally the rest. The last
 * step opens a second store on the same path, so it sees what reached the file and not what the
 * first store holds in memory.
 */
#include "Runtime/Storage/Preference.h"
#include "Engine/Core/Loop.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Support/EngineTest.h"

using namespace Kelvo;

namespace {

class PreferenceTest : public TestSupport::EngineTest {};

TEST_F(PreferenceTest, TypedGettersOverTheEngineStore) {
    Preference::PutString("Bad", "abc");
    // One more than 2 to the 53rd, which a double can't hold: a getter going through floating
    // point would return a value ending in 992.
    Preference::PutLong("Big", 9007199254740993LL);
    // Above 2147483647, so the value is lost if it is clamped to a signed 32-bit integer on the
    // way.
    Preference::PutUInt("U", 4000000000u);
    Preference::PutInt("Zero", 0);
    EXPECT_EQ(Preference::GetLong("Bad", 7), 0) << "unparsable text gives 0, not the default";
    EXPECT_EQ(Preference::GetUInt("Bad", 7), 0u);
    EXPECT_EQ(Preference::GetLong("Missing", 7), 7);
    EXPECT_EQ(Preference::GetLong("Big", 0), 9007199254740993LL);
    EXPECT_EQ(Preference::GetUInt("U", 0), 4000000000u);
    EXPECT_FALSE(Preference::GetBool("Zero", true));
    EXPECT_TRUE(Preference::GetBool("Missing", true));

    Preference::SetVibrate(true);
    // The flag is kept as the integer 1; -1 would mean that nothing was written under the key.
    EXPECT_EQ(Preference::GetInt(Preference::Vibrate, -1), 1);
    Preference::SetMusicMute(false, 0.6f);
    Preference::SetSoundMute(true);
    EXPECT_FLOAT_EQ(Preference::GetMusicVol(1), 0.6f);
    EXPECT_TRUE(Preference::GetSoundMute());
    EXPECT_FALSE(Preference::GetMusicMute());
}

TEST_F(PreferenceTest, ClearAllEmptiesTheStoreOrRemovesOneKey) {
    Preference::PutInt("A", 1);
    Preference::PutFloat("B", 2);
    Preference::ClearAll("A");
    EXPECT_EQ(Preference::GetInt("A", -1), -1);
    EXPECT_FLOAT_EQ(Preference::GetFloat("B", -1), 2);
    Preference::ClearAll("");
    EXPECT_FLOAT_EQ(Preference::GetFloat("B", -1), -1);
    // Written through at once: a fresh store on the same file sees the same state.
    Preference::PutString("C", "kept");
    Engine::PreferenceStore reread(Engine::GetService<Engine::PreferenceStore>().Path());
    EXPECT_EQ(reread.GetString("C", ""), "kept");
    EXPECT_FALSE(reread.HasKey("B"));
}

} // namespace
