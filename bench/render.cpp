// Frames per second of the renderer at 540 x 960 with 250, 500 and 1000 procedural characters on screen in a city of
// box buildings, the camera widening with the crowd as in a match. Prints one JSON line per crowd size:
//   {"units": 1000, "fps": 58.1, "sim_ms": 0.21, "render_ms": 16.9}
// sim_ms is the synthetic walk of the units; render_ms the frame (culling, draw submission) up to the finished
// picture. Needs a display: run under Xvfb with LIBGL_ALWAYS_SOFTWARE=1 for the software rasterizer.
//
//   bench_render [--units 250,500,1000] [--seconds 3] [--screenshot out.png]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "character_unit_models.h"
#include "engine/core/runtime.h"
#include "engine/platform/engine_context.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "render_scene.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts{250, 500, 1000};
    double seconds = 3;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--units" && hasValue) {
            counts.clear();
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');) counts.push_back(std::atoi(item.c_str()));
        } else if (arg == "--seconds" && hasValue) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--screenshot" && hasValue) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench_render [--units 250,500,1000] [--seconds 3] [--screenshot out.png]\n");
            return 2;
        }
    }
    Engine::WindowSettings settings;
    settings.title = "crowd render bench";
    settings.vsync = false;
    if (!Engine::Window::Open(settings, true)) {
        std::fprintf(stderr, "bench_render: %s\n", Engine::Window::LastError().c_str());
        return 1;
    }
    for (const int units : counts) {
        Engine::EngineContext::Reset();
        Engine::MainLoop::InstallWindowed();
        RenderScene::Scene scene =
            RenderScene::Build(units, static_cast<float>(units) / 1000.0f, RenderScene::CharacterUnitModels());
        long frames = 0;
        double simMs = 0, renderMs = 0;
        float t = 0;
        const auto start = Clock::now();
        for (int warm = 0; warm < 20; ++warm) {
            Engine::Runtime::Frame(1.0f / 60);
            Engine::Window::Present();
        }
        glFinish();
        const auto measured = Clock::now();
        while (Ms(Clock::now() - measured) < seconds * 1000) {
            const auto t0 = Clock::now();
            RenderScene::Animate(scene, t += 1.0f / 60);
            const auto t1 = Clock::now();
            Engine::Runtime::Frame(1.0f / 60);
            Engine::Window::Present();
            glFinish();
            const auto t2 = Clock::now();
            simMs += Ms(t1 - t0);
            renderMs += Ms(t2 - t1);
            ++frames;
        }
        const double total = Ms(Clock::now() - measured) / 1000;
        (void)start;
        std::printf(
            "{\"units\": %d, \"fps\": %.1f, \"sim_ms\": %.2f, \"render_ms\": %.2f, \"draw_calls\": %d, "
            "\"triangles\": %lld}\n",
            units, static_cast<double>(frames) / total, simMs / static_cast<double>(frames),
            renderMs / static_cast<double>(frames), Engine::Graphics::stats().drawCalls,
            static_cast<long long>(Engine::Graphics::stats().triangles));
        std::fflush(stdout);
        if (!screenshot.empty()) {
            std::string path = screenshot;
            if (counts.size() > 1)
                path.insert(path.rfind('.') == std::string::npos ? path.size() : path.rfind('.'),
                            "-" + std::to_string(units));
            Engine::Graphics::CaptureScreenshot(path);
        }
    }
    Engine::EngineContext::Reset();
    Engine::Window::Close();
    return 0;
}
