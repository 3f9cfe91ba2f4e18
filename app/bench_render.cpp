#include "app/bench_render.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <ostream>
#include <vector>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "app/start_up.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "match/city_builder.h"
#include "match/city_view.h"
#include "match/gameplay_camera.h"
#include "match/unit_view.h"
#include "profile/skins.h"
#include "scenes/scenes.h"

namespace App {
namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmupFrames = 30;
// The share of all units at which the camera is widest (the gameplay camera's share of 1).
constexpr float kFullCrowd = 1000;

struct Walker {
    Engine::Transform* transform = nullptr;
    float turn = 0;  // radians per second
};

/// The city, a camera widened for `units` of kFullCrowd, and the units on the visible ground.
std::vector<Walker> BuildScene(const Gameplay::CityMap& map, int units) {
    const Gameplay::CityObjects city = Gameplay::BuildCity(map);
    Gameplay::BuildCityView(map, city.buildings);

    // The gameplay camera's placement rule without a leader to follow: 100 units behind the aim point along the
    // view direction, the extent widened by the crowd's share, and the tilt following the field of view.
    Gameplay::GameplayCamera* gameplayCamera = Gameplay::CreateGameplayCamera();
    Engine::Camera* camera = gameplayCamera->Camera();
    const float share = std::clamp(static_cast<float>(units) / kFullCrowd, 0.0f, 1.0f);
    const float distance = gameplayCamera->initialDistance;
    const float dimension = gameplayCamera->InitialDimension * (1 + (gameplayCamera->finalDemensionRatio - 1) * share);
    const float fov = glm::degrees(2 * std::atan(dimension / (2 * distance)));
    const glm::vec3 direction(0, 1, fov / 100);
    const glm::vec3 aim(0, -map.HalfSize().y * 0.25f * (1 - share), 0);
    camera->transform().SetPosition(aim - direction * distance);
    camera->transform().SetRotation(Engine::LookRotation(glm::normalize(direction)));
    camera->fieldOfView = fov;

    Gameplay::Units::RegisterUnitViewTemplates();
    Data::Skins::Skins* skins = Data::Skins::Skins::Instance();
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const glm::vec2 half = map.HalfSize() - 1.0f;
    std::vector<Walker> walkers;
    for (int i = 0, tries = 0; i < units && tries < units * 200; ++tries) {
        glm::vec3 p(0);
        if (!camera->ViewportPointToRay({0.03f + next() * 0.94f, 0.03f + next() * 0.85f, 0}).IntersectPlaneZ(p))
            continue;
        if (std::abs(p.x) > half.x || std::abs(p.y) > half.y || map.InsideBuilding({p.x, p.y})) continue;
        Engine::GameObject* unit = Engine::GameObject::Create("Unit");
        unit->transform().SetPosition(p);
        unit->transform().SetRotation(glm::angleAxis(next() * 6.2832f, glm::vec3(0, 0, 1)));
        Engine::GameObject* view = Engine::GameObject::Create("View", &unit->transform());
        Engine::GameObject* character =
            Engine::Templates::Instantiate(Gameplay::Units::kUnitCharacterTemplate, &view->transform());
        if (auto* look = character ? character->GetComponent<Gameplay::Units::UnitView>() : nullptr; look && skins) {
            // Fifteen crowds of equal size and a third of creeps, as a busy match looks.
            const auto& all = skins->AllSkins();
            const bool creep = i % 3 == 2 || all.empty();
            look->SetSkin(creep ? skins->Creep() : all[static_cast<size_t>(i % 15) % all.size()]);
        }
        walkers.push_back({&unit->transform(), (next() - 0.5f) * 1.2f});
        ++i;
    }
    return walkers;
}

/// A slow walk: each unit goes forward at walking pace, turning a little.
void Walk(std::vector<Walker>& walkers) {
    for (Walker& w : walkers) {
        const glm::quat turn = glm::angleAxis(w.turn * kFrame, glm::vec3(0, 0, 1));
        w.transform->SetRotation(turn * w.transform->rotation());
        w.transform->SetPosition(w.transform->position() + w.transform->right() * (4.0f * kFrame));
    }
}

}  // namespace

int RunRenderBench(const RenderBenchOptions& options, std::ostream& out, std::ostream& err) {
    const Gameplay::CityMap* map = nullptr;
    try {
        map = &Scenes::CurrentCity();
    } catch (const std::exception& e) {
        err << "crowd: " << e.what() << "\n";
        return 1;
    }
    Engine::WindowSettings settings;
    settings.title = "crowd render bench";
    settings.resizable = false;
    settings.vsync = false;
    settings.width = options.width;
    settings.height = options.height;
    if (!Engine::Window::Open(settings, true)) {
        err << "crowd: the render bench needs a display (a desktop, or Xvfb with DISPLAY set): "
            << Engine::Window::LastError() << "\n";
        return 1;
    }
    for (const int units : options.unitCounts) {
        StartGame({.claim = StartOptions::Claim::None, .windowed = true});  // the map is read already
        double renderMs = 0;
        Engine::Runtime::SetInputPump([] { Engine::Window::PumpEvents(); });
        Engine::Runtime::SetRenderer([&renderMs] {
            const auto t0 = Clock::now();
            Engine::Graphics::RenderFrame();
            glFinish();
            renderMs += Ms(Clock::now() - t0);
        });
        std::vector<Walker> walkers = BuildScene(*map, units);
        for (int i = 0; i < kWarmupFrames; ++i) {
            Walk(walkers);
            Engine::Runtime::Frame(kFrame);
            Engine::Window::Present();
        }
        renderMs = 0;
        long frames = 0;
        const auto start = Clock::now();
        while (Ms(Clock::now() - start) < options.seconds * 1000) {
            Walk(walkers);
            Engine::Runtime::Frame(kFrame);
            const auto shown = Clock::now();
            Engine::Window::Present();
            renderMs += Ms(Clock::now() - shown);
            ++frames;
        }
        const double totalMs = Ms(Clock::now() - start);
        const auto& stats = Engine::Graphics::stats();
        char line[256];
        std::snprintf(line, sizeof line,
                      "{\"units\": %d, \"size\": \"%dx%d\", \"fps\": %.1f, \"sim_ms\": %.2f, \"render_ms\": %.2f, "
                      "\"draw_calls\": %d, "
                      "\"triangles\": %lld, \"visible\": %d}",
                      static_cast<int>(walkers.size()), options.width, options.height,
                      static_cast<double>(frames) * 1000 / totalMs, (totalMs - renderMs) / static_cast<double>(frames),
                      renderMs / static_cast<double>(frames), stats.drawCalls, static_cast<long long>(stats.triangles),
                      stats.visibleRenderers);
        out << line << "\n";
        out.flush();
    }
    Engine::Runtime::Reset();
    Engine::Window::Close();
    return 0;
}

}  // namespace App
