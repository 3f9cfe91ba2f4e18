#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif
#if defined(CROWD_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/sdl_input.h"
#include "engine/render/gl_api.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"

namespace Engine {

namespace {
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen = false;
    /// Width over height of the picture, from the size the window opened with (540 x 960: 0.5625).
    float aspect = 0.5625f;
    /// The window's place and size before it went fullscreen, put back when it leaves.
    int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;
    /// Fullscreen by covering the display with the borderless window, where the desktop way does not take (no
    /// window manager to ask).
    bool coveringDisplay = false;
    bool vsync = false;
    bool quit = false;
    int appliedSleep = 0x7fffffff;
    std::string error;
};
WindowState& State() {
    static WindowState state;
    return state;
}
/// False when the window's display has no window manager to honour a fullscreen request (a bare X server such as
/// Xvfb: SDL then believes the window covers the display while it keeps its size). True wherever it cannot tell.
bool HasWindowManager(SDL_Window* window) {
#if defined(CROWD_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    const bool found = status == Success && data && count == 1;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;

}  // namespace

PictureRect PortraitPicture(int drawableWidth, int drawableHeight, float aspect) {
    PictureRect picture{0, 0, std::max(1, drawableWidth), std::max(1, drawableHeight)};
    if (aspect <= 0) return picture;
    const float shape = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    if (shape > aspect) {  // wider than the picture: bars left and right
        const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.height) * aspect)));
        picture.x = (picture.width - width) / 2;
        picture.width = width;
    } else if (shape < aspect) {  // taller: bars above and below
        const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width) / aspect)));
        picture.y = (picture.height - height) / 2;
        picture.height = height;
    }
    return picture;
}

namespace {

/// The size of the window's drawing buffer in pixels.
void DrawableSize(SDL_Window* window, int& width, int& height) {
#if defined(__EMSCRIPTEN__)
    // SDL's browser backend sizes the canvas's drawing buffer by the device's pixel ratio but reports the drawable in
    // CSS pixels: the canvas's own size is the drawable.
    (void)window;
    if (emscripten_get_canvas_element_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS) return;
#endif
    SDL_GL_GetDrawableSize(window, &width, &height);
}

/// The picture fills a window; in fullscreen it keeps the window's portrait shape in the middle of the display.
void UpdateScreenSize() {
    auto& s = State();
    int dw = 0, dh = 0, ww = 0, wh = 0;
    DrawableSize(s.window, dw, dh);
    SDL_GetWindowSize(s.window, &ww, &wh);
    const PictureRect picture = s.fullscreen ? PortraitPicture(dw, dh, s.aspect) : PictureRect{0, 0, dw, dh};
    Screen::SetSize(picture.width, picture.height);
    Screen::SetOrigin(picture.x, picture.y);
    SdlInput::SetWindowMapping(ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1,
                               wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1, wh, picture.x, picture.y,
                               dw, dh);
}

bool Fail(std::string message, bool quiet) {
    auto& s = State();
    s.error = std::move(message);
    if (!quiet) Log::Error(s.error);
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    SDL_QuitSubSystem(kSubsystems);
    return false;
}
}  // namespace

bool Window::Open(const WindowSettings& settings, bool quiet) {
    auto& s = State();
    if (s.window) return true;
    s.error.clear();
    s.quit = false;
#if defined(__EMSCRIPTEN__)
    const bool gles = true;  // a browser has WebGL 2 only: OpenGL ES 3.0's API and shaders
#else
    const bool gles = settings.gles;
#endif
    if (SDL_InitSubSystem(kSubsystems) != 0) return Fail(Str("Window: SDL could not start: ", SDL_GetError()), quiet);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // In the browser the canvas's drawing buffer follows the device's pixel ratio, so that a phone's picture is sharp.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, settings.width), std::max(1, settings.height), flags);
    if (!s.window) return Fail(Str("Window: cannot open a window: ", SDL_GetError()), quiet);
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context)
        return Fail(Str("Window: cannot create an OpenGL ", gles ? "ES 3.0" : "3.3 core", " context: ", SDL_GetError()),
                    quiet);
    SDL_GL_MakeCurrent(s.window, s.context);
    const int version = GlContextVersion();
    if (version < (gles ? 30 : 33))
        return Fail(Str("Window: OpenGL ", version / 10, ".", version % 10, " is too old (", gles ? "ES 3.0" : "3.3",
                        " needed)"),
                    quiet);
    // A driver may refuse to wait for the refresh; the main loop then paces the frames itself.
    s.vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    s.fullscreen = settings.fullscreen;
    s.aspect = static_cast<float>(std::max(1, settings.width)) / static_cast<float>(std::max(1, settings.height));
    s.coveringDisplay = false;
    SDL_GetWindowPosition(s.window, &s.windowedX, &s.windowedY);
    s.windowedWidth = std::max(1, settings.width);
    s.windowedHeight = std::max(1, settings.height);
    UpdateScreenSize();
    if (!Graphics::AttachGpu(gles)) return Fail("Window: the renderer could not start", quiet);
    SdlInput::OpenDevices();
    return true;
}

