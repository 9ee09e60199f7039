/*
 * Forwards each typed get and put to a key-value file handle made for that one call, so callers
 * share the file and no state in memory. The volume accessors are plain float entries under fixed
 * keys.
 */
#include "Scripts/Data/Model/Storage.h"

#include "Engine/Storage/KeyValueFile.h"

namespace Tidewold {

namespace {
// Every access below takes its file from here, which keeps reads, writes and deletes on the same
// file name.
Engine::KeyValueFile File() {
    return Engine::KeyValueFile(Engine::KeyValueFile::DefaultName);
}
} // namespace

float Storage::GetSoundVol(float def) {
    return GetFloat(SoundVol, def);
}
float Storage::GetMusicVol(float def) {
    return GetFloat(MusicVol, def);
}
void Storage::SetSoundVol(float v) {
    PutFloat(SoundVol, v);
}
void Storage::SetMusicVol(float v) {
    PutFloat(MusicVol, v);
}

void Storage::PutInt(const std::string& key, int32_t v) {
    File().PutInt(key, v);
}
void Storage::PutUInt(const std::string& key, uint32_t v) {
    File().PutUInt(key, v);
}
void Storage::PutLong(const std::string& key, int64_t v) {
    File().PutLong(key, v);
}
void Storage::PutFloat(const std::string& key, float v) {
    File().PutFloat(key, v);
}
void Storage::PutString(const std::string& key, const std::string& v) {
    File().PutString(key, v);
}

int32_t Storage::GetInt(const std::string& key, int32_t def) {
    return File().GetInt(key, def);
}
uint32_t Storage::GetUInt(const std::string& key, uint32_t def) {
    return File().GetUInt(key, def);
}
int64_t Storage::GetLong(const std::string& key, int64_t def) {
    return File().GetLong(key, def);
}
float Storage::GetFloat(const std::string& key, float def) {
    return File().GetFloat(key, def);
}
std::string Storage::GetString(const std::string& key, const std::string& def) {
    return File().GetString(key, def);
}

// The empty key is the request to delete everything, so a caller that builds its key must make
// sure it is not empty. Clearing "SoundVol" only makes the next GetSoundVol return its default.
void Storage::ClearAll(const std::string& key) {
    if (key.empty())
        File().DeleteFile();
    else
        File().DeleteKey(key);
}

} // namespace Tidewold
