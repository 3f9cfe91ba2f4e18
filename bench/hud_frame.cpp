// What the match interface costs in a steady frame of a real match (seed 4, the local crowd on the autopilot, four
// seconds in): heap allocations and CPU time of whole headless frames with the interface, and of the same frames with
// the interface switched off (the game's canvas and the match screen deactivated), so that the difference is the
// interface's own. Headless frames do not paint, so each frame here also paints the canvas's batch as a window would.
// The match itself still allocates (its physics and controllers); that part is measured elsewhere.
//
//   bench_hud_frame
#include <benchmark/benchmark.h>

#include <optional>

#include "app/match_session.h"
#include "app/scratch_data_dir.h"
#include "app/start_up.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/overlay.h"
#include "scenes/loading_scene.h"
#include "ui/gameplay_screen.h"
#include "ui/main_menu_screen.h"
#include "ui/screen_controller.h"
#include "ui/ui_canvas.h"
#include "ui_allocation_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// A steady stretch of the match: before half time (45 s in), after the crowds have formed.
constexpr int kFramesMeasured = 600;

App::MatchSession* session = nullptr;  // starts the match as soon as it is ready

void Frame() {
    Engine::Runtime::Frame(kFrame);
    if (session) session->AfterFrame();
    Engine::Overlay::RunPainters();
    Engine::Overlay::MarkDrawn();
}

/// The match screen four seconds into a seeded match, or nullptr when the match did not come up.
UI::Screens::GameplayScreen* StartMatch() {
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
    using UI::ScreenController;
    for (int i = 0; i < 1200 && !ScreenController::CurrentOfType<UI::Screens::GameplayScreen>(); ++i) Frame();
    for (int i = 0; i < 240; ++i) Frame();
    return ScreenController::CurrentOfType<UI::Screens::GameplayScreen>();
}

void Run(benchmark::State& state, bool withInterface) {
    std::optional<App::ScratchDataDir> scratch;
    scratch.emplace();
    std::optional<App::MatchSession> watch;
    UI::Screens::GameplayScreen* screen = nullptr;
    if (App::StartGame({.seed = 4,
                        .claim = App::StartOptions::Claim::None,
                        .autoContinueAfterRealSeconds = App::kUnwatchedContinueSeconds})
            .empty()) {
        watch.emplace(App::MatchSession::Options{.autoStart = true, .autopilot = true});
        session = &*watch;
        screen = StartMatch();
    }
    if (!screen) {
        state.SkipWithError("the match did not start");
        session = nullptr;
        return;
    }
    if (!withInterface) {
        screen->gameObject().SetActive(false);
        UI::UICanvas::Instance()->gameObject().SetActive(false);
    }
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        const AllocationCounter::Scope counting;
        Frame();
        allocations += AllocationCounter::allocations;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    session = nullptr;
    watch.reset();
    Engine::Runtime::Reset();
}

void BM_MatchFrameWithInterface(benchmark::State& state) { Run(state, true); }
void BM_MatchFrameWithoutInterface(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_MatchFrameWithInterface)->Iterations(kFramesMeasured)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameWithoutInterface)->Iterations(kFramesMeasured)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
