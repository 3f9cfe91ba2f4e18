#pragma once
// Shared waits for routines: co_await WaitFor::PhysicsStep(); co_await WaitFor::Second();
#include "engine/core/routine.h"

namespace Brimlark {

struct WaitFor {
    /// Until the next physics step.
    static Engine::Wait::Awaiter PhysicsStep() { return Engine::Wait::PhysicsStep(); }
    /// Until the end of the current frame.
    static Engine::Wait::Awaiter EndOfFrame() { return Engine::Wait::EndOfFrame(); }
    /// For 1 second of scaled game time.
    static Engine::Wait::Awaiter Second() { return Engine::Wait::Seconds(1); }
};

}  // namespace Brimlark