void Window::Close() {
    auto& s = State();
    if (!s.window) return;
    Graphics::DetachGpu();
    SdlInput::CloseDevices();
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(kSubsystems);
    Screen::SetSize(Screen::kHeadlessWidth, Screen::kHeadlessHeight);
}

bool Window::IsOpen() { return State().window != nullptr; }
const std::string& Window::LastError() { return State().error; }
bool Window::fullscreen() { return State().fullscreen; }
bool Window::vsync() { return State().window && State().vsync; }

void Window::SetFullscreen(bool fullscreen) {
    auto& s = State();
    if (!s.window || s.fullscreen == fullscreen) return;
    if (fullscreen) {
        SDL_GetWindowPosition(s.window, &s.windowedX, &s.windowedY);
        SDL_GetWindowSize(s.window, &s.windowedWidth, &s.windowedHeight);
        SDL_Rect display{};
        const int index = SDL_GetWindowDisplayIndex(s.window);
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) {
            Log::Warning(Str("Window: cannot switch fullscreen: ", SDL_GetError()));
            return;
        }
        s.coveringDisplay = !HasWindowManager(s.window);
        if (!s.coveringDisplay && SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Log::Warning(Str("Window: cannot switch fullscreen: ", SDL_GetError()));
            return;
        }
        if (s.coveringDisplay) {
            // No window manager to ask: the window itself covers the display, without a border.
            SDL_SetWindowBordered(s.window, SDL_FALSE);
            SDL_SetWindowPosition(s.window, display.x, display.y);
            SDL_SetWindowSize(s.window, display.w, display.h);
            SDL_RaiseWindow(s.window);
        }
    } else {
        if (s.coveringDisplay) {
            SDL_SetWindowBordered(s.window, SDL_TRUE);
        } else if (SDL_SetWindowFullscreen(s.window, 0) != 0) {
            Log::Warning(Str("Window: cannot leave fullscreen: ", SDL_GetError()));
            return;
        }
        s.coveringDisplay = false;
        SDL_SetWindowSize(s.window, s.windowedWidth, s.windowedHeight);
        SDL_SetWindowPosition(s.window, s.windowedX, s.windowedY);
    }
    SDL_PumpEvents();
    // Some drivers (Mesa's software one among them) size the context's buffers anew only when it is made current.
    SDL_GL_MakeCurrent(s.window, s.context);
    s.fullscreen = fullscreen;
    UpdateScreenSize();
}

void Window::PumpEvents() {
    auto& s = State();
    if (!s.window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: s.quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND: Runtime::SendApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: Runtime::SendApplicationPause(false); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Runtime::SendApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Runtime::SendApplicationFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: Runtime::SendApplicationPause(true); break;
                    case SDL_WINDOWEVENT_RESTORED: Runtime::SendApplicationPause(false); break;
                    case SDL_WINDOWEVENT_CLOSE: s.quit = true; break;
                    default: break;
                }
                SdlInput::HandleEvent(e);
                break;
            case SDL_KEYDOWN: {
                const bool altEnter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                      (e.key.keysym.mod & KMOD_ALT);
                if (e.key.keysym.sym == SDLK_F11 || altEnter) {
                    if (!e.key.repeat) SetFullscreen(!s.fullscreen);
                    break;  // the toggle is the window's, not the game's
                }
                SdlInput::HandleEvent(e);
                break;
            }
            default: SdlInput::HandleEvent(e); break;
        }
    }
    SdlInput::PollSensors();
}

void Window::Present() {
    auto& s = State();
    if (!s.window) return;
    SDL_GL_SwapWindow(s.window);
    const int sleep = Screen::sleepTimeout();
    if (sleep != s.appliedSleep) {
        s.appliedSleep = sleep;
        if (sleep == SleepTimeout::NeverSleep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
}

bool Window::quitRequested() { return State().quit; }
void Window::RequestQuit() { State().quit = true; }

}  // namespace Engine
