#pragma once
// Internal to engine/physics: the blocks Box2D takes from the heap. The packaged Box2D (2.4.1) takes every block
// through b2Alloc_Default and b2Free_Default, which it calls through the dynamic linker, so the definitions in
// box2d_heap.cpp stand in for the library's own (malloc and free).
//
// Why: a step sizes its per-step arrays by the whole world (40 bytes a body, 8 a contact) and then holds one island's
// contact constraints at a time (248 bytes a touching contact), all on a fixed stack of 102400 bytes. A crowd of a
// few hundred units pressed together is one island of a thousand contacts and more, so at the match's unit counts the
// step outgrows the stack in most steps and asks the heap for each array that does not fit, and frees it at the end
// of the step. The blocks freed here are kept by size class (powers of two) and given to the next request of the
// class, so those steps take nothing from the system heap once the largest island has been seen; what Box2D computes
// is the same, only where its arrays lie differs.
#include <cstdint>

namespace Engine::PhysicsInternal {

struct Box2dHeapTally {
    uint64_t requests = 0;  // blocks Box2D asked for
    uint64_t fromHeap = 0;  // of them, taken from the system heap
};

Box2dHeapTally ReadBox2dHeapTally();

/// A block of at least `size` bytes for Box2D, a kept one when its class has one; and a block handed back to be kept.
void* TakeBox2dBlock(int32_t size);
void GiveBackBox2dBlock(void* block);

}  // namespace Engine::PhysicsInternal
