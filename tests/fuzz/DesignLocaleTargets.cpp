#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorld.h"

#include "Design/Utility/DesignLoader.h"
#include "Design/Utility/DesignValidator.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Resources.h"
#include "Engine/Locale/LocalizationService.h"

#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace TidewoldFuzz {

namespace {

using Tidewold::DesignLoader;
using Tidewold::DesignTables;

// What the loader does for one file of the design folder, then the check of the whole design. The
// other nine tables stay as shipped (read once), so that every input costs one table's parse, not ten.
template <auto Table> void LoadAndCheck(DesignTables& tables, const char* file) {
    using T = std::remove_reference_t<decltype(tables.*Table)>;
    std::vector<Tidewold::DesignIssue> issues;
    auto json = Engine::Resources::LoadJson(std::string("design/") + file);
    // The loader reports such a file as missing or broken, and nothing is checked after it.
    if (!json) return;
    T shipped = std::move(tables.*Table);
    tables.*Table = T{};
    DesignLoader::Read(*json, tables.*Table, issues);
    Tidewold::DesignValidator::Validate(tables);
    tables.*Table = std::move(shipped);
}

struct DesignFile {
    const char* Name;
    void (*Check)(DesignTables&, const char*);
};

// In the loader's order.
const DesignFile kDesignFiles[] = {
    {DesignLoader::GoodsFile, &LoadAndCheck<&DesignTables::XlsGoods>},
    {DesignLoader::QuestFile, &LoadAndCheck<&DesignTables::XlsQuest>},
    {DesignLoader::GenerateFile, &LoadAndCheck<&DesignTables::XlsGen>},
    {DesignLoader::MapFile, &LoadAndCheck<&DesignTables::XlsMap>},
    {DesignLoader::ShareFile, &LoadAndCheck<&DesignTables::XlsShare>},
    {DesignLoader::MarketFile, &LoadAndCheck<&DesignTables::XlsMarket>},
    {DesignLoader::ActiveFile, &LoadAndCheck<&DesignTables::XlsActive>},
    {DesignLoader::AssetMapFile, &LoadAndCheck<&DesignTables::AssetMap>},
    {DesignLoader::AssetAudioFile, &LoadAndCheck<&DesignTables::AssetAudio>},
    {DesignLoader::AssetShareFile, &LoadAndCheck<&DesignTables::AssetShare>},
};

} // namespace

int FuzzDesign(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzWorld& world = FuzzWorld::Begin();
    const DesignFile& file = kDesignFiles[static_cast<uint8_t>(data[0] - '0') % std::size(kDesignFiles)];
    // Over the world's copy of the shipped table, which was read at its start.
    FuzzWorld::WriteFile(world.AssetsDir() + "/design/" + file.Name, Bytes(data + 1, size - 1));
    file.Check(world.Design(), file.Name);
    return 0;
}

int FuzzLocaleList(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Begin();
    FuzzWorld::WriteFile(world.AssetsDir() + "/locale/locales.json", Bytes(data, size));
    // The service reads the list and picks the locale when it is made; it reports by log lines only.
    Engine::LocalizationService service;
    const Engine::Locale* selected = service.SelectedLocale();
    if (!service.AvailableLocales().empty() && (!selected || service.FindLocale(selected->Code) != selected))
        Fail("the selected locale is none of the listed ones");
    return 0;
}

int FuzzStringTable(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Begin();
    FuzzWorld::WriteFile(world.AssetsDir() + "/locale/Word.en.json", Bytes(data, size));
    auto op = world.Localization().LoadTableAsync("Word", "en");
    // Tables are read in the services phase of the next frame; a time step of 0 leaves the clock.
    Engine::Step(0);
    if (!op->IsDone()) Fail("a table load did not end in the next frame");
    if (op->Status() == Engine::AsyncStatus::Succeeded) {
        for (const auto& [key, text] : op->Result()->Entries()) {
            const std::string* found = op->Result()->Find(key);
            if (!found || *found != text) Fail("a table entry is not found by its key", key);
        }
    } else if (op->Error().empty()) {
        Fail("a failed table load gives no reason");
    }
    return 0;
}

} // namespace TidewoldFuzz
