#pragma once
// The main loop drivers. Each frame: the runtime's input phase pumps the window's events into the input manager, then
// Runtime::Frame runs the game with the measured frame time (headless: a fixed 1/60 s; the runtime counts at most
// Time::maximumDeltaTime of it), its render phase culls and draws, the caller's between-frames work runs, and the
// window shows the picture; a frame quicker than the target frame rate allows waits for the rest (FramePacing).
// A host that calls the program back once a frame (the browser's animation frames) runs the same frames through
// WindowedFrames, one call at a time, and never waits itself.
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

struct LoopOptions {
    /// Stop after this many frames (0: run until the window closes or a quit is requested).
    long maxFrames = 0;
    /// Seconds each frame counts for; 0 measures real time (windowed) — headless runs always use a fixed step.
    float frameSeconds = 0;
    /// Runs after each frame, before the picture is shown, with the frame's real seconds: the game's work between
    /// frames (queued overlays, what the keys mean). May be empty.
    std::function<void(float)> afterFrame;
};

/// The windowed loop one frame at a time: Frame() is one turn of MainLoop::RunWindowed without the wait that holds
/// the frame to the target rate. A frame counts for the real time since the previous one began (the first for
/// 1 / 60 s), or for LoopOptions::frameSeconds when that is set.
class WindowedFrames {
public:
    explicit WindowedFrames(LoopOptions options);

    /// Runs one frame and shows it. False, with nothing run, once the loop is over: the window closed or is not open,
    /// a quit was requested, or maxFrames have run.
    bool Frame();
    /// Ends the loop: a window closed by the player sends Runtime::Quit (the profile is saved on quit).
    void Finish();
    /// Frames run so far.
    long frames() const { return _frames; }
    /// Real seconds since the last frame began.
    double SecondsSinceFrameBegan() const;

private:
    bool Over() const;

    const LoopOptions _options;
    uint64_t _began = 0;
    float _seconds = 0;
    long _frames = 0;
};

class MainLoop {
public:
    /// Installs the runtime phases of a headless run: the input phase applies what InputFeed queued, the render phase
    /// runs the visibility pass against the virtual 1080 x 1920 screen. Tests call it after Runtime::Reset.
    static void InstallHeadless();
    /// Installs the phases of a windowed run: SDL events and sensors, then the input manager; culling and drawing.
    static void InstallWindowed();
    /// Runs frames of a fixed `frameSeconds` (typically 1/60) without a window.
    static void RunHeadless(long frames, float frameSeconds = 1.0f / 60);
    /// Runs the open window's loop with the phases installed (InstallWindowed, or a caller's own) until it closes
    /// (Runtime::Quit is then sent), a quit is requested or `maxFrames` have run. Returns the number of frames run; 0
    /// when no window is open.
    static long RunWindowed(const LoopOptions& options = {});
};

}  // namespace Engine
