#pragma once
// `crowd play` (the default command): the game in a portrait 540 x 960 window. The loading scene opens the gameplay
// scene; on the idle map a click, a tap or Space starts the match; the leader follows the floating stick (drag with
// the mouse or a finger) and the arrow keys or WASD; Escape goes back (from a match to the idle map, from the idle map
// out of the game); after the finish a click or Space plays again. A text overlay shows the timer, the crowd's size
// and its place, and the sounds play through SDL's audio device. In a browser the window is the page's canvas and the
// page calls each frame (engine/platform/browser_loop.h).
#include "app/options.h"

namespace App {

struct PlayOptions {
    /// Watch the seed's match: each match starts as soon as its scene is up, the local crowd is led by the autopilot,
    /// every frame counts a fixed 1/60 s (so the match is the one `crowd simulate` plays for the seed) and each
    /// finished match prints its JSON line on standard output, as `crowd simulate --json` does.
    bool autopilot = false;
    /// Most units on the map at once (as `crowd simulate --units-limit`); 0: the game's own limit.
    int unitsLimit = 0;
    /// Seconds of game time each match lasts (as `crowd simulate --match-seconds`); 0: the game's own 90 s.
    float matchSeconds = 0;
};

/// Runs the window until it is closed or the player quits. Without a display it says so in one line on standard
/// error and plays one simulated match on the autopilot instead (`crowd simulate` with the same seed). Returns the
/// process exit code. In a browser it hands the loop to the page and does not return once the game has started.
int RunPlay(const CommonOptions& options, const PlayOptions& play = {});

}  // namespace App
