#pragma once
// CurrentState<T>: holds the one state object of the run going on, which its subsystem reaches through a current
// pointer (the engine state, the game state). It is made on first use and replaced whole by Replace; at program exit
// it is destroyed while it is still current, so that what dies with it still reaches its subsystem.
//
//   EngineState& CurrentEngineState() { return Current().Get(); }   // Current(): a function-local CurrentState
#include <memory>

namespace Engine {

template <class T>
class CurrentState {
public:
    CurrentState() = default;
    CurrentState(const CurrentState&) = delete;
    CurrentState& operator=(const CurrentState&) = delete;
    ~CurrentState() { delete _state; }

    /// The current object, made if there is none yet.
    T& Get() {
        if (!_state) _state = new T();
        return *_state;
    }
    /// Makes `fresh` current and gives back the one it replaces (null if none), for the caller to destroy once the
    /// new one is in place.
    std::unique_ptr<T> Replace(std::unique_ptr<T> fresh) {
        std::unique_ptr<T> old(_state);
        _state = fresh.release();
        return old;
    }

private:
    T* _state = nullptr;
};

}  // namespace Engine
