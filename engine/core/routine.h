#pragma once
// Routines: behaviour that lasts longer than a frame, written as C++20 coroutines owned by a component.
//
//   Routine Blink() {
//       while (true) {
//           co_await Wait::Seconds(0.5f);     // scaled game time
//           co_await Wait::PhysicsStep();     // right after the next physics step
//           co_await Wait::NextFrame();       // after the next frame's Updates that moved game time
//           co_await Wait::EndOfFrame();      // after rendering
//           co_await Wait::RealSeconds(1);    // unscaled time
//           co_await Wait::Until([&] { return ready; });
//           co_await OtherRoutine();          // runs the other routine to its end, then continues
//       }
//   }
//   handle = StartCoroutine(Blink());
//
// A routine stops when it returns, when StopCoroutine is called, or when its owner's object is deactivated or
// destroyed. A routine frame is taken when it is created, from the frames of routines that have ended where possible
// (engine/core/routine_frame_pool.h); waiting allocates nothing.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/routine_frame_pool.h"

namespace Engine {

class Component;
struct RoutineTask;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the routine frame pool and go back to it.
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Free(frame, size); }
    };

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Awaiting a routine runs it inside the awaiting one until it returns.
    bool await_ready() const noexcept { return !_handle; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    /// Hands the coroutine frame over (to a task); the Routine no longer owns it.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    Handle _handle;
};

/// What a routine waits for.
enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Condition };

/// One running routine, from its start to its end: the chain of nested coroutines and what the innermost waits for.
struct RoutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;
    WaitKind wait = WaitKind::None;
    long registeredFrame = 0;
    double resumeAt = 0;  // for Seconds (scaled time) and RealSeconds (unscaled time)
    std::function<bool()> condition;
    bool done = false;
};

/// Refers to a started routine; answers whether it still runs. Copies refer to the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineTask* task, uint64_t id) : _task(task), _id(id) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    uint64_t Id() const { return _id; }
    RoutineTask* Task() const { return IsRunning() ? _task : nullptr; }
    bool operator==(const RoutineHandle& o) const { return _id == o._id; }

private:
    RoutineTask* _task = nullptr;
    uint64_t _id = 0;
};

namespace Wait {

struct Awaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Resume after the Updates of the next frame.
inline Awaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
/// Resume at the end of this frame, after rendering.
inline Awaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
/// Resume right after the next physics step (its hooks and contact callbacks have run).
inline Awaiter PhysicsStep() { return {WaitKind::PhysicsStep, 0, {}}; }
/// Resume once this many seconds of scaled game time have passed (checked every frame).
inline Awaiter Seconds(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
/// Resume once this many seconds of real (unscaled) time have passed.
inline Awaiter RealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
/// Resume on the first frame on which the condition holds (checked after Updates; no wait when it already holds).
inline Awaiter Until(std::function<bool()> condition) { return {WaitKind::Condition, 0, std::move(condition)}; }
/// Resume on the first frame on which the condition no longer holds.
inline Awaiter While(std::function<bool()> condition) {
    return Until([c = std::move(condition)] { return !c(); });
}
/// Resume once another started routine has ended.
inline Awaiter For(RoutineHandle other) {
    return Until([other] { return !other.IsRunning(); });
}

}  // namespace Wait

}  // namespace Engine
