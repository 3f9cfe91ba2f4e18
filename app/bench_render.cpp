#include "app/bench_render.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "app/start_up.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_api.h"
#include "engine/render/graphics.h"
#include "engine/ui/element_view.h"
#include "engine/ui/text.h"
#include "match/city_builder.h"
#include "match/city_view.h"
#include "match/gameplay_camera.h"
#include "match/unit_view.h"
#include "profile/skins.h"
#include "scenes/scenes.h"
#include "ui/abstract_screen.h"
#include "ui/screen_controller.h"
#include "ui/screen_files.h"
#include "ui/ui_canvas.h"
#include "ui/ui_position_from_3d.h"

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

// The crowds a match has, each with a leader carrying a badge.
constexpr int kLeaders = 15;

/// The match interface over the walkers: the match screen's layout (its bar, timer, counter and button), a blob on
/// the bar and a size badge with a nickname over each of fifteen leaders (the first walkers), placed every frame by
/// the marks' placement from the leader's position. Its texts change every frame (ChangeTexts), the worst case: a
/// match changes the timer once a second and a badge when its crowd changes. The widgets' match logic (reading
/// crowds and the timer) is not there: nothing of a match runs in this scene.
struct BenchInterface {
    Engine::UI::Text* timer = nullptr;
    std::vector<Engine::UI::Text*> sizes;
    std::vector<Engine::UI::Element*> blobs;
    char text[16]{};

    void ChangeTexts(long frame) {
        std::snprintf(text, sizeof text, "%ld:%02ld", (frame / 60) % 2, frame % 60);
        if (timer) timer->SetText(text);
        for (size_t i = 0; i < sizes.size(); ++i) {
            std::snprintf(text, sizeof text, "%ld", (frame / 7 + static_cast<long>(i) * 13) % 400);
            sizes[i]->SetText(text);
        }
        for (size_t i = 0; i < blobs.size(); ++i) {
            const float x = 0.5f + 0.45f * std::sin(static_cast<float>(frame) * 0.01f + static_cast<float>(i));
            blobs[i]->rect.anchorMin = blobs[i]->rect.anchorMax = {x, 0.5f};
        }
    }
};

