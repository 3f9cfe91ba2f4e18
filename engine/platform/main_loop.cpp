#include "engine/platform/main_loop.h"

#include <SDL2/SDL.h>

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

void MainLoop::RunHeadless(long frames, float frameSeconds) {
    InstallHeadless();
    for (long i = 0; i < frames && !Runtime::IsQuitting(); ++i) Runtime::Frame(frameSeconds);
}

long MainLoop::RunWindowed(const LoopOptions& options) {
    if (!Window::IsOpen()) return 0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = 1.0f / FramePacing::kDefaultFrameRate;
    long frames = 0;
    while (!Window::quitRequested() && !Runtime::IsQuitting() &&
           (options.maxFrames <= 0 || frames < options.maxFrames)) {
        const float frameSeconds = options.frameSeconds > 0 ? options.frameSeconds : dt;
        Runtime::Frame(frameSeconds);
        if (options.afterFrame) options.afterFrame(frameSeconds);
        Window::Present();
        ++frames;
        const double wanted = FramePacing::MinimumFrameSeconds(Screen::targetFrameRate(), Window::vsync());
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        if (spent < wanted) SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000));
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
    }
    if (Window::quitRequested() && !Runtime::IsQuitting()) Runtime::Quit();
    return frames;
}

}  // namespace Engine
