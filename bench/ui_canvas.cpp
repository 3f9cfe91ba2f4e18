// What a UI canvas costs on the CPU per frame: layout, pointer routing, ticking and painting its batch, for an empty
// canvas (the baseline) and for a busy interface whose texts change every frame (ui_busy_canvas.h). The counters say
// how many triangles the frame draws and how many heap allocations it makes (ui_allocation_counter.h; 0 is the
// goal). The batch is one draw call by construction; the render smoke test checks that on a GPU.
//
//   bench_ui_canvas [--benchmark_filter=Busy]
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/overlay.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "ui_allocation_counter.h"
#include "ui_busy_canvas.h"

namespace {

/// One canvas frame as the window runs it, at 540 x 960 (half the reference).
void CanvasFrame(Engine::UI::Canvas& canvas) {
    canvas.Update();
    Engine::Overlay::RunPainters();
    Engine::Overlay::MarkDrawn();
}

void Run(benchmark::State& state, bool busy) {
    Engine::Runtime::Reset();
    Engine::Screen::SetSize(540, 960);
    auto* canvas = Engine::GameObject::Create("UI")->AddComponent<Engine::UI::Canvas>();
    std::optional<UiTest::BusyCanvas> content;
    if (busy) content.emplace(*canvas);
    int second = 90;
    for (int warm = 0; warm < 30; ++warm) {
        if (content) content->ShowClock(second - warm);
        CanvasFrame(*canvas);
    }
    long frames = 0;
    AllocationCounter::allocations = 0;
    for (auto _ : state) {
        if (content) content->ShowClock(second);
        second = second > 0 ? second - 1 : 90;
        AllocationCounter::counting = true;
        CanvasFrame(*canvas);
        AllocationCounter::counting = false;
        ++frames;
    }
    state.counters["triangles"] = static_cast<double>(canvas->batch().triangleCount());
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(AllocationCounter::allocations) / static_cast<double>(frames) : 0;
    Engine::Runtime::Reset();
    Engine::Screen::ResetToHeadless();
}

void BM_EmptyCanvasFrame(benchmark::State& state) { Run(state, false); }
void BM_BusyCanvasFrame(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_EmptyCanvasFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyCanvasFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
