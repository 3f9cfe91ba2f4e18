// Heap allocations of the frames of a headless match: one match of `crowd simulate` (seed 1 unless given, on a
// scratch profile), counted from the tenth second of play on, when the crowds have formed. The game's own code and
// Box2D are counted apart: the game's through a replaced operator new, Box2D's through its per-step stack allocator
// (b2StackAllocator, a fixed 102400 bytes in the packaged 2.4.1), whose requests beyond the stack become heap blocks,
// and through the engine's counts of what Box2D asks of the heap at all (Physics2D::Box2dHeapCounts).
// Frames that spawn creeps or move units between crowds allocate for what they create; a steady frame (no unit
// spawned, gone or moved to another crowd) should allocate nothing. Prints one JSON line:
//   {"units_limit":1000,"frames":4857,"allocs_per_frame":1.2,"frames_allocating":310,"most_in_a_frame":40,
//    "steady_frames":3900,"allocs_per_steady_frame":0.01,"steady_frames_allocating":12,
//    "box2d_stack_bytes":102400,"box2d_peak_bytes":198736,"box2d_peak_world_bytes":60536,
//    "box2d_peak_island_bytes":138384,"box2d_steps_over_stack":0.55,"box2d_stack_blocks_per_steady_frame":2.1,
//    "box2d_requests_per_steady_frame":2.1,"box2d_heap_per_steady_frame":2.1}
// A step's stack holds the world's arrays, sized by every body and contact of the world (40 bytes a body, 8 a contact),
// and then one island's contact constraints at a time (248 bytes a touching contact of the island): "world" is the
// first part at its largest, "island" the largest island's part, "peak" the most a step held at once; a step over the
// stack asks the heap for each array that no longer fits.
// With --sites N it also prints to standard error the N call stacks of the steady frames' game allocations that
// allocated most often: a count, then return addresses from operator new's caller outwards (resolve them with
// addr2line -Cfipe FILE ADDRESS).
//
//   build/bench/bench_match_allocations [--seed S] [--units-limit L] [--sites N]
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <box2d/b2_stack_allocator.h>

#include "app/scratch_data_dir.h"
#include "app/simulate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "match/gameplay_controller.h"
#include "match/unit.h"
#include "match/units_controller.h"

namespace {

bool g_counting = false;
bool g_inside = false;  // inside the counter itself: its own bookkeeping is not counted
long g_allocations = 0;
bool g_sites = false;
constexpr int kSkipped = 2;  // the counter and operator new
constexpr int kDepth = 10;   // callers kept per allocation
using Stack = std::array<uintptr_t, kDepth>;
// Call stacks of the steady frames' allocations; the frame's own wait in g_frameStacks until the frame is known to be
// steady.
std::map<Stack, long>* g_byStack = nullptr;
std::vector<Stack>* g_frameStacks = nullptr;

void Count() {
    if (!g_counting || g_inside) return;
    ++g_allocations;
    if (!g_sites) return;
    g_inside = true;
    void* frames[kDepth + kSkipped];
    const int n = backtrace(frames, kDepth + kSkipped);
    Stack stack{};
    for (int i = kSkipped; i < n; ++i)
        stack[static_cast<size_t>(i - kSkipped)] = reinterpret_cast<uintptr_t>(frames[i]);
    g_frameStacks->push_back(stack);
    g_inside = false;
}

// Box2D's per-step stack. The packaged library calls its stack allocator through the dynamic linker, so the
// definitions below stand in for it, watch each request and hand it on to the library's own. A request goes to the
// heap when the bytes already on the stack and its own exceed the stack, as b2StackAllocator decides.
struct StackWatch {
    using AllocateFn = void* (*)(b2StackAllocator*, int32);
    using FreeFn = void (*)(b2StackAllocator*, void*);
    AllocateFn allocate = nullptr;
    FreeFn free = nullptr;
    std::array<std::pair<int32, bool>, b2_maxStackEntries> entries{};  // size, on the stack
    int depth = 0;
    long onStack = 0, held = 0;
    long stepPeak = 0, stepWorld = 0;              // this step's most held, and its world arrays
    long peak = 0, peakWorld = 0, peakIsland = 0;  // over the counted frames
    long steps = 0, stepsOver = 0, heapBlocks = 0;
};
StackWatch g_stack;
// The requests of a step before its first island's constraints: the island's bodies, contacts, joints, velocities
// and positions, and the search stack of bodies (b2World::Solve in 2.4.1).
constexpr int kWorldArrays = 6;

void EndStackStep() {
    if (!g_counting) return;
    ++g_stack.steps;
    g_stack.stepsOver += g_stack.stepPeak > b2_stackSize ? 1 : 0;
    g_stack.peak = std::max(g_stack.peak, g_stack.stepPeak);
    g_stack.peakWorld = std::max(g_stack.peakWorld, g_stack.stepWorld);
    g_stack.peakIsland = std::max(g_stack.peakIsland, g_stack.stepPeak - g_stack.stepWorld);
}

}  // namespace

