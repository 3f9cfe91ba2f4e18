#pragma once
// The one loop around Runtime::Frame: every run of the game, headless or in a window, plays its frames through it.
// Before each frame the loop ends, checked in this order, when the caller's condition holds, when a quit was sent
// (Runtime::Quit) or when the wall-clock watchdog has run out. Each frame counts for the fixed step (or the measured
// real time), then the caller's hook runs; RunFrames then waits, when the caller asks for pacing, for the rest of the
// shortest frame. A host that calls the program back once a frame (the browser's animation frames) runs the same frames
// one call at a time through FrameLoop and never waits.
#include <chrono>
#include <functional>
#include <optional>

namespace Engine {

/// Why a frame loop ended.
enum class FrameLoopStop {
    Done,      ///< the caller's condition held
    Quit,      ///< a quit was sent (Runtime::IsQuitting)
    Watchdog,  ///< the wall-clock watchdog ran out first
};

struct FrameLoopOptions {
    /// Seconds each frame counts for: the fixed step of the headless runs. 0 counts the real time since the previous
    /// frame began (the first frame, with nothing to measure, counts 1 / 60 s).
    float frameSeconds = 1.0f / 60;
    /// Checked before every frame: true ends the loop. Empty: only a quit or the watchdog ends it.
    std::function<bool()> until = {};
    /// Wall-clock seconds the loop may run, counted from its start; 0: no limit. It stops a run that is stuck or far
    /// too slow and never changes what a frame does.
    double watchdogSeconds = 0;
    /// The shortest real frame in seconds, read after every frame of RunFrames: a quicker frame waits for the rest.
    /// Empty: no waiting.
    std::function<double()> minimumFrameSeconds = {};
    /// Runs after each frame with the seconds it counted for: the caller's work between frames. May be empty.
    std::function<void(float)> afterFrame = {};
};

/// Runs Runtime::Frame, then options.afterFrame, until options.until holds, a quit is sent or the watchdog runs out,
/// pacing each frame to options.minimumFrameSeconds when given. Returns why it stopped.
FrameLoopStop RunFrames(const FrameLoopOptions& options);

/// The frames of RunFrames one call at a time, without the pacing.
class FrameLoop {
public:
    /// The watchdog starts counting here.
    explicit FrameLoop(FrameLoopOptions options);

    /// Runs one frame and the caller's hook. False, with nothing run, once the loop is over; it stays over.
    bool Frame();
    /// Why the loop is over; empty while it runs.
    std::optional<FrameLoopStop> stopped() const { return _stopped; }
    /// Frames run so far.
    long frames() const { return _frames; }
    /// Real seconds since the last frame began.
    double SecondsSinceFrameBegan() const;

private:
    using Clock = std::chrono::steady_clock;

    std::optional<FrameLoopStop> Over() const;

    const FrameLoopOptions _options;
    const Clock::time_point _started;
    Clock::time_point _began;
    float _measuredSeconds = 1.0f / 60;
    long _frames = 0;
    std::optional<FrameLoopStop> _stopped;
};

}  // namespace Engine
