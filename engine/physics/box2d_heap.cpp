#include "engine/physics/box2d_heap.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <mutex>

#include <box2d/b2_settings.h>

namespace Engine::PhysicsInternal {
namespace {

// Each block starts with a header that names its class; a free block's header links it into its class's list. 16
// bytes keep the block behind it aligned as malloc's are.
struct alignas(16) Header {
    Header* next;
    uint32_t sizeClass;
};
static_assert(sizeof(Header) == 16);

constexpr uint32_t kSmallestClass = 6;  // 64 bytes
constexpr uint32_t kLargestClass = 28;  // 256 MiB; larger blocks go to the heap and back directly
constexpr uint32_t kUnpooled = 0xFFFFFFFF;

std::mutex g_lock;  // worlds live on the main thread, but nothing stops a test from making one on another
Box2dHeapTally g_tally;
std::array<Header*, kLargestClass + 1> g_free{};  // kept forever: Box2D frees blocks up to the program's end

uint32_t ClassOf(size_t bytes) {
    const uint32_t c = static_cast<uint32_t>(std::bit_width(bytes > 1 ? bytes - 1 : 1));
    return c < kSmallestClass ? kSmallestClass : c;
}

}  // namespace

Box2dHeapTally ReadBox2dHeapTally() {
    const std::lock_guard lock(g_lock);
    return g_tally;
}

void* TakeBox2dBlock(int32 size) {
    const size_t bytes = size > 0 ? static_cast<size_t>(size) : 1;
    const uint32_t c = ClassOf(bytes);
    const std::lock_guard lock(g_lock);
    ++g_tally.requests;
    Header* header = nullptr;
    if (c <= kLargestClass && g_free[c]) {
        header = g_free[c];
        g_free[c] = header->next;
    } else {
        ++g_tally.fromHeap;
        const size_t blockBytes = c <= kLargestClass ? size_t{1} << c : bytes;
        header = static_cast<Header*>(std::malloc(sizeof(Header) + blockBytes));
        if (!header) return nullptr;  // as the library's own: Box2D does not check either
        header->sizeClass = c <= kLargestClass ? c : kUnpooled;
    }
    header->next = nullptr;
    return header + 1;
}

void GiveBackBox2dBlock(void* block) {
    if (!block) return;
    Header* header = static_cast<Header*>(block) - 1;
    if (header->sizeClass == kUnpooled) {
        std::free(header);
        return;
    }
    const std::lock_guard lock(g_lock);
    header->next = g_free[header->sizeClass];
    g_free[header->sizeClass] = header;
}

}  // namespace Engine::PhysicsInternal

// Box2D's allocation functions (b2_settings.h): these definitions take the place of the shared library's. The browser
// links Box2D statically, with its own definitions in the same archive, so there Box2D takes its blocks from malloc.
#ifndef __EMSCRIPTEN__
void* b2Alloc_Default(int32 size) { return Engine::PhysicsInternal::TakeBox2dBlock(size); }
void b2Free_Default(void* mem) { Engine::PhysicsInternal::GiveBackBox2dBlock(mem); }
#endif
