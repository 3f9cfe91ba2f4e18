// What the unit visuals cost per frame: the same city and camera with N characters as bare mesh renderers (the
// baseline), as units with their UnitView standing idle (every view sways), and as moving crowd units (rest pose, the
// highlight drawn under each). Skins cycle through the catalogue so that every character model is on screen. Prints one
// JSON line per case, with the frame time as a ratio of the baseline measured in the same run:
//   {"units": 1000, "case": "views-idle", "fps": 57.9, "frame_ms": 17.3, "ratio": 1.04, "draw_calls": 14, ...}
// Needs a display for the drawn picture (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 for the software rasterizer); --headless
// measures the CPU side alone (visibility pass, sway, physics) with the null renderer.
//
//   bench_unit_views [--units 250,1000] [--seconds 3] [--headless]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include "character_unit_models.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/engine_context.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "match/unit.h"
#include "match/unit_body.h"
#include "match/unit_view.h"
#include "profile/skins.h"
#include "render_scene.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

enum class Case { Bare, ViewsIdle, ViewsMoving };
const char* Name(Case c) { return c == Case::Bare ? "bare" : c == Case::ViewsIdle ? "views-idle" : "views-moving"; }

/// A catalogue of one kind and eight skins over the four player models.
void InstallSkins() {
    nlohmann::json skins = {{"creep", {{"name", "Creep"}, {"color", {0.62, 0.62, 0.65, 1}}}},
                            {"kinds", {{{"name", "runner"}, {"ability", {{"speedRatio", 1.4}}}}}},
                            {"skins", nlohmann::json::array()}};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c = RenderScene::SkinColor(i);
        skins["skins"].push_back({{"name", "Skin" + std::to_string(i)},
                                  {"kind", "runner"},
                                  {"color", {c.r, c.g, c.b, c.a}},
                                  {"characterModel", i % Data::Skins::Skin::kCharacterModelCount}});
    }
    auto asset = std::make_unique<Data::Skins::Skins>();
    asset->LoadFromJson(skins);
    Data::Skins::Skins::SetInstance(std::move(asset));
}

/// Replaces the bare characters of the scene by units with their visuals, at the same places.
void MakeUnits(RenderScene::Scene& scene, bool moving) {
    const auto& skins = Data::Skins::Skins::Instance()->AllSkins();
    for (size_t i = 0; i < scene.units.size(); ++i) {
        Engine::GameObject* bare = scene.units[i];
        const glm::vec3 p = bare->transform().position();
        Engine::GameObject::Destroy(bare);
        Gameplay::Units::Unit* unit = Gameplay::Units::CreateUnitObject("Unit", {p.x, p.y});
        unit->SetEnabled(moving);
        Gameplay::Units::UnitView* view = Gameplay::Units::AttachUnitView(*unit);
        // A fifth of them stay creeps; the others wear a player skin as their crowd's would.
        if (i % 5 != 4) view->SetSkin(skins[i % skins.size()]);
        view->SetState(moving ? Gameplay::Units::UnitView::Animation::Move
                              : Gameplay::Units::UnitView::Animation::Idle);
        scene.units[i] = &unit->gameObject();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts{250, 1000};
    double seconds = 3;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--units" && hasValue) {
            counts.clear();
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');) counts.push_back(std::atoi(item.c_str()));
        } else if (arg == "--seconds" && hasValue) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--headless") {
            headless = true;
        } else {
            std::fprintf(stderr, "usage: bench_unit_views [--units 250,1000] [--seconds 3] [--headless]\n");
            return 2;
        }
    }
    if (!headless) {
        Engine::WindowSettings settings;
        settings.title = "crowd unit views bench";
        settings.vsync = false;
        if (!Engine::Window::Open(settings, true)) {
            std::fprintf(stderr, "bench_unit_views: %s (use --headless without a display)\n",
                         Engine::Window::LastError().c_str());
            return 1;
        }
    }
    for (const int units : counts) {
        double bareMs = 0;
        for (const Case c : {Case::Bare, Case::ViewsIdle, Case::ViewsMoving}) {
            Engine::EngineContext::Reset();
            Engine::Physics2D::Install();
            InstallSkins();
            Gameplay::Units::RegisterUnitViewTemplates();
            if (headless) {
                Engine::MainLoop::InstallHeadless();
            } else {
                Engine::MainLoop::InstallWindowed();
            }
            RenderScene::Scene scene =
                RenderScene::Build(units, static_cast<float>(units) / 1000.0f, RenderScene::CharacterUnitModels());
            scene.particles->Stop();
            if (c != Case::Bare) MakeUnits(scene, c == Case::ViewsMoving);
            auto frame = [&] {
                Engine::Runtime::Frame(1.0f / 60);
                if (!headless) {
                    Engine::Window::Present();
                    glFinish();
                }
            };
            for (int warm = 0; warm < 20; ++warm) frame();
            long frames = 0;
            const auto measured = Clock::now();
            while (Ms(Clock::now() - measured) < seconds * 1000) {
                frame();
                ++frames;
            }
            const double totalMs = Ms(Clock::now() - measured);
            const double frameMs = totalMs / static_cast<double>(frames);
            if (c == Case::Bare) bareMs = frameMs;
            const Engine::RenderStats& stats = Engine::Graphics::stats();
            std::printf(
                "{\"units\": %d, \"case\": \"%s\", \"fps\": %.1f, \"frame_ms\": %.3f, \"ratio\": %.2f, "
                "\"visible_renderers\": %d, \"draw_calls\": %d, \"triangles\": %lld}\n",
                units, Name(c), 1000.0 / frameMs, frameMs, bareMs > 0 ? frameMs / bareMs : 1.0, stats.visibleRenderers,
                stats.drawCalls, static_cast<long long>(stats.triangles));
            std::fflush(stdout);
        }
    }
    Engine::EngineContext::Reset();
    if (!headless) Engine::Window::Close();
    return 0;
}