BenchInterface BuildInterface(const std::vector<Walker>& walkers) {
    BenchInterface ui;
    // The game always has its screen controller (the interface asks it for the current screen every frame).
    Engine::GameObject* controller = Engine::GameObject::Create("ScreenController");
    controller->SetActive(false);
    controller->AddComponent<UI::ScreenController>()->FirstScreen.clear();
    controller->SetActive(true);
    UI::UICanvas* canvas = UI::UICanvas::Instance();
    Engine::GameObject* screen = UI::BuildScreen(UI::ReadScreenFile(UI::ScreenFolder() / "GameplayScreen.json"));
    screen->GetComponent<UI::AbstractScreen>()->InstantShow();
    Engine::UI::Element* view = screen->GetComponent<Engine::UI::ElementView>()->element();
    if (Engine::UI::Element* timer = view->Find("Counter")) ui.timer = dynamic_cast<Engine::UI::Text*>(timer);
    // What the match screen's widgets hide while the match runs: the half-time panel, the hint, the video offer.
    for (const char* hidden : {"ImposterPanel", "AbilityHint", "AdIcon"})
        if (Engine::UI::Element* element = view->Find(hidden)) element->SetActive(false);
    Engine::UI::Element* segments = view->Find("Segments");
    for (size_t i = 0; i < walkers.size() && i < kLeaders; ++i) {
        Engine::GameObject* mark =
            UI::InstantiateLayout("screens/marks/PlayerTeamSizeMark", canvas->Layer(UI::UILayer::Marks), nullptr);
        if (!mark) break;
        Engine::UI::Element* badge = mark->GetComponent<Engine::UI::ElementView>()->element();
        auto* placement = mark->AddComponent<UI::Gameplay::UIPositionFrom3D>();
        placement->Target = Engine::Ref<Engine::GameObject>(&walkers[i].transform->gameObject());
        placement->offsetLocal = {0, 0, -3};
        placement->BindElements(*badge);
        if (auto* size = dynamic_cast<Engine::UI::Text*>(badge->Find("Size"))) ui.sizes.push_back(size);
        if (auto* name = dynamic_cast<Engine::UI::Text*>(badge->Find("Nickname")))
            name->SetText("Leader" + std::to_string(i + 1));
        if (segments)
            if (Engine::GameObject* blob = UI::InstantiateLayout("screens/marks/ScoresBarBlob", *segments, nullptr))
                ui.blobs.push_back(blob->GetComponent<Engine::UI::ElementView>()->element());
    }
    return ui;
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
    for (const int units : options.unitCounts)
        for (const bool withInterface : {true, false}) {
            StartGame({.claim = StartOptions::Claim::None, .windowed = true});  // the map is read already
            double renderMs = 0;
            // The render phase's stages, summed over the measured frames: the engine's own (visibility, draw lists,
            // draw calls, overlay), then the wait for the rasterizer to finish the picture, then the swap.
            struct Stages {
                double visibility = 0, drawList = 0, submit = 0, overlay = 0, finish = 0, present = 0;
            } stages;
            Engine::Runtime::SetInputPump([] { Engine::Window::PumpEvents(); });
            Engine::Runtime::SetRenderer([&renderMs, &stages] {
                const auto t0 = Clock::now();
                Engine::Graphics::RenderFrame();
                const auto t1 = Clock::now();
                glFinish();
                const auto t2 = Clock::now();
                renderMs += Ms(t2 - t0);
                const auto& s = Engine::Graphics::stats();
                stages.visibility += s.visibilityMs;
                stages.drawList += s.drawListMs;
                stages.submit += s.submitMs;
                stages.overlay += s.overlayMs;
                stages.finish += Ms(t2 - t1);
            });
            std::vector<Walker> walkers = BuildScene(*map, units);
            std::optional<BenchInterface> ui;
            if (withInterface) ui = BuildInterface(walkers);
            // The scene's own motion for the next frame is set up after each frame, so the first before the loop.
            long frame = 0;
            const auto moveOn = [&] {
                if (ui) ui->ChangeTexts(frame++);
                Walk(walkers);
            };
            moveOn();
            int warmed = 0;
            const auto warmUp = [&](float) {
                Engine::Window::Present();
                ++warmed;
                moveOn();
            };
            const Engine::FrameLoopStop warmedUp = Engine::RunFrames(
                {.frameSeconds = kFrame, .until = [&] { return warmed == kWarmupFrames; }, .afterFrame = warmUp});
            renderMs = 0;
            stages = {};
            long frames = 0;
            double uiMs = 0;
            int uiDrawCalls = 0;
            Engine::UI::Canvas* canvas = ui ? &UI::UICanvas::Instance()->Canvas() : nullptr;
            const auto measure = [&](float) {
                const auto shown = Clock::now();
                Engine::Window::Present();
                renderMs += Ms(Clock::now() - shown);
                stages.present += Ms(Clock::now() - shown);
                if (canvas) uiMs += canvas->lastUpdateMs() + canvas->lastPaintMs();
                uiDrawCalls = std::max(uiDrawCalls, Engine::Graphics::stats().overlayDrawCalls);
                ++frames;
                moveOn();
            };
            const auto start = Clock::now();
            const Engine::FrameLoopStop measured =
                Engine::RunFrames({.frameSeconds = kFrame,
                                   .until = [&] { return Ms(Clock::now() - start) >= options.seconds * 1000; },
                                   .afterFrame = measure});
            if (warmedUp != Engine::FrameLoopStop::Done || measured != Engine::FrameLoopStop::Done) {
                err << "crowd: the render bench was ended by a quit\n";
                Engine::Runtime::Reset();
                Engine::Window::Close();
                return 1;
            }
            const double totalMs = Ms(Clock::now() - start);
            const auto& stats = Engine::Graphics::stats();
            const double n = frames ? static_cast<double>(frames) : 1;
            char line[640];
            std::snprintf(line, sizeof line,
                          "{\"units\": %d, \"size\": \"%dx%d\", \"interface\": %s, \"fps\": %.1f, \"sim_ms\": %.2f, "
                          "\"render_ms\": %.2f, \"ui_ms\": %.3f, \"ui_draw_calls\": %d, \"draw_calls\": %d, "
                          "\"triangles\": %lld, \"vertices\": %d, \"visible\": %d, \"visibility_ms\": %.2f, "
                          "\"draw_list_ms\": %.2f, \"submit_ms\": %.2f, \"overlay_ms\": %.2f, \"finish_ms\": %.2f, "
                          "\"present_ms\": %.2f}",
                          static_cast<int>(walkers.size()), options.width, options.height, ui ? "true" : "false",
                          static_cast<double>(frames) * 1000 / totalMs,
                          (totalMs - renderMs) / static_cast<double>(frames), renderMs / static_cast<double>(frames),
                          frames ? uiMs / static_cast<double>(frames) : 0, uiDrawCalls, stats.drawCalls,
                          static_cast<long long>(stats.triangles), stats.vertices, stats.visibleRenderers,
                          stages.visibility / n, stages.drawList / n, stages.submit / n, stages.overlay / n,
                          stages.finish / n, stages.present / n);
            out << line << "\n";
            out.flush();
        }
    Engine::Runtime::Reset();
    Engine::Window::Close();
    return 0;
}

}  // namespace App
