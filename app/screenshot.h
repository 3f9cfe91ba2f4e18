#pragma once
// `crowd screenshot`: a picture of a seeded match at a given moment. A hidden window (it needs a display: a desktop or
// Xvfb) renders the gameplay scene on a fresh profile in a private temporary folder (so the player's profile is never
// read or changed, and the same seed always gives the same picture); the match starts as soon as it is ready, with the
// local crowd on the autopilot as in `crowd simulate`, frames run at a fixed 1/60 s until the match time is reached,
// and that frame is written as a PNG with the match overlay (timer, crowd size, place). With a screen named, the
// program is driven from its start to that screen of the interface instead (the menu, the finish screen, ...) and
// that is the picture.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace App {

struct ScreenshotOptions {
    uint64_t seed = 1;
    /// Seconds of match time after the start (0: the first frame of the match). A match that ends earlier is shot
    /// where it ended.
    float at = 0;
    /// An interface screen to shoot instead of a match moment (ShotScreenNames: "main-menu", "finish", ...); empty:
    /// the match at `at`.
    std::string screen;
    /// The PNG file to write.
    std::string out;
    /// Picture size in pixels: the portrait window's.
    int width = 540;
    int height = 960;
};

/// Writes the screenshot and prints one line naming the file to `out`. No display, a broken map, an unknown screen
/// or one this build does not have, or a file that cannot be written gets one line on `err` and exit code 1.
int RunScreenshot(const ScreenshotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace App
