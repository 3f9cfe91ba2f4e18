#pragma once
// `crowd bench render`: frames per second of the game's renderer in a window (portrait 540 x 960 unless asked) with
// 250, 500 and 1000 units on screen (or the counts asked for). The scene is the match's: the default city in its looks
// (CityView), units dressed by the unit character template in the catalogue's skins and walking the streets, and the
// camera above and behind them, widened the way the gameplay camera widens with the crowd's share (all of it at 1000).
// Needs a display: run under Xvfb, with LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software rasterizer.
#include <iosfwd>
#include <vector>

namespace App {

struct RenderBenchOptions {
    std::vector<int> unitCounts{250, 500, 1000};
    /// Seconds measured per count (after 30 frames of warm-up).
    double seconds = 3;
    /// Size of the window in pixels.
    int width = 540;
    int height = 960;
};

/// Prints one JSON line per count to `out`:
///   {"units": 1000, "size": "540x960", "fps": 58.1, "sim_ms": 0.80, "render_ms": 16.4, "draw_calls": 14, "triangles":
///   812345,
///    "visible": 1071}
/// fps counts whole frames (walk, engine frame, drawing, finished picture); render_ms is the render phase up to the
/// finished picture (glFinish) and its presentation, sim_ms the rest of the frame. No display: one line on `err` and
/// exit code 1.
int RunRenderBench(const RenderBenchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace App
