#include "engine/core/routine_frame_pool.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <vector>

namespace Engine::RoutineFramePool {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // up to 64 × 64 = 4 KiB

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// A class that runs dry gets a batch of frames in one block: as many as it has made so far, at least kFirstBatch,
// so that routines running side by side (a think routine per bot) stop asking the heap after their first batch, and a
// class that keeps growing (a routine per unit) asks it a few times per doubling only.
constexpr std::size_t kFirstBatch = 16;

/// The free frames of each size class, and how many each class has made (its free list has room for all of them, so
/// that a frame coming back never grows it).
struct Pool {
    std::array<std::vector<void*>, kClasses> free;
    std::array<std::size_t, kClasses> made{};
};

/// Never destroyed: routines held by objects of static storage may end after this thread's locals are gone, and their
/// frames still come back here.
Pool& ThisThread() {
    thread_local Pool* pool = new Pool;
    return *pool;
}

/// The size class of a frame of `size` bytes, or kClasses when it is too large to pool.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

}  // namespace

void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    Pool& pool = ThisThread();
    std::vector<void*>& list = pool.free[c];
    if (list.empty()) {
        const std::size_t bytes = (c + 1) * kGranule;
        const std::size_t batch = std::max(kFirstBatch, pool.made[c]);
        list.reserve(pool.made[c] + batch);
        auto* block = static_cast<std::byte*>(::operator new(batch* bytes));
        for (std::size_t i = batch; i-- > 1;) list.push_back(block + i * bytes);
        pool.made[c] += batch;
        return block;
    }
    void* frame = list.back();
    list.pop_back();
    return frame;
}

void Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    ThisThread().free[c].push_back(frame);  // within the room reserved when the frame was made
}

std::size_t HeldFrames() {
    if (!kPooled) return 0;
    std::size_t held = 0;
    for (const auto& list : ThisThread().free) held += list.size();
    return held;
}

}  // namespace Engine::RoutineFramePool
