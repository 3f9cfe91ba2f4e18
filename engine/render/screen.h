#pragma once
// The screen the game draws to: its size in pixels and the display settings a phone has (sleep time-out, target frame
// rate, orientation). Headless runs have a virtual 1080 x 1920 portrait screen; a window replaces the size with its
// drawable size when it opens and whenever it is resized.
namespace Engine {

/// Screen sleep time-outs with a special meaning, passed to `Screen::SetSleepTimeout` as they are.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;     ///< never dim the screen
    static constexpr int SystemSetting = -2;  ///< the device's own time-out
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    /// The virtual screen of headless runs: a portrait phone.
    static constexpr int kHeadlessWidth = 1080;
    static constexpr int kHeadlessHeight = 1920;

    /// Width of the screen in pixels (headless: 1080; a window: its drawable width, 540 by default).
    static int width();
    /// Height of the screen in pixels (headless: 1920; a window: its drawable height, 960 by default).
    static int height();
    /// Sets the size in pixels; values below 1 are raised to 1. Called by the window; tests may call it and should
    /// restore it with ResetToHeadless().
    static void SetSize(int width, int height);
    /// Back to the virtual 1080 x 1920 screen and the default settings.
    static void ResetToHeadless();
    /// Where the picture's lower left corner sits in the window's drawable, pixels: (0, 0), except in fullscreen on a
    /// display of another shape, where the portrait picture stands in the middle with black bars beside it (or above
    /// and below). Set by the window with SetSize; the picture itself is width() x height().
    static int originX();
    static int originY();
    static void SetOrigin(int x, int y);

    /// Seconds of inactivity before the screen dims, or SleepTimeout::NeverSleep / SystemSetting (the default).
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);

    /// Frames per second the main loop aims at; -1 (the default) means the platform's default (vsync or uncapped).
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// The orientation the game asks for (a desktop window ignores it; a phone build locks to it).
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
};

}  // namespace Engine
