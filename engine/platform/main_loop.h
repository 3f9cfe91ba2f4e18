#pragma once
// The main loop's phases and the window's frame. Each frame: the runtime's input phase pumps the window's events into
// the input manager, then Runtime::Frame runs the game with the measured frame time (headless: a fixed 1/60 s; the
// runtime counts at most Time::maximumDeltaTime of it), its render phase culls and draws, the caller's between-frames
// work runs, and the window shows the picture; a frame quicker than the target frame rate allows waits for the rest
// (FramePacing). The frames themselves are RunFrames' (engine/core/frame_loop.h); the browser page runs the same
// windowed frames one call at a time through FrameLoop, and never waits itself.
#include "engine/core/frame_loop.h"

namespace Engine {

class MainLoop {
public:
    /// Installs the runtime phases of a headless run: the input phase applies what InputFeed queued, the render phase
    /// runs the visibility pass against the virtual 1080 x 1920 screen. Tests call it after Runtime::Reset.
    static void InstallHeadless();
    /// Installs the phases of a windowed run: SDL events and sensors, then the input manager; culling and drawing.
    static void InstallWindowed();
    /// `options` as the open window runs them: the loop also ends when the window is closed (or is not open) or the
    /// player asks to quit, the picture is shown after the caller's afterFrame, and RunFrames holds each frame to the
    /// target frame rate (FramePacing). The caller's frame seconds, condition and watchdog are kept.
    static FrameLoopOptions Windowed(FrameLoopOptions options);
    /// Runs the open window's loop (Windowed options, the phases installed by InstallWindowed or the caller) until it
    /// is over, then FinishWindowed. Returns why it stopped; Done at once when no window is open.
    static FrameLoopStop RunWindowed(FrameLoopOptions options);
    /// Ends a windowed loop: a window closed by the player sends Runtime::Quit (the profile is saved on quit).
    static void FinishWindowed();
};

}  // namespace Engine
