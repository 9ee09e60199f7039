// A frame with 5,000 running tweens, beside a frame that writes the same positions by hand: the ratio
// of the two is what the tween service costs over the writes themselves.
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Both benchmarks start the engine, create as many objects as the benchmark argument says, step
// one frame untimed, then time frames of a sixtieth of a second and shut the engine down. One
// leaves the movement to tweens, the other sets each position from a frame hook in the Animate
// phase.
std::vector<Engine::Transform*> MakeObjects(int n) {
    std::vector<Engine::Transform*> out;
    for (int i = 0; i < n; ++i) out.push_back(Engine::SceneObject::Create("item")->GetTransform());
    return out;
}

void BM_TweenFrame(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    auto objects = MakeObjects(static_cast<int>(state.range(0)));
    // Durations rise by 0.1 ms per object, from 0.5 s to 0.9999 s for 5,000, so the tweens do not
    // all turn round in the same frame.
    for (size_t i = 0; i < objects.size(); ++i)
        Engine::Tweens::LocalMove(objects[i], {1, 2, 0}, 0.5f + 0.0001f * static_cast<float>(i))
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetId(static_cast<int>(i % 100));
    Engine::Step(1.f / 60.f);
    for (auto _ : state) Engine::Step(1.f / 60.f);
    state.counters["tweens"] = static_cast<double>(Engine::Tweens::ActiveCount());
    Engine::Shutdown();
}

void BM_HandWrittenFrame(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    auto objects = MakeObjects(static_cast<int>(state.range(0)));
    float t = 0;
    Engine::AddFrameHook(Engine::FramePhase::Animate, [&] {
        t += Engine::Loop::Get().DeltaTime();
        for (size_t i = 0; i < objects.size(); ++i) {
            // Only the fraction of the passes done is kept, then eased: at t = 0.75 the first
            // object has p = 1.5, cut to 0.5, so k = 0.75 and it stands at (0.75, 1.5, 0).
            float p = t / (0.5f + 0.0001f * static_cast<float>(i));
            p -= static_cast<float>(static_cast<int>(p));
            float k = p * (2 - p);
            objects[i]->SetLocalPosition({k, 2 * k, 0});
        }
    });
    Engine::Step(1.f / 60.f);
    for (auto _ : state) Engine::Step(1.f / 60.f);
    Engine::Shutdown();
}

} // namespace

BENCHMARK(BM_TweenFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandWrittenFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);
