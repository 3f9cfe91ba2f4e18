// Heap allocations of the frames of a headless match: one match of `crowd simulate` (seed 1 unless given, on a
// scratch profile), counted by a replaced operator new from the tenth second of play on, when the crowds have formed.
// Frames that spawn creeps or move units between crowds allocate for what they create; a steady frame (the population
// and every crowd's size unchanged) should allocate nothing. Prints one JSON line:
//   {"units_limit":500,"frames":4500,"allocs_per_frame":1.2,"frames_allocating":310,"most_in_a_frame":40,
//    "steady_frames":3900,"allocs_per_steady_frame":0.01,"steady_frames_allocating":12}
// With --sites N it also prints to standard error the N call sites of the steady frames' allocations (return
// addresses, resolve them with addr2line -Cfipe FILE ADDRESS) that allocated most often; SITE_DEPTH=k in the
// environment names the k-th caller up instead of the direct one (2).
//
//   build/bench/bench_match_allocations [--seed S] [--units-limit L] [--sites N]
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

#include "app/scratch_data_dir.h"
#include "app/simulate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "match/gameplay_controller.h"
#include "match/units_controller.h"

namespace {

bool g_counting = false;
bool g_inside = false;  // inside the counter itself: its own bookkeeping is not counted
long g_allocations = 0;
bool g_sites = false;
int g_siteDepth = 2;  // frames up from operator new: 2 is its caller
constexpr int kDepth = 6;
// Call sites of the steady frames' allocations by the return address a few frames up; the frame's own sites wait in
// g_frameSites until the frame is known to be steady.
std::unordered_map<uintptr_t, long>* g_bySite = nullptr;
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
    App::SimulateOptions options;
    options.json = true;
    int sites = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (flag == "--seed" && value >= 0)
            options.seed = static_cast<uint64_t>(value);
        else if (flag == "--units-limit" && value > 0)
            options.unitsLimit = static_cast<int>(value);
        else if (flag == "--sites" && value > 0)
            sites = static_cast<int>(value);
        else {
            std::cerr << "bench_match_allocations: unknown option or bad value '" << flag << " " << argv[i + 1]
                      << "'\n";
            return 2;
        }
    }
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    g_sites = sites > 0;
    if (const char* depth = std::getenv("SITE_DEPTH")) g_siteDepth = std::clamp(std::atoi(depth), 2, kDepth - 1);
    std::unordered_map<uintptr_t, long> bySite;
    bySite.reserve(1 << 16);
    g_bySite = &bySite;
    std::vector<uintptr_t> frameSites;
    frameSites.reserve(1 << 16);
    g_frameSites = &frameSites;

    constexpr float kSettledSeconds = 10;
    long frames = 0, framesAllocating = 0, most = 0, total = 0;
    // A steady frame spawns no unit and moves none between crowds: the population and every crowd's size are as they
    // were after the frame before.
    long steadyFrames = 0, steadyAllocating = 0, steadyTotal = 0;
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
    options.afterFrame = [&] {
        const bool wasCounting = g_counting;
        g_counting = false;
        readShape();
        // The frame just played was counted when counting was on as it began.
        if (wasCounting) {
            ++frames;
            total += g_allocations;
            framesAllocating += g_allocations > 0 ? 1 : 0;
            most = std::max(most, g_allocations);
            if (shape == lastShape) {
                g_inside = true;
                for (const uintptr_t site : frameSites) ++bySite[site];
                g_inside = false;
                ++steadyFrames;
                steadyTotal += g_allocations;
                steadyAllocating += g_allocations > 0 ? 1 : 0;
            }
        }
        lastShape.swap(shape);
        frameSites.clear();
        g_allocations = 0;
        if (!Gameplay::GameplayController::IsInstanced()) return;
        const Gameplay::GameplayController* gameplay = Gameplay::GameplayController::Instance();
        if (gameplay->State() != Gameplay::GameState::Started) return;
        g_counting = Engine::Time::timeSinceLevelLoad() - gameplay->GameStartTime() >= kSettledSeconds;
    };
    std::optional<App::ScratchDataDir> scratch;
    try {
        scratch.emplace();
    } catch (const std::exception& e) {
        std::cerr << "bench_match_allocations: " << e.what() << "\n";
        return 1;
    }
    std::ostringstream discarded;
    const int code = App::RunSimulate(options, discarded, std::cerr);
    g_counting = false;
    if (code != 0) return code;
    std::printf(
        "{\"units_limit\":%d,\"frames\":%ld,\"allocs_per_frame\":%.3f,\"frames_allocating\":%ld,"
        "\"most_in_a_frame\":%ld,\"steady_frames\":%ld,\"allocs_per_steady_frame\":%.3f,"
        "\"steady_frames_allocating\":%ld}\n",
        options.unitsLimit > 0 ? options.unitsLimit : 500, frames,
        frames ? static_cast<double>(total) / static_cast<double>(frames) : 0.0, framesAllocating, most, steadyFrames,
        steadyFrames ? static_cast<double>(steadyTotal) / static_cast<double>(steadyFrames) : 0.0, steadyAllocating);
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
    return 0;
}
