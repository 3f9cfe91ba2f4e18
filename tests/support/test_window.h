#pragma once
// The one way a GPU test gets its window: a display must be named (DISPLAY, or an SDL video driver chosen), the
// window must open, and the windowed frame phases are installed. A test that cannot have one skips with the reason.
#include <cstdlib>
#include <string>

#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"

namespace TestSupport {

/// Opens the window and installs the windowed phases; empty when it opened, else why not, for GTEST_SKIP.
inline std::string OpenTestWindow(const Engine::WindowSettings& settings) {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!display || !*display) && (!driver || !*driver)) return "no display (DISPLAY is not set)";
    if (!Engine::Window::Open(settings, /*quiet=*/true))
        return "no display could be opened: " + Engine::Window::LastError();
    Engine::MainLoop::InstallWindowed();
    return {};
}

/// A hidden window without vsync, the size the engine opens by default: what most GPU tests draw into.
inline Engine::WindowSettings HiddenTestWindow() {
    Engine::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    return settings;
}

}  // namespace TestSupport
