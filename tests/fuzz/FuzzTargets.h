#pragma once
#include <cstddef>
#include <cstdint>

// One entry per reader of text that comes from outside the program: the bytes go through the same
// functions the game calls, every error those functions report is taken as they report it, and
// anything else (a crash, a sanitizer report, an escaped exception, a broken promise checked here)
// is a find. Each returns 0. The corpus of target X is tests/fuzz/corpus/X/; tools/fuzz X runs it
// under libFuzzer, and FuzzCorpusTests runs every corpus file in ./test.
//
// The readers that read files find the input in a temporary data or assets directory made once per
// process (FuzzWorld), beside one headless engine with a fake clock and the shipped design loaded.
//
// SaveTree    plain JSON text of the major save record. The entry encrypts it into "MajorV2.es3"
//             through the game's save-file store, loads it (OwnMapMajor::Load), then saves, loads and
//             saves again: both saves must write the same text, and the game must read what it wrote.
// Account     the same for the account record (OwnInfo, "AccountV2.es3"), plain text.
// Mail        the same for the mail record (OwnMail, "MailV2.es3"), plain text.
// SaveCipher  the bytes of an encrypted save file, vector first, decrypted under the default save
//             password. What decrypts must encrypt under the same vector to the very same bytes.
// Preferences the engine's "preferences.json": loaded by the preference store, read, put to, and
//             the put must read back from the file.
// SaveFile    the game's "SaveFile.es3" key-value file, read through Tidewold::Storage's getters; a
//             put afterwards must either read back or, for a damaged file, leave it untouched.
// Settings    "settings.json" of the data directory, read by Engine::Settings::LoadFile.
// Design      one design table: the first byte '0'..'9' picks the table in the loader's order (goods,
//             quest, generate, map, share, market, active, assetmap, assetaudio, assetshare; other
//             bytes wrap around), the rest is its text. The table is read as DesignLoader reads it,
//             into the shipped design in place of that table, and the whole design is checked.
// LocaleList  "locale/locales.json", read by a new localization service.
// StringTable "locale/Word.en.json", loaded through the localization service in the next frame.

// Every target's name, for the corpus runner.
#define TIDEWOLD_FUZZ_TARGETS(X)                                                                             \
    X(SaveTree)                                                                                              \
    X(Account)                                                                                               \
    X(Mail)                                                                                                  \
    X(SaveCipher)                                                                                            \
    X(Preferences)                                                                                           \
    X(SaveFile)                                                                                              \
    X(Settings)                                                                                              \
    X(Design)                                                                                                \
    X(LocaleList)                                                                                            \
    X(StringTable)

namespace TidewoldFuzz {

int FuzzSaveTree(const uint8_t* data, size_t size);
int FuzzAccount(const uint8_t* data, size_t size);
int FuzzMail(const uint8_t* data, size_t size);
int FuzzSaveCipher(const uint8_t* data, size_t size);
int FuzzPreferences(const uint8_t* data, size_t size);
int FuzzSaveFile(const uint8_t* data, size_t size);
int FuzzSettings(const uint8_t* data, size_t size);
int FuzzDesign(const uint8_t* data, size_t size);
int FuzzLocaleList(const uint8_t* data, size_t size);
int FuzzStringTable(const uint8_t* data, size_t size);

} // namespace TidewoldFuzz
