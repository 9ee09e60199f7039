#pragma once
#include <cstdint>
#include <string>

namespace Kelvo {

// Typed access to the engine's preference store; every put is saved at once. Long and unsigned values
// are kept as decimal text, booleans as the int 1 or 0.
class Preference {
public:
    static constexpr const char* SoundVol = "SoundVol";
    static constexpr const char* MusicVol = "MusicVol";
    static constexpr const char* Vibrate = "Vibrate";

    static float GetSoundVol(float def);
    static float GetMusicVol(float def);
    static void SetSoundVol(float v);
    static void SetMusicVol(float v);
    static void SetSoundMute(bool b);
    static void SetMusicMute(bool b, float openVol);
    static bool GetSoundMute();
    static bool GetMusicMute();
    static void SetVibrate(bool b);
    static bool GetVibrate(bool def);

    static void PutBool(const std::string& key, bool v);
    // The stored value == 1 when the key is present, else dv.
    static bool GetBool(const std::string& key, bool dv);
    static void PutInt(const std::string& key, int v);
    static int GetInt(const std::string& key, int dv);
    static void PutFloat(const std::string& key, float v);
    static float GetFloat(const std::string& key, float dv);
    static void PutString(const std::string& key, const std::string& v);
    static std::string GetString(const std::string& key, const std::string& dv);
    static void PutUInt(const std::string& key, uint32_t v);
    static void PutLong(const std::string& key, int64_t v);
    // Missing: the default; present but not a decimal number: 0.
    static uint32_t GetUInt(const std::string& key, uint32_t dv);
    static int64_t GetLong(const std::string& key, int64_t dv);
    // An empty key deletes every key of the store, any other just that key.
    static void ClearAll(const std::string& key);
};

} // namespace Kelvo
