#include "engine/physics/box2d_heap.h"

#include <cstdlib>
#include <mutex>

#include <box2d/b2_settings.h>

namespace Engine::PhysicsInternal {
namespace {

std::mutex g_lock;  // worlds live on the main thread, but nothing stops a test from making one on another
Box2dHeapTally g_tally;

}  // namespace

Box2dHeapTally ReadBox2dHeapTally() {
    const std::lock_guard lock(g_lock);
    return g_tally;
}

}  // namespace Engine::PhysicsInternal

using Engine::PhysicsInternal::g_lock;
using Engine::PhysicsInternal::g_tally;

void* b2Alloc_Default(int32 size) {
    {
        const std::lock_guard lock(g_lock);
        ++g_tally.requests;
        ++g_tally.fromHeap;
    }
    return std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
}

void b2Free_Default(void* mem) { std::free(mem); }
