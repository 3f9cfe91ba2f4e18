// Heap allocations of the windowed game's frames: a seeded match (seed 4 unless given, the local crowd on the
// autopilot, a scratch profile) played in a hidden window with everything a window adds to a headless frame (the
// window's events and pointer routing, the 3D picture, the interface painted into the overlay, the stick and the
// storage notices, the buffer swap). Counted by a replaced operator new from the tenth second of play on, when the
// crowds have formed. A steady frame (the population and every crowd's size unchanged) of the window's own work
// should allocate nothing; the match's simulation is counted apart (its physics is measured elsewhere). Prints one
// JSON line:
//   {"size":"540x960","frames":1200,"steady_frames":1100,"allocs_per_steady_frame":0.00,
//    "window_allocs_per_steady_frame":0.00,"window_steady_frames_allocating":0,"match_allocs_per_steady_frame":4.1}
// "window" is the input pump, the render and overlay pass, the between-frames overlays and the swap; "match" the rest
// of the frame (physics, the components' hooks, the interface's own updates).
// With --screen NAME (a name `crowd screenshot --screen` takes: main-menu, skins, half-time, finish, ...) it counts
// the frames of that screen instead, brought up as the screenshot brings it up; every one of them is steady.
// With --sites N it also prints to standard error the N call sites of the steady frames' allocations (return
// addresses, resolve them with addr2line -Cfipe FILE ADDRESS); SITE_DEPTH=k names the k-th caller up (2).
// Needs a display: run under Xvfb with LIBGL_ALWAYS_SOFTWARE=1.
//
//   build/bench/bench_windowed_frame_allocations [--seed S] [--size WxH] [--frames F] [--sites N] [--screen NAME]
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/match_session.h"
#include "app/scratch_data_dir.h"
#include "app/screen_shots.h"
#include "app/start_up.h"
#include "app/stick_overlay.h"
#include "app/storage_notice_overlay.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/ui/pointer_dispatch.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "match/gameplay_controller.h"
#include "match/units_controller.h"
#include "scenes/loading_scene.h"

namespace {

bool g_counting = false;
bool g_inside = false;  // inside the counter itself: its own bookkeeping is not counted
long g_allocations = 0;
bool g_sites = false;
int g_siteDepth = 2;  // frames up from operator new: 2 is its caller
constexpr int kDepth = 6;
std::vector<uintptr_t>* g_frameSites = nullptr;

void Count() {
    if (!g_counting || g_inside) return;
    ++g_allocations;
    if (!g_sites) return;
    g_inside = true;
    void* frames[kDepth];
    const int n = backtrace(frames, kDepth);
    if (n > 2) g_frameSites->push_back(reinterpret_cast<uintptr_t>(frames[g_siteDepth < n ? g_siteDepth : n - 1]));
    g_inside = false;
}

/// Counts what `work` allocates into `window` instead of the frame's running count.
template <typename F>
void CountApart(long& window, F&& work) {
    const long before = g_allocations;
    work();
    window += g_allocations - before;
}

constexpr float kFrame = 1.0f / 60;
constexpr float kSettledSeconds = 10;
// Frames a screen is given to settle (its opening animation, a first glyph drawn) before counting.
constexpr int kScreenSettleFrames = 120;
// Wall-clock seconds the run may take; past them something is stuck (or the frames asked for are more than a match
// holds).
constexpr double kWatchdogSeconds = 600;

}  // namespace

