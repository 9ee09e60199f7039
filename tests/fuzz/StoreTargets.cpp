#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorld.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/FileUtil.h"
#include "Engine/Core/Settings.h"
#include "Engine/Locale/LocalizationService.h"
#include "Engine/Storage/KeyValueFile.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/SaveCipher.h"
#include "Scripts/Data/Model/Storage.h"

#include <string>

namespace TidewoldFuzz {

int FuzzPreferences(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Begin();
    const std::string path =
        Engine::Application::PersistentDataPath() + "/" + Engine::PreferenceStore::FileName;
    FuzzWorld::WriteFile(path, Bytes(data, size));
    // The store reads its file when made and reports nothing: a damaged file is logged and kept aside.
    Engine::PreferenceStore store;
    store.GetString(Engine::LocalizationService::ChoiceKey);
    store.GetInt("int");
    store.GetFloat("float");
    store.GetString("text");
    // Every change is written at once, the loaded entries with it.
    store.PutInt("fuzz.probe", 7);
    if (Engine::PreferenceStore().GetInt("fuzz.probe") != 7) Fail("a put does not read back from the file");
    world.RemoveKeptCopies(Engine::PreferenceStore::FileName, ".damaged");
    return 0;
}

int FuzzSaveFile(const uint8_t* data, size_t size) {
    FuzzWorld::Begin();
    const std::string path = Engine::KeyValueFile().Path();
    const std::string_view input = Bytes(data, size);
    FuzzWorld::WriteFile(path, input);
    // Every get reads the file anew; a damaged file or a key of another type raises SaveFileError.
    auto get = [](auto read) {
        try {
            read();
        } catch (const Engine::SaveFileError&) {
        }
    };
    using Tidewold::Storage;
    get([] { Storage::GetSoundVol(1); });
    get([] { Storage::GetMusicVol(1); });
    get([] { Storage::GetVibrate(true); });
    get([] { Storage::GetUInt("UInt", 0); });
    get([] { Storage::GetLong("Long", 0); });
    get([] { Storage::GetString("Name", ""); });

    bool put = true;
    try {
        Storage::SetSoundVol(0.5f);
    } catch (const Engine::SaveFileError&) {
        put = false;
    }
    if (put) {
        float back = -1;
        get([&back] { back = Storage::GetSoundVol(1); });
        if (back != 0.5f) Fail("a put does not read back", input);
    } else if (Engine::FileUtil::ReadAll(path) != std::string(input)) {
        Fail("a refused put changed the file", input);
    }
    return 0;
}

int FuzzSettings(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Begin();
    const std::string path = world.DataDir() + "/settings.json";
    FuzzWorld::WriteFile(path, Bytes(data, size));
    // As at start-up, over no other settings; false and a log line for a file it cannot read.
    Engine::Settings::Clear();
    Engine::Settings::LoadFile(path);
    Engine::Settings::Get("save.password");
    Engine::Settings::GetInt("int", 0);
    Engine::Settings::GetBool("bool", false);
    // The other targets run with the defaults.
    Engine::Settings::Clear();
    return 0;
}

} // namespace TidewoldFuzz
