// The engine's cost per frame: 1000 components with per-frame and per-physics-step hooks, and 1000 routines waiting
// on the physics step. Frames are 1/60 s with the default 0.02 s physics step (5 steps every 6 frames).
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/platform/engine_context.h"

namespace {

class Ticker : public Engine::Component {
public:
    float value = 0;
    void Update() override { value += 1; }
    // Halving on the physics steps keeps value bounded, however many frames the benchmark runs.
    void FixedUpdate() override { value *= 0.5f; }
};

// Has no hooks of its own; it only hosts the routines, so they make up the measured work.
class Stepper : public Engine::Component {};

// Holds the counter by reference across every wait, so the counter must outlive the routine's last
// resume.
Engine::Routine WaitSteps(int& counter) {
    while (true) {
        co_await Engine::Wait::PhysicsStep();
        ++counter;
    }
}

void BM_FrameWithHooks(benchmark::State& state) {
    Engine::EngineContext::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Engine::GameObject::Create("ticker")->AddComponent<Ticker>();
    // An untimed frame first, to keep work done only in the first frame out of the figures.
    Engine::Runtime::Frame(1.0f / 60);
    for (auto _ : state) Engine::Runtime::Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::EngineContext::Reset();
}
BENCHMARK(BM_FrameWithHooks)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPhysicsStepRoutines(benchmark::State& state) {
    Engine::EngineContext::Reset();
    const int count = static_cast<int>(state.range(0));
    int counter = 0;
    auto* host = Engine::GameObject::Create("host")->AddComponent<Stepper>();
    for (int i = 0; i < count; ++i) host->StartCoroutine(WaitSteps(counter));
    Engine::Runtime::Frame(1.0f / 60);
    for (auto _ : state) Engine::Runtime::Frame(1.0f / 60);
    benchmark::DoNotOptimize(counter);
    // An item is one routine over one frame, not one resume: six frames with five physics steps
    // count six items per routine.
    state.SetItemsProcessed(state.iterations() * count);
    // Resets while counter, which the routines refer to, is still in scope.
    Engine::EngineContext::Reset();
}
BENCHMARK(BM_FrameWithPhysicsStepRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
