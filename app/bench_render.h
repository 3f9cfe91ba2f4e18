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

/// Prints one JSON line per count and interface (with, then without) to `out`:
///   {"units": 1000, "size": "540x960", "interface": true, "fps": 58.1, "sim_ms": 0.80, "render_ms": 16.4,
///    "ui_ms": 0.4, "ui_draw_calls": 1, "draw_calls": 14, "triangles": 812345, "vertices": 901234, "visible": 1071,
///    "visibility_ms": 0.5, "draw_list_ms": 0.6, "submit_ms": 6.1, "overlay_ms": 1.2, "finish_ms": 7.0,
///    "present_ms": 0.3}
/// fps counts whole frames (walk, engine frame, drawing, finished picture); render_ms is the render phase up to the
/// finished picture (glFinish) and its presentation, sim_ms the rest of the frame. The stages split render_ms:
/// the visibility pass, filling the draw lists, the cameras' draw calls (a software rasterizer shades the vertices
/// in them), the overlay (the interface's painting and draws), the wait for the finished picture, the swap.
/// "vertices" counts the vertex stage's runs of the last frame. No display: one line on `err` and exit code 1.
int RunRenderBench(const RenderBenchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace App
