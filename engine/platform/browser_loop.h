#pragma once
// The main loop in a browser page: the page calls the program back once an animation frame, and each call runs one
// FrameLoop::Frame of MainLoop::Windowed options (the same frame as the desktop loop: events, the game, the caller's
// between-frames work, the picture). The program never waits or spins; the browser paces the frames to the display.
#include <functional>

#include "engine/platform/main_loop.h"

namespace Engine::BrowserLoop {

#if defined(__EMSCRIPTEN__)
/// Hands the loop to the browser and does not return to the caller: the call stack unwinds into the page, so
/// whatever the loop needs must live on the heap (captured by the options' callbacks). `onEnd` runs once, after
/// MainLoop::FinishWindowed, when the loop is over (the window closed, a quit was requested, or the options' own
/// condition or watchdog ended it).
[[noreturn]] void Run(FrameLoopOptions options, std::function<void()> onEnd);

/// While the page's `Module.holdFrames` is true no frame runs and the canvas keeps the last picture (a screenshot).
/// The browser's own pause of the main loop is not used: with the runtime set to exit, a paused loop ends it.
#endif

}  // namespace Engine::BrowserLoop
