// Loading and indexing the whole sample design, beside a plain parse of the same files.
#include "Design/DataAsset/DesignTables.h"
#include "Design/Utility/DesignLoader.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Resources.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kFiles[] = {"goods.json",  "quest.json",    "generate.json",  "map.json",
                              "share.json",  "market.json",   "active.json",    "assetmap.json",
                              "assetaudio.json", "assetshare.json"};

void BM_ParseOnly(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    for (auto _ : state) {
        for (const char* f : kFiles) {
            auto j = Engine::Resources::LoadJson(std::string("design/") + f);
            benchmark::DoNotOptimize(j);
        }
    }
    Engine::Shutdown();
}

void BM_LoadAndIndex(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    for (auto _ : state) {
        Tidewold::DesignTables tables;
        std::vector<Tidewold::DesignIssue> issues;
        bool ok = Tidewold::DesignLoader::LoadAll(tables, issues);
        tables.InitAll();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(tables);
    }
    Engine::Shutdown();
}

} // namespace

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndIndex)->Unit(benchmark::kMillisecond);
