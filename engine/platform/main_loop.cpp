/*
 * Connects the window, input and graphics to the runtime's phases and wraps the caller's loop
 * options with the window's needs. Install the phases before running frames; RunWindowed then runs
 * them and finishes with the quit.
 */
#include "engine/platform/main_loop.h"

#include <utility>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/frame_pacing.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"

namespace Engine {

void MainLoop::InstallHeadless() {
    Runtime::SetInputPump([] { Input::BeginFrame(); });
    Runtime::SetRenderer([] { Graphics::RenderFrame(); });
}

void MainLoop::InstallWindowed() {
    Runtime::SetInputPump([] {
        Window::PumpEvents();
        Input::BeginFrame();
    });
    Runtime::SetRenderer([] { Graphics::RenderFrame(); });
}

FrameLoopOptions MainLoop::Windowed(FrameLoopOptions options) {
    // The caller's condition may be empty, and it is not asked once the window has ended the loop.
    options.until = [until = std::move(options.until)] {
        return !Window::IsOpen() || Window::quitRequested() || (until && until());
    };
    options.afterFrame = [afterFrame = std::move(options.afterFrame)](float seconds) {
        if (afterFrame) afterFrame(seconds);
        Window::Present();
    };
    // A function, not a fixed number, so the target rate and vsync are read anew at each call.
    options.minimumFrameSeconds = [] {
        return FramePacing::MinimumFrameSeconds(Screen::targetFrameRate(), Window::vsync());
    };
    return options;
}

FrameLoopStop MainLoop::RunWindowed(FrameLoopOptions options) {
    const FrameLoopStop stop = RunFrames(Windowed(std::move(options)));
    FinishWindowed();
    return stop;
}

void MainLoop::FinishWindowed() {
    // The second test avoids quitting again when the game has already begun to.
    if (Window::quitRequested() && !Runtime::IsQuitting()) Runtime::Quit();
}

}  // namespace Engine
