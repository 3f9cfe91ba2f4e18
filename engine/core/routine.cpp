/*
 * Runs coroutines as pooled tasks owned by components. Start runs a routine up to its first wait;
 * the awaiter records what it waits for and queues the task, and the physics, frame and
 * end-of-frame passes resume the tasks that are due. A task's `root` is its outermost frame and
 * `leaf` the one to resume, which moves down into an awaited routine and back up when that ends.
 * Tasks are reused, so handles and queue entries pair the pointer with an id to recognise stale
 * ones.
 */
#include "engine/core/routine.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime_internal.h"
#include "engine/core/time.h"

namespace Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        // The awaiting routine continues; the finished frame is destroyed by the Routine it awaited.
        promise.task->leaf = promise.continuation;
        // Returning the handle transfers control directly, so a long chain of nested routines does
        // not deepen the call stack.
        return promise.continuation;
    }
    // The outermost routine only raises the flag, and control goes back to Resume, which destroys
    // the frame through Finish once it is suspended.
    promise.task->done = true;
    return std::noop_coroutine();
}

// Returning normally lets the coroutine go on to its final suspension, so a failed routine ends
// like a finished one and a routine awaiting it continues.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(Str("A routine ended with an exception: ", e.what()));
    } catch (...) {
        Log::Error("A routine ended with an unknown exception.");
    }
}

// Destroys the frame held so far, then empties the source so that just one Routine destroys the
// frame taken over.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// The nested routine joins its parent's task, so a whole chain has one owner, one id and one
// pending wait. The continuation is what the final awaiter returns to.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& promise = _handle.promise();
    promise.task = parent.promise().task;
    promise.continuation = parent;
    promise.task->leaf = _handle;
    return _handle;  // runs the nested routine at once, until its first wait
}

// A finished task may already serve another routine; the id then differs and the old handle reads
// as not running.
bool RoutineHandle::IsRunning() const { return _task && _task->id == _id && !_task->done; }

namespace Wait {

// Only a condition that already holds skips the suspension. An empty condition suspends and counts
// as due in a later frame.
bool Awaiter::await_ready() const noexcept { return kind == WaitKind::Condition && condition && condition(); }

void Awaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    task->leaf = h;
    task->wait = kind;
    const auto& time = Time::State();
    task->registeredFrame = time.frameCount;
    // Game time and real time have separate deadlines, so a wait in game seconds stands still at
    // time scale 0 while one in real seconds runs on.
    if (kind == WaitKind::Seconds) task->resumeAt = time.time + amount;
    if (kind == WaitKind::RealSeconds) task->resumeAt = time.unscaledTime + amount;
    task->condition = condition;
    RuntimeState::Get().routines.Enqueue(task);
}

}  // namespace Wait

// --- scheduler ---

RoutineTask* RoutineScheduler::Allocate() {
    if (_free.empty()) {
        _pool.push_back(std::make_unique<RoutineTask>());
        return _pool.back().get();
    }
    RoutineTask* task = _free.back();
    _free.pop_back();
    return task;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineTask* task = Allocate();
    *task = RoutineTask{};
    // A fresh id for each start makes handles and queue entries left from the task's previous use
    // stale.
    task->id = _nextId++;
    task->owner = &owner;
    task->root = h;
    task->leaf = h;
    h.promise().task = task;
    ++_running;
    RoutineHandle handle(task, task->id);
    // Registered before the first run, because the routine may finish inside Resume and Finish
    // then removes this handle from the owner's list.
    owner._routines.push_back(handle);
    Resume(task);
    return handle;
}

