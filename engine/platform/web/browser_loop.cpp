#include "engine/platform/browser_loop.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <memory>
#include <utility>

#include "engine/core/runtime.h"

namespace Engine::BrowserLoop {
namespace {

struct Loop {
    FrameLoop frames;
    std::function<void()> onEnd;
};

// clang-format off
EM_JS(int, crowd_frames_held, (), {
    return Module.holdFrames ? 1 : 0;
});
// clang-format on

void Tick(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    // A page that holds the picture (for a screenshot) skips the frames; the canvas keeps showing the last one.
    if (crowd_frames_held()) return;
    if (loop->frames.Frame()) return;
    emscripten_cancel_main_loop();
    MainLoop::FinishWindowed();
    const std::unique_ptr<Loop> ended(loop);
    if (ended->onEnd) ended->onEnd();
}

}  // namespace

void Run(FrameLoopOptions options, std::function<void()> onEnd) {
    auto* loop = new Loop{FrameLoop(MainLoop::Windowed(std::move(options))), std::move(onEnd)};
    // 0 frames a second: the browser's animation frames; true: this call does not return.
    emscripten_set_main_loop_arg(Tick, loop, 0, true);
    __builtin_unreachable();
}

}  // namespace Engine::BrowserLoop

/// The page calls this when it is hidden (1) or shown again (0): a hidden page may never come back (a phone's browser
/// drops it), so the game hears it as a pause, and saves.
extern "C" EMSCRIPTEN_KEEPALIVE void crowd_page_visibility(int hidden) {
    Engine::Runtime::SendApplicationPause(hidden != 0);
}
#endif
