#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (or OpenGL ES 3.0) through libepoxy, portrait 540 x 960
// by default, resizable, with a fullscreen toggle on F11 and Alt+Enter. Opening it sets the screen size and starts the
// renderer; closing it stops both (the engine then runs as headless again). One window at a time.
#include <string>

namespace Engine {

struct WindowSettings {
    /// Title bar text: the game's name (the engine has none of its own).
    std::string title;
    /// Size in window coordinates; the screen size becomes the drawable size (the same without HiDPI scaling).
    int width = 540;
    int height = 960;
    bool resizable = true;
    /// A window that never shows (tests and screenshots under a virtual display).
    bool hidden = false;
    /// Start fullscreen (desktop resolution).
    bool fullscreen = false;
    /// Wait for the display's refresh on every frame.
    bool vsync = true;
    /// Ask for an OpenGL ES 3.0 context instead of desktop OpenGL 3.3 core.
    bool gles = false;
};

/// Where a picture stands in a drawable, pixels from its lower left corner.
struct PictureRect {
    int x = 0, y = 0, width = 1, height = 1;
    bool operator==(const PictureRect&) const = default;
};

/// The largest picture of shape `aspect` (width over height, > 0) centred in a drawable of that size: black bars
/// beside it on a wider display (pillarbox), above and below on a taller one. A shape of 0 or less fills it.
PictureRect PortraitPicture(int drawableWidth, int drawableHeight, float aspect);

class Window {
public:
    /// Opens the window, its context and the renderer. False when it cannot (no display, no OpenGL 3.3); the cause
    /// is in LastError() and logged as an error unless `quiet`.
    static bool Open(const WindowSettings& settings = {}, bool quiet = false);
    /// Closes the window and stops the renderer (safe when not open).
    static void Close();
    static bool IsOpen();
    /// Why the last Open failed.
    static const std::string& LastError();

    /// True when the open window waits for the display's refresh on every swap (asked for and granted).
    static bool vsync();
    static bool fullscreen();
    /// Fullscreen on the window's display, with the picture keeping the shape the window opened with in the middle
    /// (PortraitPicture; the overlay and the pointer follow it), or back to the window's former place and size.
    /// Without a window manager to ask, the borderless window covers the display itself. A refusal is logged.
    static void SetFullscreen(bool fullscreen);

    /// Handles every pending SDL event: input goes to the input queue; closing asks to quit; resizing sets the screen
    /// size; focus and minimising send the application focus and pause hooks; F11 and Alt+Enter toggle fullscreen.
    static void PumpEvents();
    /// Shows the frame drawn (swaps buffers) and applies the screen's sleep setting.
    static void Present();

    /// True once the window was closed or RequestQuit was called.
    static bool quitRequested();
    static void RequestQuit();
};

}  // namespace Engine
