#pragma once
// Which pointers a canvas holds (engine/ui/pointer_dispatch.h), a member of the engine state
// (engine/core/engine_state.h). Declared here, below the UI, because the engine state is built in engine/platform,
// which does not build on engine/ui; only engine/ui/pointer_dispatch.cpp and the engine state use it.
#include <array>

namespace Engine {

struct PointerDispatchState {
    static constexpr int kMaxPointers = 10;
    /// The pointers that went down on a canvas and are still held.
    std::array<bool, kMaxPointers> takenByCanvas{};

    bool operator==(const PointerDispatchState&) const = default;
};

}  // namespace Engine
