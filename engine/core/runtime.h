#pragma once
// The runtime drives frames. One frame, in order:
//   1. input events (the platform's pump)
//   2. physics steps while the accumulated scaled time allows; each: Start of new components, FixedUpdate hooks, the
//      physics world's step with its contact and trigger callbacks, then the routines waiting for a physics step
//   3. Start of new components, Update hooks, then the routines waiting for a frame, seconds or a condition
//   4. LateUpdate hooks
//   5. render and UI
//   6. routines waiting for the end of the frame
//   7. deferred destruction, then a pending scene activation
// Runs play their frames through RunFrames (engine/core/frame_loop.h): headless ones of a fixed 1/60 s, a player's
// window of the measured frame time.
#include <functional>

namespace Engine {

class Component;
class GameObject;

class Runtime {
public:
    using Phase = std::function<void()>;
    /// The physics world's step: advances by the given seconds and sends contact callbacks.
    using PhysicsStepper = std::function<void(float)>;

    /// Runs one frame of `realDeltaSeconds` (typically 1/60).
    static void Frame(float realDeltaSeconds);
    /// Runs frames of `frameSeconds` until `seconds` of real time have passed.
    static void Advance(float seconds, float frameSeconds = 1.0f / 60);

    static void SetInputPump(Phase pump);
    static void SetPhysicsStepper(PhysicsStepper stepper);
    static void SetRenderer(Phase render);

    /// Application state hooks, sent to every component of the loaded scenes.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    /// Sends OnApplicationQuit to every component; afterwards IsQuitting() is true.
    static void Quit();
    static bool IsQuitting();

    /// Destroys every object of every scene (running their hooks), clears time, routines and the phases. Tests call
    /// it between cases; the program at exit.
    static void Reset();

    /// Number of routines currently running (for tests and benchmarks).
    static size_t RunningRoutineCount();

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    static void RegisterHooks(Component& component);
    static void UnregisterHooks(Component& component);
    static void RequestStart(Component& component);
    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);
};

}  // namespace Engine
