// Cost of the engine's frame step per active object with one component whose Update is empty.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

class EmptyUpdate : public Engine::Behaviour {
protected:
    void Update() override {}
};

void BM_FrameStep(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) Engine::SceneObject::Create("item")->AddComponent<EmptyUpdate>();
    Engine::Step(1.f / 60.f);
    for (auto _ : state) Engine::Step(1.f / 60.f);
    state.counters["seconds_per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Shutdown();
}

// A frame with no objects: what the step costs by itself.
void BM_EmptyFrame(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    for (auto _ : state) Engine::Step(1.f / 60.f);
    Engine::Shutdown();
}

} // namespace

BENCHMARK(BM_FrameStep)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
