/*
 * Keeps the current engine state in a function-local holder that both functions here share, so
 * reading and replacing act on one object.
 */
#include "engine/core/engine_state.h"

#include <utility>

#include "engine/core/current_state.h"

namespace Engine {
namespace {

CurrentState<EngineState>& Current() {
    static CurrentState<EngineState> current;
    return current;
}

}  // namespace

EngineState& CurrentEngineState() { return Current().Get(); }

std::unique_ptr<EngineState> ReplaceEngineState(std::unique_ptr<EngineState> fresh) {
    return Current().Replace(std::move(fresh));
}

}  // namespace Engine
