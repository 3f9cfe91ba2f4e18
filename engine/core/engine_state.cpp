#include "engine/core/engine_state.h"

#include <utility>

namespace Engine {
namespace {

/// The current state, destroyed at program exit while it is still current: what dies with it still reaches the engine.
struct CurrentState {
    EngineState* state = nullptr;
    CurrentState() = default;
    CurrentState(const CurrentState&) = delete;
    CurrentState& operator=(const CurrentState&) = delete;
    ~CurrentState() { delete state; }
};

CurrentState& Current() {
    static CurrentState current;
    return current;
}

}  // namespace

EngineState& CurrentEngineState() {
    CurrentState& current = Current();
    if (!current.state) current.state = new EngineState();
    return *current.state;
}

std::unique_ptr<EngineState> ReplaceEngineState(std::unique_ptr<EngineState> fresh) {
    CurrentState& current = Current();
    std::unique_ptr<EngineState> old(current.state);
    current.state = fresh.release();
    return old;
}

}  // namespace Engine
