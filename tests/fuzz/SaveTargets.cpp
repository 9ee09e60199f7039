#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorld.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Storage/SaveCipher.h"
#include "Engine/Storage/SaveFileStore.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnInfo.h"
#include "Scripts/Data/Model/OwnMail.h"
#include "Scripts/Data/Model/OwnMapMajor.h"

#include <algorithm>
#include <string>

namespace TidewoldFuzz {

namespace {

using Tidewold::OwnArchive;

// The records' loads catch every error, log it under this prefix and keep the record as it was.
struct Record {
    const char* FileName;
    const char* LoadError;
    void (*Load)();
    void (*Save)();
};

// The input is the plain text of the record's file: the game's store encrypts it, as the game's
// own save would, so that mutations reach the JSON rather than die in the cipher.
int LoadSaveLoadSave(const Record& record, const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Begin();
    Engine::SaveFileStore& store = Engine::GetService<Engine::SaveFileStore>();
    // From the record of a missing file, so a refused input leaves the same record every time.
    store.Delete(record.FileName);
    record.Load();
    store.Write(record.FileName, Bytes(data, size));
    record.Load();

    auto saved = [&] {
        record.Save();
        return store.Read(record.FileName).value();
    };
    const std::string first = saved();
    Engine::Log::ClearCaptured();
    record.Load();
    if (Engine::Log::CapturedError(record.LoadError)) Fail("the game cannot read what it saved", first);
    const std::string second = saved();
    if (second != first) Fail("a save read back and saved again differs", first, second);
    // A refused file is kept aside at the next save; those copies would pile up.
    world.RemoveKeptCopies(record.FileName, ".bad-");
    return 0;
}

} // namespace

int FuzzSaveTree(const uint8_t* data, size_t size) {
    static const Record record{OwnArchive::MajorFileName,
                               "OwnMapMajor.Load:", [] { Tidewold::OwnMapMajor::Load(); },
                               [] { Tidewold::OwnMapMajor::Ins().Save(); }};
    return LoadSaveLoadSave(record, data, size);
}

int FuzzAccount(const uint8_t* data, size_t size) {
    static const Record record{OwnArchive::AccountFileName,
                               "OwnInfo.Load:", [] { Tidewold::OwnInfo::Ins().Load(); },
                               [] { Tidewold::OwnInfo::Ins().Save(); }};
    return LoadSaveLoadSave(record, data, size);
}

int FuzzMail(const uint8_t* data, size_t size) {
    static const Record record{OwnArchive::MailFileName, "OwnMail.Load:", [] { Tidewold::OwnMail::Load(); },
                               [] { Tidewold::OwnMail::Ins().Save(); }};
    return LoadSaveLoadSave(record, data, size);
}

int FuzzSaveCipher(const uint8_t* data, size_t size) {
    // The default of the setting "save.password": the corpus holds files the game wrote with it.
    constexpr const char* kPassword = "PwQ";
    const std::string_view bytes = Bytes(data, size);
    std::string text;
    try {
        text = Engine::SaveCipher::Decrypt(bytes, kPassword);
    } catch (const Engine::SaveFileError&) {
        return 0;
    }
    // Padding is unique, so the text under the file's own vector gives the file back.
    Engine::SaveCipher::Block iv{};
    std::copy_n(bytes.begin(), iv.size(), iv.begin());
    if (Engine::SaveCipher::Encrypt(text, kPassword, iv) != bytes)
        Fail("decrypted text does not encrypt back to its file", text);
    return 0;
}

} // namespace TidewoldFuzz