void* operator new(std::size_t size) {
    Count();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    uint64_t seed = 4;
    int width = 540, height = 960, sites = 0;
    long measuredFrames = 1200;
    std::optional<App::ScreenShotScript> script;
    std::string screen;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const std::string value = i + 1 < argc ? argv[++i] : "";
        bool good = !value.empty();
        if (flag == "--screen") {
            script.emplace(screen = value);
            if (!script->Problem().empty()) {
                std::cerr << "bench_windowed_frame_allocations: " << script->Problem() << "\n";
                return 2;
            }
        } else if (flag == "--seed")
            seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (flag == "--size")
            good = std::sscanf(value.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
        else if (flag == "--frames")
            good = (measuredFrames = std::atol(value.c_str())) > 0;
        else if (flag == "--sites")
            good = (sites = std::atoi(value.c_str())) > 0;
        else
            good = false;
        if (!good) {
            std::cerr << "bench_windowed_frame_allocations: unknown option or bad value '" << flag << " " << value
                      << "'\n";
            return 2;
        }
    }
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    g_sites = sites > 0;
    if (const char* depth = std::getenv("SITE_DEPTH")) g_siteDepth = std::clamp(std::atoi(depth), 2, kDepth - 1);
    std::unordered_map<uintptr_t, long> bySite;
    bySite.reserve(1 << 16);
    std::vector<uintptr_t> frameSites;
    frameSites.reserve(1 << 16);
    g_frameSites = &frameSites;

    std::optional<App::ScratchDataDir> scratch;
    try {
        scratch.emplace();
    } catch (const std::exception& e) {
        std::cerr << "bench_windowed_frame_allocations: " << e.what() << "\n";
        return 1;
    }
    Engine::WindowSettings settings;
    settings.title = "crowd windowed allocations";
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.resizable = false;
    settings.vsync = false;
    if (!Engine::Window::Open(settings, true)) {
        std::cerr << "bench_windowed_frame_allocations: needs a display (Xvfb with DISPLAY set): "
                  << Engine::Window::LastError() << "\n";
        return 1;
    }
    if (const std::string problem =
            App::StartGame({.seed = seed,
                            .claim = App::StartOptions::Claim::None,
                            .windowed = true,
                            .adCardsCloseThemselves = true,  // the autopilot's match: nobody watches
                            .autoContinueAfterRealSeconds = App::kUnwatchedContinueSeconds});
        !problem.empty()) {
        std::cerr << "bench_windowed_frame_allocations: " << problem << "\n";
        return 1;
    }
    long window = 0;  // the window's share of the running frame
    // The window's phases as `crowd play` installs them, each counted apart from the match.
    Engine::Runtime::SetInputPump([&window] {
        CountApart(window, [] {
            Engine::Window::PumpEvents();
            Engine::Input::BeginFrame();
            Engine::UI::DispatchPointerEvents(Engine::Input::pointerEvents());
        });
    });
    Engine::Runtime::SetRenderer([&window] { CountApart(window, [] { Engine::Graphics::RenderFrame(); }); });
    App::MatchSession session({.autoStart = !script, .autopilot = true});
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);

    std::vector<int> shape, lastShape;
    shape.reserve(64);
    lastShape.reserve(64);
    const auto readShape = [&shape] {
        shape.clear();
        if (Gameplay::Units::UnitsController::IsInstanced())
            shape.push_back(static_cast<int>(Gameplay::Units::UnitsController::Instance()->Units().size()));
        if (Gameplay::CrowdController::IsInstanced())
            for (const Gameplay::Crowd* crowd : Gameplay::CrowdController::Instance()->Crowds())
                shape.push_back(crowd ? crowd->Count() : -1);
    };
    App::ScreenShotScript::State screenState = App::ScreenShotScript::State::Running;
    int screenFrames = 0;
    long frames = 0, steadyFrames = 0, steadyTotal = 0, steadyWindow = 0, windowAllocating = 0;
    // Whether the next frame is counted, and its counts from zero: set before the first frame and after each one.
    const auto beginCount = [&] {
        const Gameplay::GameplayController* gameplay =
            Gameplay::GameplayController::IsInstanced() ? Gameplay::GameplayController::Instance() : nullptr;
        if (script)
            g_counting = screenFrames >= kScreenSettleFrames;
        else
            g_counting = gameplay && gameplay->State() == Gameplay::GameState::Started &&
                         Engine::Time::timeSinceLevelLoad() - gameplay->GameStartTime() >= kSettledSeconds;
        g_allocations = 0;
        window = 0;
        frameSites.clear();
    };
    beginCount();
    const auto countFrame = [&](float) {
        CountApart(window, [] {
            App::QueueStickOverlay();
            App::QueueStorageNotices(kFrame);
            Engine::Window::Present();
        });
        const bool counted = g_counting;
        g_counting = false;
        session.AfterFrame();
        if (script && screenState == App::ScreenShotScript::State::Running) screenState = script->Step(session);
        if (screenState == App::ScreenShotScript::State::Ready) ++screenFrames;
        readShape();
        if (counted) {
            ++frames;
            if (script || shape == lastShape) {
                ++steadyFrames;
                steadyTotal += g_allocations;
                steadyWindow += window;
                windowAllocating += window > 0 ? 1 : 0;
                for (const uintptr_t site : frameSites) ++bySite[site];
            }
        }
        lastShape.swap(shape);
        beginCount();
    };
    const Engine::FrameLoopStop stop = Engine::RunFrames(
        {.frameSeconds = kFrame,
         .until = [&] { return frames >= measuredFrames || screenState == App::ScreenShotScript::State::Failed; },
         .watchdogSeconds = kWatchdogSeconds,
         .afterFrame = countFrame});
    g_counting = false;
    std::ostringstream failure;
    if (screenState == App::ScreenShotScript::State::Failed)
        failure << script->Problem();
    else if (stop == Engine::FrameLoopStop::Watchdog)
        failure << frames << " of " << measuredFrames << " frames counted within " << kWatchdogSeconds
                << " s of wall time; the run is stopped";
    else if (stop == Engine::FrameLoopStop::Quit)
        failure << "the game quit after " << frames << " of " << measuredFrames << " frames counted";
    if (!failure.str().empty()) {
        std::cerr << "bench_windowed_frame_allocations: " << failure.str() << "\n";
        Engine::Runtime::Reset();
        Engine::Window::Close();
        return 1;
    }
    const auto perSteady = [steadyFrames](long n) {
        return steadyFrames ? static_cast<double>(n) / static_cast<double>(steadyFrames) : 0.0;
    };
    std::printf(
        "{\"size\":\"%dx%d\",\"screen\":\"%s\",\"frames\":%ld,\"steady_frames\":%ld,\"allocs_per_steady_frame\":%.3f,"
        "\"window_allocs_per_steady_frame\":%.3f,\"window_steady_frames_allocating\":%ld,"
        "\"match_allocs_per_steady_frame\":%.3f}\n",
        width, height, script ? screen.c_str() : "match", frames, steadyFrames, perSteady(steadyTotal),
        perSteady(steadyWindow), windowAllocating, perSteady(steadyTotal - steadyWindow));
    if (g_sites) {
        std::vector<std::pair<uintptr_t, long>> sorted(bySite.begin(), bySite.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (int i = 0; i < sites && i < static_cast<int>(sorted.size()); ++i) {
            const auto [address, count] = sorted[static_cast<size_t>(i)];
            Dl_info where{};
            const bool known = dladdr(reinterpret_cast<void*>(address), &where) != 0 && where.dli_fname;
            const uintptr_t base = known ? reinterpret_cast<uintptr_t>(where.dli_fbase) : 0;
            std::fprintf(stderr, "%10ld  %s 0x%lx\n", count, known ? where.dli_fname : "?",
                         static_cast<unsigned long>(address - base));
        }
    }
    Engine::Runtime::Reset();
    Engine::Window::Close();
    return 0;
}
