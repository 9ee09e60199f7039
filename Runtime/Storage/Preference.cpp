/*
 * Maps typed getters and setters onto the engine's preference store. The named settings for
 * volume, mute and vibration go through the generic accessors, which pass bool as int and the wide
 * integers as strings. Mute has no key of its own: it is read from and written to the volume, so
 * the two always agree.
 */
#include "Runtime/Storage/Preference.h"

#include "Engine/Core/Loop.h"
#include "Engine/Storage/PreferenceStore.h"

#include <charconv>

namespace Kelvo {

namespace {
Engine::PreferenceStore& Store() {
    return Engine::GetService<Engine::PreferenceStore>();
}

// The whole text must be a number that fits T, otherwise the result is 0. For uint32_t, "12x",
// "-5", " 7" and "4294967296" all give 0, since from_chars takes no leading space and no minus for
// unsigned types.
template <typename T> T ParseDecimal(const std::string& text) {
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    return ec == std::errc() && ptr == text.data() + text.size() ? value : T{};
}

template <typename T> T GetDecimal(const std::string& key, T dv) {
    // Checking the key first keeps a missing value, which gives dv, apart from an unreadable one,
    // which gives 0.
    if (!Store().HasKey(key)) return dv;
    return ParseDecimal<T>(Store().GetString(key, ""));
}
} // namespace

float Preference::GetSoundVol(float def) {
    return GetFloat(SoundVol, def);
}
float Preference::GetMusicVol(float def) {
    return GetFloat(MusicVol, def);
}
void Preference::SetSoundVol(float v) {
    PutFloat(SoundVol, v);
}
void Preference::SetMusicVol(float v) {
    PutFloat(MusicVol, v);
}
// Muting overwrites the stored level, so unmuting sets full volume and not the previous one.
void Preference::SetSoundMute(bool b) {
    SetSoundVol(b ? 0.f : 1.f);
}
// The caller supplies the level to return to, because muting has replaced the stored one with 0.
void Preference::SetMusicMute(bool b, float openVol) {
    SetMusicVol(b ? 0.f : openVol);
}
// A missing key reads as 1 and so counts as not muted; a level of 0.005 counts as muted.
bool Preference::GetSoundMute() {
    return GetSoundVol(1) < 0.01f;
}
bool Preference::GetMusicMute() {
    return GetMusicVol(1) < 0.01f;
}
void Preference::SetVibrate(bool b) {
    PutBool(Vibrate, b);
}
bool Preference::GetVibrate(bool def) {
    return GetBool(Vibrate, def);
}

void Preference::PutBool(const std::string& key, bool v) {
    PutInt(key, v ? 1 : 0);
}
bool Preference::GetBool(const std::string& key, bool dv) {
    // A present value other than 1, such as 2, reads as false whatever dv is.
    return Store().HasKey(key) ? Store().GetInt(key, 0) == 1 : dv;
}
void Preference::PutInt(const std::string& key, int v) {
    Store().PutInt(key, v);
}
int Preference::GetInt(const std::string& key, int dv) {
    return Store().GetInt(key, dv);
}
void Preference::PutFloat(const std::string& key, float v) {
    Store().PutFloat(key, v);
}
float Preference::GetFloat(const std::string& key, float dv) {
    return Store().GetFloat(key, dv);
}
void Preference::PutString(const std::string& key, const std::string& v) {
    Store().PutString(key, v);
}
std::string Preference::GetString(const std::string& key, const std::string& dv) {
    return Store().GetString(key, dv);
}
// Text keeps values above the int range, such as 3000000000, which PutInt could not hold.
void Preference::PutUInt(const std::string& key, uint32_t v) {
    PutString(key, std::to_string(v));
}
void Preference::PutLong(const std::string& key, int64_t v) {
    PutString(key, std::to_string(v));
}
uint32_t Preference::GetUInt(const std::string& key, uint32_t dv) {
    return GetDecimal<uint32_t>(key, dv);
}
int64_t Preference::GetLong(const std::string& key, int64_t dv) {
    return GetDecimal<int64_t>(key, dv);
}

void Preference::ClearAll(const std::string& key) {
    if (key.empty())
        Store().DeleteAll();
    else
        Store().DeleteKey(key);
}

} // namespace Kelvo
