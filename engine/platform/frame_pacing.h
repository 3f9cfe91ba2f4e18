#pragma once
// How long a windowed frame must last at least, from the screen's target frame rate and whether the window waits for
// the display's refresh. The main loop sleeps away the rest of a frame that was quicker.
namespace Engine::FramePacing {

/// The frame rate a window without vsync is held to when the target is the platform's default (-1).
inline constexpr int kDefaultFrameRate = 60;

/// Shortest frame in seconds: 1 / target for a positive target; for -1 (or any other value below 1) nothing with
/// vsync (the refresh paces the frames) and 1 / 60 without it.
constexpr double MinimumFrameSeconds(int targetFrameRate, bool vsync) {
    if (targetFrameRate > 0) return 1.0 / targetFrameRate;
    return vsync ? 0.0 : 1.0 / kDefaultFrameRate;
}

}  // namespace Engine::FramePacing