void* b2StackAllocator::Allocate(int32 size) {
    StackWatch& w = g_stack;
    if (!w.allocate) {
        w.allocate = reinterpret_cast<StackWatch::AllocateFn>(dlsym(RTLD_NEXT, "_ZN16b2StackAllocator8AllocateEi"));
        w.free = reinterpret_cast<StackWatch::FreeFn>(dlsym(RTLD_NEXT, "_ZN16b2StackAllocator4FreeEPv"));
        if (!w.allocate || !w.free) {
            std::fprintf(stderr, "bench_match_allocations: Box2D's stack allocator was not found\n");
            std::abort();
        }
    }
    if (w.depth == 0) w.stepPeak = w.stepWorld = 0;
    const bool fits = w.onStack + size <= b2_stackSize;
    if (w.depth < b2_maxStackEntries) w.entries[static_cast<size_t>(w.depth)] = {size, fits};
    ++w.depth;
    w.held += size;
    if (fits)
        w.onStack += size;
    else if (g_counting)
        ++w.heapBlocks;
    w.stepPeak = std::max(w.stepPeak, w.held);
    if (w.depth == kWorldArrays) w.stepWorld = w.held;
    return w.allocate(this, size);
}

void b2StackAllocator::Free(void* p) {
    StackWatch& w = g_stack;
    --w.depth;
    if (w.depth < b2_maxStackEntries) {
        const auto [size, fits] = w.entries[static_cast<size_t>(w.depth)];
        w.held -= size;
        if (fits) w.onStack -= size;
    }
    if (w.depth == 0) EndStackStep();
    w.free(this, p);
}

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
    std::map<Stack, long> byStack;
    g_byStack = &byStack;
    std::vector<Stack> frameStacks;
    frameStacks.reserve(1 << 16);
    g_frameStacks = &frameStacks;

    constexpr float kSettledSeconds = 10;
    long frames = 0, framesAllocating = 0, most = 0, total = 0;
    // A steady frame spawns no unit and moves none between crowds: every unit is where it was after the frame before,
    // in the same crowd (or none). Units and crowds are told by their addresses, compared with the frame before only.
    long steadyFrames = 0, steadyAllocating = 0, steadyTotal = 0;
    long steadyStackBlocks = 0, stackBlocksBefore = 0;  // Box2D's stack requests that went to the heap
    long steadyBox2dRequests = 0, steadyBox2dHeap = 0;
    Engine::Physics2D::HeapCounts box2dBefore = Engine::Physics2D::Box2dHeapCounts();
    std::vector<const void*> shape, lastShape;
    shape.reserve(1 << 14);
    lastShape.reserve(1 << 14);
    const auto readShape = [&shape] {
        shape.clear();
        if (!Gameplay::Units::UnitsController::IsInstanced()) return;
        for (const Gameplay::Units::Unit* unit : Gameplay::Units::UnitsController::Instance()->Units()) {
            shape.push_back(unit);
            shape.push_back(unit ? unit->Crowd() : nullptr);
        }
    };
    options.afterFrame = [&] {
        const bool wasCounting = g_counting;
        g_counting = false;
        readShape();
        // The frame just played was counted when counting was on as it began.
        const Engine::Physics2D::HeapCounts box2dNow = Engine::Physics2D::Box2dHeapCounts();
        if (wasCounting) {
            ++frames;
            total += g_allocations;
            framesAllocating += g_allocations > 0 ? 1 : 0;
            most = std::max(most, g_allocations);
            // The frame that ends the match (it opens the finish screen) is not a steady one.
            const bool stillPlaying = Gameplay::GameplayController::IsInstanced() &&
                                      Gameplay::GameplayController::Instance()->State() == Gameplay::GameState::Started;
            if (stillPlaying && shape == lastShape) {
                g_inside = true;
                for (const Stack& stack : frameStacks) ++byStack[stack];
                g_inside = false;
                ++steadyFrames;
                steadyTotal += g_allocations;
                steadyStackBlocks += g_stack.heapBlocks - stackBlocksBefore;
                steadyBox2dRequests += static_cast<long>(box2dNow.requests - box2dBefore.requests);
                steadyBox2dHeap += static_cast<long>(box2dNow.fromHeap - box2dBefore.fromHeap);
                steadyAllocating += g_allocations > 0 ? 1 : 0;
            }
        }
        lastShape.swap(shape);
        frameStacks.clear();
        g_allocations = 0;
        stackBlocksBefore = g_stack.heapBlocks;
        box2dBefore = box2dNow;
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
    const auto perSteady = [steadyFrames](long count) {
        return steadyFrames ? static_cast<double>(count) / static_cast<double>(steadyFrames) : 0.0;
    };
    std::printf(
        "{\"units_limit\":%d,\"frames\":%ld,\"allocs_per_frame\":%.3f,\"frames_allocating\":%ld,"
        "\"most_in_a_frame\":%ld,\"steady_frames\":%ld,\"allocs_per_steady_frame\":%.3f,"
        "\"steady_frames_allocating\":%ld,\"box2d_stack_bytes\":%d,\"box2d_peak_bytes\":%ld,"
        "\"box2d_peak_world_bytes\":%ld,\"box2d_peak_island_bytes\":%ld,\"box2d_steps_over_stack\":%.3f,"
        "\"box2d_stack_blocks_per_steady_frame\":%.3f,\"box2d_requests_per_steady_frame\":%.3f,"
        "\"box2d_heap_per_steady_frame\":%.3f}\n",
        options.unitsLimit > 0 ? options.unitsLimit : 500, frames,
        frames ? static_cast<double>(total) / static_cast<double>(frames) : 0.0, framesAllocating, most, steadyFrames,
        perSteady(steadyTotal), steadyAllocating, b2_stackSize, g_stack.peak, g_stack.peakWorld, g_stack.peakIsland,
        g_stack.steps ? static_cast<double>(g_stack.stepsOver) / static_cast<double>(g_stack.steps) : 0.0,
        perSteady(steadyStackBlocks), perSteady(steadyBox2dRequests), perSteady(steadyBox2dHeap));
    if (g_sites) {
        std::vector<std::pair<Stack, long>> sorted(byStack.begin(), byStack.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (int i = 0; i < sites && i < static_cast<int>(sorted.size()); ++i) {
            const auto& [stack, count] = sorted[static_cast<size_t>(i)];
            std::fprintf(stderr, "%10ld", count);
            for (const uintptr_t address : stack) {
                if (!address) break;
                Dl_info where{};
                const bool known = dladdr(reinterpret_cast<void*>(address), &where) != 0 && where.dli_fname;
                const uintptr_t base = known ? reinterpret_cast<uintptr_t>(where.dli_fbase) : 0;
                std::fprintf(stderr, "  %s 0x%lx", known ? where.dli_fname : "?",
                             static_cast<unsigned long>(address - base));
            }
            std::fprintf(stderr, "\n");
        }
    }
    return 0;
}
