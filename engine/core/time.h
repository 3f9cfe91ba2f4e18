#pragma once
// Game time. Scaled time runs at `timeScale` times real time, and the physics steps follow scaled time, so a time scale
// of 0.05 also makes physics steps twenty times rarer. A frame's delta is capped at `maximumDeltaTime` before scaling.
namespace Engine {

struct TimeState {
    double time = 0;                    // scaled seconds since the start
    double unscaledTime = 0;            // real seconds since the start
    double fixedTime = 0;               // scaled seconds of the physics steps taken
    double sceneLoadTime = 0;           // `time` when the current scene was loaded
    float deltaTime = 0;                // scaled seconds of this frame
    float unscaledDeltaTime = 0;        // real seconds of this frame
    float timeScale = 1;                // 0 pauses the game
    float fixedDeltaTime = 0.02f;       // seconds of one physics step, typically 0.02
    float maximumDeltaTime = 1.0f / 3;  // a frame counts for at most this many seconds
    double fixedAccumulator = 0;
    long frameCount = 0;
    bool inFixedStep = false;

    bool operator==(const TimeState&) const = default;
};

class Time {
public:
    /// Seconds of this frame, scaled; inside a physics step it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled seconds since start; inside a physics step it is the time of that step.
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float timeSinceLevelLoad();
    static float timeScale();
    /// A finite scale of 0 or more; 0 pauses the game. Another breaks the caller's contract and the scale stays.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    /// Seconds of one physics step, finite and at least kMinimumFixedDeltaTime. Another breaks the caller's contract
    /// and the step stays.
    static void SetFixedDeltaTime(float seconds);
    static constexpr float kMinimumFixedDeltaTime = 0.0001f;
    static float maximumDeltaTime();
    /// The most seconds a frame counts for, at least fixedDeltaTime() (infinity: no cap). Less breaks the caller's
    /// contract and the cap stays.
    static void SetMaximumDeltaTime(float seconds);
    static long frameCount();
    static bool inFixedTimeStep();

    static TimeState& State();
};

}  // namespace Engine
