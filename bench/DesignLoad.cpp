// Loading and indexing the whole sample design, beside a plain parse of the same files: the ordered
// parse the loader reads (BM_ParseOnly) and the library's unordered parse (BM_PlainParse), which is
// the floor any load must pay. BM_LoadOverPlainParse pairs the load with the plain parse in every
// iteration; its ratio should stay within 1.5.
#include "Design/DataAsset/DesignTables.h"
#include "Design/Utility/DesignLoader.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Resources.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

const char* const kFiles[] = {"goods.json",  "quest.json",    "generate.json",  "map.json",
                              "share.json",  "market.json",   "active.json",    "assetmap.json",
                              "assetaudio.json", "assetshare.json"};

void PlainParse() {
    for (const char* f : kFiles) {
        auto text = Engine::Resources::LoadText(std::string("design/") + f);
        auto j = nlohmann::json::parse(text.value());
        benchmark::DoNotOptimize(j);
    }
}

void Load(bool index) {
    Tidewold::DesignTables tables;
    std::vector<Tidewold::DesignIssue> issues;
    bool ok = Tidewold::DesignLoader::LoadAll(tables, issues);
    if (index) tables.InitAll();
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(tables);
}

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

void BM_PlainParse(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    for (auto _ : state) PlainParse();
    Engine::Shutdown();
}

void BM_LoadAndIndex(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    for (auto _ : state) Load(true);
    Engine::Shutdown();
}

double Median(std::vector<double>& v, benchmark::State& state, const std::string& name) {
    std::sort(v.begin(), v.end());
    const double m = v.empty() ? 0 : v[v.size() / 2];
    if (!v.empty()) {
        state.counters[name + "_min"] = v.front();
        state.counters[name + "_med"] = m;
        state.counters[name + "_max"] = v.back();
    }
    return m;
}

// range(0): 0 = the loader's read into the tables, 1 = the same and the tables' indexes.
void BM_LoadOverPlainParse(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    const bool index = state.range(0) != 0;
    using Clock = std::chrono::steady_clock;
    std::vector<double> load, plain;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Load(index);
        const auto t1 = Clock::now();
        PlainParse();
        const auto t2 = Clock::now();
        load.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        plain.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double l = Median(load, state, "load_us"), p = Median(plain, state, "plain_us");
    state.counters["ratio"] = p > 0 ? l / p : 0;
    Engine::Shutdown();
}

} // namespace

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOverPlainParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
