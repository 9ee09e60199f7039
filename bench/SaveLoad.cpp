// Loading a large save tree: the bounded reader against the library's own parse of the same text,
// each followed by the same read into the records.
#include "Engine/Core/JsonReader.h"
#include "Engine/Core/Log.h"
#include "Scripts/Data/Extend/ExtJObject.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/SaveJson.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Tidewold::OwnMapMajor;
using Tidewold::SaveJson;
using Json = nlohmann::ordered_json;

// A board of `items` items whose save objects carry nested parts, and `airships` waiting airships.
std::string BigSave(int items, int airships) {
    OwnMapMajor tree;
    tree.Timestamp = 1700000000;
    tree.Profile.Coin = 1234;
    for (int i = 0; i < items; ++i) {
        Json item = Json::object();
        item["Id"] = "PROD_X" + std::to_string(i % 40);
        item["Status"] = i % 3;
        item["Timer"] = 1700000000 + i;
        item["Worker"] = {{"Id", i}, {"End", 1700003600 + i}, {"Cost", {{"Coin", 5}, {"Gem", 1}}}};
        item["Store"] = Json::array({{{"Id", "PROD_A1"}, {"Count", 2}}, {{"Id", "PROD_B2"}, {"Count", 1}}});
        tree.Island.MapGoods.Put(std::to_string(i % 60) + "," + std::to_string(i / 60), std::move(item));
        tree.Island.MapFogs.Put("Fog" + std::to_string(i % 120), 2);
    }
    for (int i = 0; i < airships; ++i) {
        Tidewold::MMIsland::DAirship ship;
        ship.Goods.Put("PROD_X" + std::to_string(i % 7), 1 + i % 3);
        ship.Position = Engine::Vector2(static_cast<float>(i), 250.f);
        tree.Island.Airships.push_back(std::move(ship));
    }
    return Tidewold::ExtJObject::Stringify(SaveJson::Write(tree));
}

template <class Parse> void Load(benchmark::State& state, Parse parse) {
    Engine::Log::SetQuiet(true);
    const std::string text = BigSave(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        OwnMapMajor tree;
        SaveJson::Read(parse(text), tree);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LoadWithLibraryParse(benchmark::State& state) {
    Load(state, [](const std::string& text) { return Json::parse(text); });
}

void BM_LoadWithBoundedReader(benchmark::State& state) {
    Load(state, [](const std::string& text) { return Engine::JsonReader::Parse(text); });
}

} // namespace

// {board items, airships}: a full board, then one with a hundred thousand airships waiting.
BENCHMARK(BM_LoadWithLibraryParse)->Args({2000, 50})->Args({2000, 100000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWithBoundedReader)->Args({2000, 50})->Args({2000, 100000})->Unit(benchmark::kMillisecond);
