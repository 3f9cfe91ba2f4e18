#pragma once
// Counts heap allocations made on the calling thread while counting is on. Include it in exactly one file of a
// program: it replaces the program's operator new, or, under AddressSanitizer (which owns operator new), installs
// the sanitizer's allocation hook, which also sees malloc. Other files of the same program that count define
// ALLOCATION_COUNTER_HOOKED_ELSEWHERE before including it and get the counter alone.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace AllocationCounter {
inline thread_local bool counting = false;
inline thread_local long allocations = 0;

/// Counts the allocations of what runs while it lives.
struct Scope {
    Scope() {
        allocations = 0;
        counting = true;
    }
    ~Scope() { counting = false; }
};
}  // namespace AllocationCounter

#if defined(ALLOCATION_COUNTER_HOOKED_ELSEWHERE)
// The hook is installed by another file of the program.
#elif defined(__SANITIZE_ADDRESS__)
// Declared here: g++ ships the sanitizer runtime but not this header of it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
namespace AllocationCounter {
inline void OnMalloc(const volatile void*, size_t) {
    if (counting) ++allocations;
}
inline void OnFree(const volatile void*) {}
inline const int kHooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace AllocationCounter
#else
void* operator new(std::size_t size) {
    if (AllocationCounter::counting) ++AllocationCounter::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replacement new takes its memory from malloc, so free is its match (g++ cannot see that pairing).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
