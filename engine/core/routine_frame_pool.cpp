#include "engine/core/routine_frame_pool.h"

#include <array>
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

/// The free frames of each size class.
struct Pool {
    std::array<std::vector<void*>, kClasses> free;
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
    std::vector<void*>& list = ThisThread().free[c];
    if (list.empty()) return ::operator new((c + 1) * kGranule);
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
    std::vector<void*>& list = ThisThread().free[c];
    try {
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);  // no room to keep it: back to the heap
    }
}

std::size_t HeldFrames() {
    if (!kPooled) return 0;
    std::size_t held = 0;
    for (const auto& list : ThisThread().free) held += list.size();
    return held;
}

}  // namespace Engine::RoutineFramePool
