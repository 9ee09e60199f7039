/*
 * Creates audio clips from sound files, from given samples or, when no file is found, from a tone
 * derived from the clip's name. Open tries a list of paths and measures the length of the first
 * file that exists; such a clip keeps its file path rather than samples, while a generated tone
 * keeps its samples in memory. LoadAudioData and UnloadAudioData then track whether the data
 * counts as loaded, and rebuild or drop generated tones.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Audio/AudioService.h"
#include "Engine/Core/FileUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/NameHash.h"
#include "Engine/Core/Resources.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

namespace Engine {

namespace {

// Atomic, so clips created on different threads still get different ids.
std::atomic<uint64_t> g_NextClipId{1};

// Only the string is lowered for the comparison, so `tail` must be given in lower case.
bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
    return true;
}

// Both extensions have four characters: "audio/Click.WAV" becomes "Click".
std::string NameOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (EndsWith(base, ".wav") || EndsWith(base, ".ogg")) base.resize(base.size() - 4);
    return base;
}

// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Notes of a major pentatonic scale over two octaves from C5, so any two tones sound well together.
float NoteFrequency(uint32_t index) {
    // The remainder lets any hash choose a note: index 3 gives 7 + 3 = 10 semitones above 440 Hz,
    // about 784 Hz.
    static constexpr int kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    int semis = kSteps[index % 10] + 3; // C5 is 3 semitones above A4
    return 440.f * std::pow(2.f, static_cast<float>(semis) / 12.f);
}

// Appends to the buffer, so calls can be chained into a melody. The decay falls to exp(-4), about
// 2 percent, by the end of the note, which keeps the cut there quiet.
void AppendNote(std::vector<int16_t>& out, float freq, float seconds, float amplitude) {
    const int n = static_cast<int>(seconds * AudioClip::kToneRate);
    const int attack = AudioClip::kToneRate / 200; // 5 ms: no click at the start
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / AudioClip::kToneRate;
        float env = (i < attack ? static_cast<float>(i) / attack : 1.f) * std::exp(-4.f * t / seconds);
        float s = std::sin(2.f * std::numbers::pi_v<float> * freq * t) * env * amplitude;
        // Clamped first, because converting a float outside the int16_t range is undefined.
        out.push_back(static_cast<int16_t>(std::clamp(s, -1.f, 1.f) * 32767.f));
    }
}

// Length of an Ogg Vorbis file: the last page's granule position over the stream's sample rate.
std::optional<float> OggLength(const std::string& bytes) {
    // The sample rate follows the 7-byte marker, 4 version bytes and 1 channel byte, so it sits at
    // offset 12, low byte first. The bound of 16 covers its four bytes.
    size_t id = bytes.find("\x01vorbis");
    if (id == std::string::npos || id + 16 > bytes.size()) return std::nullopt;
    uint32_t rate = 0;
    for (int i = 0; i < 4; ++i)
        rate |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[id + 12 + i])) << (8 * i);
    // The granule position is 8 bytes at offset 6 of the page header, hence the bound of 14. A
    // position of 96000 at a rate of 48000 gives 2 seconds.
    size_t last = bytes.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + 14 > bytes.size()) return std::nullopt;
    uint64_t granule = 0;
    for (int i = 0; i < 8; ++i)
        granule |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[last + 6 + i])) << (8 * i);
    // All bits set means that no packet ends on this page, so it gives no length.
    if (granule == ~0ull) return std::nullopt;
    return static_cast<float>(static_cast<double>(granule) / rate);
}

// Loads the whole file just to learn its size, and frees the buffer at once. For 16-bit stereo a
// frame is 4 bytes, so 176400 bytes at 44100 Hz last 1 second.
std::optional<float> WavLength(const std::string& file) {
    SDL_AudioSpec info;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &info, &buf, &len)) return std::nullopt;
    SDL_FreeWAV(buf);
    const int frame = SDL_AUDIO_BITSIZE(info.format) / 8 * info.channels;
    if (info.freq <= 0 || frame <= 0) return std::nullopt;
    return static_cast<float>(len) / static_cast<float>(frame) / static_cast<float>(info.freq);
}

} // namespace

AudioClip::AudioClip(std::string path, std::string name)
    : m_Path(std::move(path)), m_Name(std::move(name)), m_Id(g_NextClipId++) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    return Loop::Get().GetService<AudioService>().LoadClip(path);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int rate) {
    auto clip = std::make_shared<AudioClip>(name, name);
    clip->m_Rate = rate > 0 ? rate : kToneRate;
    // Computed before the samples are moved away.
    clip->m_Length = static_cast<float>(samples.size()) / static_cast<float>(clip->m_Rate);
    clip->m_Samples = std::move(samples);
    clip->m_Loaded = true;
    // Tells UnloadAudioData to keep the samples, since they cannot be made again from the name.
    clip->m_Fixed = true;
    return clip;
}

// Returns null for a refused path or for a file whose length cannot be read, but a generated tone
// when no file exists, so a missing sound is still audible.
std::shared_ptr<AudioClip> AudioClip::Open(const std::string& path) {
    // Clip paths come from data; they never leave the assets folder.
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos ||
        path.find('\\') != std::string::npos) {
        Log::Error("AudioClip: refused the path \"{}\"", path);
        return nullptr;
    }
    std::vector<std::string> candidates;
    if (EndsWith(path, ".wav") || EndsWith(path, ".ogg")) {
        candidates = {"audio/" + path, path};
    } else {
        // "ui/click" is tried as audio/ui/click.wav, audio/ui/click.ogg, ui/click.wav and
        // ui/click.ogg. The first one that exists decides, even if it turns out to be unreadable.
        for (const char* ext : {".wav", ".ogg"})
            candidates.push_back("audio/" + path + ext);
        for (const char* ext : {".wav", ".ogg"})
            candidates.push_back(path + ext);
    }
    auto clip = std::make_shared<AudioClip>(path, NameOf(path));
    for (const auto& c : candidates) {
        if (!Resources::Exists(c)) continue;
        std::string file = Resources::FullPath(c);
        std::optional<float> length;
        if (EndsWith(file, ".wav")) {
            length = WavLength(file);
        } else if (auto bytes = FileUtil::ReadAll(file)) {
            length = OggLength(*bytes);
        }
        if (!length) {
            Log::Error("AudioClip: {} is not a sound file that can be played", c);
            return nullptr;
        }
        clip->m_File = file;
        clip->m_Length = *length;
        clip->m_Loaded = true;
        return clip;
    }
    // The name decides between a short melody and a single note, and must be examined before
    // MakeTone runs.
    clip->m_Music = Lower(clip->m_Name).find("music") != std::string::npos ||
                    Lower(clip->m_Name).find("bgm") != std::string::npos;
    clip->m_Frequency = NoteFrequency(NameHash(clip->m_Name));
    clip->MakeTone();
    Log::Info("AudioClip: no sound file for {}; playing a generated tone", path);
    return clip;
}

// Depends only on the name, m_Music and m_Frequency, so a rebuild after an unload gives the same
// samples.
void AudioClip::MakeTone() {
    m_Samples.clear();
    m_Rate = kToneRate;
    if (m_Music) {
        // A slow, quiet run of eight notes from the name's note upwards.
        uint32_t base = NameHash(m_Name) % 5;
        for (uint32_t i = 0; i < 8; ++i)
            AppendNote(m_Samples, NoteFrequency(base + (i * 3) % 6), 0.3f, 0.15f);
    } else {
        AppendNote(m_Samples, m_Frequency, 0.25f, 0.35f);
    }
    m_Length = static_cast<float>(m_Samples.size()) / static_cast<float>(m_Rate);
    m_Loaded = true;
}

void AudioClip::LoadAudioData() {
    if (m_Loaded) return;
    if (IsGenerated()) {
        MakeTone();
    } else {
        m_Loaded = true; // the device decodes the file when it first plays it
    }
}

// The audio service releases the clip while its samples still exist. A fixed clip then stays
// loaded; for the others m_Length is kept, so the length is still known after unloading.
void AudioClip::UnloadAudioData() {
    if (!m_Loaded) return;
    if (Loop::Exists())
        if (auto* s = Loop::Get().FindService<AudioService>()) s->ReleaseClip(*this);
    // A clip made from samples has nothing to be rebuilt from: it keeps them.
    if (m_Fixed) return;
    m_Samples.clear();
    m_Loaded = false;
}

} // namespace Engine