// `_active` is a stack because a running routine can start another. After resume() returns, `done`
// means that the routine ended or was stopped while running; both are finished here.
void RoutineScheduler::Resume(RoutineTask* task) {
    task->wait = WaitKind::None;
    task->condition = nullptr;
    _active.push_back(task);
    task->leaf.resume();
    _active.pop_back();
    if (task->done) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask* task) {
    // A task asked to stop while it ran is finished here, once its frames are suspended.
    task->done = true;
    if (task->root) {
        task->root.destroy();  // destroys nested routines through the Routine objects the frames hold
        task->root = {};
    }
    task->leaf = {};
    task->condition = nullptr;
    if (task->owner) {
        auto& list = task->owner->_routines;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].Id() == task->id) {
                // Fills the gap with the last handle, so the owner's list does not keep start
                // order.
                list[i] = list.back();
                list.pop_back();
                break;
            }
    }
    task->owner = nullptr;
    --_running;
    // `done` stays true in the free list, so entries still queued for this task are skipped until
    // reuse changes its id.
    _free.push_back(task);
}

// Does nothing for a null or finished task. Queue entries are not searched for; ResumeQueue drops
// them when it reaches them.
void RoutineScheduler::Stop(RoutineTask* task) {
    if (!task || task->done) return;
    for (RoutineTask* active : _active)
        if (active == task) {
            // Still on the call stack: it is finished when it next suspends.
            task->done = true;
            return;
        }
    Finish(task);
}

void RoutineScheduler::Enqueue(RoutineTask* task) {
    Entry entry{task, task->id};
    switch (task->wait) {
        case WaitKind::PhysicsStep: _physics.push_back(entry); break;
        case WaitKind::EndOfFrame: _endOfFrame.push_back(entry); break;
        default: _frame.push_back(entry); break;
    }
}

void RoutineScheduler::ResumeQueue(std::vector<Entry>& queue, std::vector<Entry>& scratch,
                                   bool (*due)(const RoutineTask&)) {
    // Entries added while the queue runs go to the fresh queue and wait for the next pass.
    scratch.clear();
    scratch.swap(queue);
    for (size_t i = 0; i < scratch.size(); ++i) {
        Entry entry = scratch[i];
        RoutineTask* task = entry.task;
        // Catches both stale cases: a task stopped while queued has `done` set, and one since
        // reused has another id.
        if (task->id != entry.id || task->done) continue;
        if (due(*task))
            Resume(task);
        else
            queue.push_back(entry);
    }
    scratch.clear();
}

void RoutineScheduler::ResumePhysicsStep() {
    ResumeQueue(_physics, _scratch, [](const RoutineTask&) { return true; });
}

void RoutineScheduler::ResumeFrame() {
    ResumeQueue(_frame, _scratch, [](const RoutineTask& task) {
        const auto& time = Time::State();
        // A wait registered in frame 10 is not looked at before frame 11, even if its time is
        // already up.
        if (time.frameCount <= task.registeredFrame) return false;
        switch (task.wait) {
            // A frame of real time that moved no game time (the game stood still at time scale 0) is not the
            // game's next frame; a frame of no time at all still is.
            case WaitKind::NextFrame: return time.deltaTime > 0 || time.unscaledDeltaTime <= 0;
            // The first frame at or past the deadline resumes it: due at 2.5 with frames at 2.4
            // and 2.6, it runs at 2.6.
            case WaitKind::Seconds: return time.time >= task.resumeAt;
            case WaitKind::RealSeconds: return time.unscaledTime >= task.resumeAt;
            case WaitKind::Condition: return !task.condition || task.condition();
            default: return true;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeQueue(_endOfFrame, _scratch, [](const RoutineTask&) { return true; });
}

// Stops the live tasks before emptying the queues; one still on the call stack is only marked and
// finishes when it suspends. The pool itself stays, so pointers in old handles remain valid.
void RoutineScheduler::Clear() {
    for (auto& task : _pool)
        if (!task->done && task->root) Stop(task.get());
    _physics.clear();
    _frame.clear();
    _endOfFrame.clear();
}

// Holds counts and the next id but no addresses, so equal histories give equal text.
std::string RoutineScheduler::Digest() const {
    return Str(_pool.size(), " tasks (", _free.size(), " free, ", _active.size(), " active, ", _running,
               " running), queued ", _physics.size(), " / ", _frame.size(), " / ", _endOfFrame.size(), ", scratch ",
               _scratch.size(), ", next id ", _nextId);
}

}  // namespace Engine
