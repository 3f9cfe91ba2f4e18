/*
 * Plays frames one at a time: each call first settles whether the loop is over, then measures the
 * time since the last frame began, advances the runtime and calls the hook. RunFrames repeats this
 * and sleeps off what is left of a quick frame.
 */
#include "engine/core/frame_loop.h"

#include <thread>
#include <utility>

#include "engine/core/runtime.h"

namespace Engine {

namespace {
template <typename Duration>
double Seconds(Duration d) {
    return std::chrono::duration<double>(d).count();
}
}  // namespace

FrameLoop::FrameLoop(FrameLoopOptions options) : _options(std::move(options)), _started(Clock::now()) {}

std::optional<FrameLoopStop> FrameLoop::Over() const {
    if (_options.until && _options.until()) return FrameLoopStop::Done;
    if (Runtime::IsQuitting()) return FrameLoopStop::Quit;
    if (_options.watchdogSeconds > 0 && Seconds(Clock::now() - _started) > _options.watchdogSeconds)
        return FrameLoopStop::Watchdog;
    return std::nullopt;
}

bool FrameLoop::Frame() {
    // The first stop reason is kept, so the condition is not asked again once the loop has ended.
    if (!_stopped) _stopped = Over();
    if (_stopped) return false;
    const Clock::time_point now = Clock::now();
    if (_frames > 0) _measuredSeconds = static_cast<float>(Seconds(now - _began));
    _began = now;
    const float seconds = _options.frameSeconds > 0 ? _options.frameSeconds : _measuredSeconds;
    Runtime::Frame(seconds);
    if (_options.afterFrame) _options.afterFrame(seconds);
    ++_frames;
    return true;
}

double FrameLoop::SecondsSinceFrameBegan() const { return Seconds(Clock::now() - _began); }

FrameLoopStop RunFrames(const FrameLoopOptions& options) {
    FrameLoop loop(options);
    while (loop.Frame()) {
        if (!options.minimumFrameSeconds) continue;
        // With a minimum of 0.016 s and a frame that took 0.010 s, about 0.006 s is slept.
        const double rest = options.minimumFrameSeconds() - loop.SecondsSinceFrameBegan();
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
    // Frame returns false only with a stop reason set, so the optional holds a value here.
    return *loop.stopped();
}

}  // namespace Engine
