#pragma once
// Memory for routine frames: a routine's coroutine frame comes from here and goes back here when the routine ends,
// so that routines started again and again (a bot thinking every few tenths of a second, a routine per ability) reuse
// the frames of earlier ones instead of asking the heap each time. Frames are kept by size class (multiples of 64
// bytes up to 4 KiB; larger ones go to the heap directly), made in batches (a class that runs dry gets as many frames
// again as it has made, at least 16, in one block) and never handed back to the heap. One pool per thread, kept to the
// end of the program.
// Under AddressSanitizer every frame goes to the heap, so that the sanitizer still sees each one.
#include <cstddef>

namespace Engine::RoutineFramePool {

void* Allocate(std::size_t size);
void Free(void* frame, std::size_t size) noexcept;

/// Frames of this thread held for reuse (for tests and benchmarks).
std::size_t HeldFrames();

}  // namespace Engine::RoutineFramePool
