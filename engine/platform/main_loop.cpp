/*
 * Runs the engine's frames, either headless for a fixed count or in a window until it closes, a
 * quit is requested or the frame limit is reached. RunHeadless installs its own input and render
 * hooks; RunWindowed does not, so InstallWindowed has to be called separately.
 */
#include "engine/platform/main_loop.h"

#include <SDL2/SDL.h>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/frame_pacing.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"

namespace Engine {

namespace {
double SecondsBetween(uint64_t from, uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

WindowedFrames::WindowedFrames(LoopOptions options)
    : _options(std::move(options)), _seconds(1.0f / FramePacing::kDefaultFrameRate) {}

bool WindowedFrames::Over() const {
    // A maxFrames of zero or less means no limit.
    return !Window::IsOpen() || Window::quitRequested() || Runtime::IsQuitting() ||
           (_options.maxFrames > 0 && _frames >= _options.maxFrames);
}

bool WindowedFrames::Frame() {
    if (Over()) return false;
    const uint64_t now = SDL_GetPerformanceCounter();
    // Measured from start to start, so it includes any sleep between frames. The first frame has
    // no predecessor and uses the 1/60 set in the constructor.
    if (_frames > 0) _seconds = static_cast<float>(SecondsBetween(_began, now));
    _began = now;
    const float frameSeconds = _options.frameSeconds > 0 ? _options.frameSeconds : _seconds;
    Runtime::Frame(frameSeconds);
    if (_options.afterFrame) _options.afterFrame(frameSeconds);
    Window::Present();
    ++_frames;
    return true;
}

void WindowedFrames::Finish() {
    // Passes a closed window on to the runtime, unless it is already quitting.
    if (Window::quitRequested() && !Runtime::IsQuitting()) Runtime::Quit();
}

double WindowedFrames::SecondsSinceFrameBegan() const { return SecondsBetween(_began, SDL_GetPerformanceCounter()); }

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

void MainLoop::RunHeadless(long frames, float frameSeconds) {
    InstallHeadless();
    for (long i = 0; i < frames && !Runtime::IsQuitting(); ++i) Runtime::Frame(frameSeconds);
}

long MainLoop::RunWindowed(const LoopOptions& options) {
    if (!Window::IsOpen()) return 0;
    WindowedFrames loop(options);
    while (loop.Frame()) {
        const double wanted = FramePacing::MinimumFrameSeconds(Screen::targetFrameRate(), Window::vsync());
        const double spent = loop.SecondsSinceFrameBegan();
        // The cast drops the fraction: at 60 frames per second without vsync, a frame that took 10
        // ms leaves 6.67 ms and sleeps 6.
        if (spent < wanted) SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000));
    }
    loop.Finish();
    return loop.frames();
}

}  // namespace Engine
