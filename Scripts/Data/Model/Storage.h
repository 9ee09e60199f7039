#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

namespace Tidewold {

// The game's typed user settings and repair flags in the plain key-value file "SaveFile.es3" of the
// persistent data directory (not the engine's preference store, not encrypted, never uploaded).
// Nothing is cached: every get reads the file, every put rewrites it keeping the other keys. A
// missing file or key gives the default; a key of another type or a damaged file raises
// Engine::SaveFileError.
class Storage {
public:
    static constexpr const char* SoundVol = "SoundVol";
    static constexpr const char* MusicVol = "MusicVol";
    static constexpr const char* Vibrate = "Vibrate";
    // Volumes below this count as muted.
    static constexpr float MuteBelow = 0.01f;

    static float GetSoundVol(float def);
    static float GetMusicVol(float def);
    static void SetSoundVol(float v);
    static void SetMusicVol(float v);
    static void SetSoundMute(bool mute) { SetSoundVol(mute ? 0.f : 1.f); }
    static void SetMusicMute(bool mute, float openVol) { SetMusicVol(mute ? 0.f : openVol); }
    static bool GetSoundMute() { return GetSoundVol(1) < MuteBelow; }
    static bool GetMusicMute() { return GetMusicVol(1) < MuteBelow; }
    static void SetVibrate(bool v) { PutBool(Vibrate, v); }
    static bool GetVibrate(bool def) { return GetBool(Vibrate, def); }

    // Bools are the ints 1 and 0; any stored number other than 1 reads as false.
    static void PutBool(const std::string& key, bool v) { PutInt(key, v ? 1 : 0); }
    static bool GetBool(const std::string& key, bool dv) { return GetInt(key, dv ? 1 : 0) == 1; }

    static void PutInt(const std::string& key, int32_t v);
    static void PutUInt(const std::string& key, uint32_t v);
    static void PutLong(const std::string& key, int64_t v);
    static void PutFloat(const std::string& key, float v);
    static void PutString(const std::string& key, const std::string& v);
    static int32_t GetInt(const std::string& key, int32_t def);
    static uint32_t GetUInt(const std::string& key, uint32_t def);
    static int64_t GetLong(const std::string& key, int64_t def);
    static float GetFloat(const std::string& key, float def);
    static std::string GetString(const std::string& key, const std::string& def);

    template <class T> static void Save(const std::string& key, const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            PutBool(key, value);
        else if constexpr (std::is_same_v<T, int32_t>)
            PutInt(key, value);
        else if constexpr (std::is_same_v<T, uint32_t>)
            PutUInt(key, value);
        else if constexpr (std::is_same_v<T, int64_t>)
            PutLong(key, value);
        else if constexpr (std::is_same_v<T, float>)
            PutFloat(key, value);
        else {
            static_assert(std::is_same_v<T, std::string>,
                          "the store keeps bools, ints, uints, longs, floats and texts");
            PutString(key, value);
        }
    }
    template <class T> static T Load(const std::string& key, const T& dv) {
        if constexpr (std::is_same_v<T, bool>)
            return GetBool(key, dv);
        else if constexpr (std::is_same_v<T, int32_t>)
            return GetInt(key, dv);
        else if constexpr (std::is_same_v<T, uint32_t>)
            return GetUInt(key, dv);
        else if constexpr (std::is_same_v<T, int64_t>)
            return GetLong(key, dv);
        else if constexpr (std::is_same_v<T, float>)
            return GetFloat(key, dv);
        else {
            static_assert(std::is_same_v<T, std::string>,
                          "the store keeps bools, ints, uints, longs, floats and texts");
            return GetString(key, dv);
        }
    }

    // Empty key: deletes the whole file; else that key only.
    static void ClearAll(const std::string& key);
};

} // namespace Tidewold
