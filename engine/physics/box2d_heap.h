#pragma once
// Internal to engine/physics: the blocks Box2D takes from the heap. The packaged Box2D (2.4.1) takes every block
// through b2Alloc_Default and b2Free_Default, which it calls through the dynamic linker, so the definitions in
// box2d_heap.cpp stand in for the library's own; they count what Box2D asks for.
#include <cstdint>

namespace Engine::PhysicsInternal {

struct Box2dHeapTally {
    uint64_t requests = 0;  // blocks Box2D asked for
    uint64_t fromHeap = 0;  // of them, taken from the system heap
};

Box2dHeapTally ReadBox2dHeapTally();

}  // namespace Engine::PhysicsInternal
