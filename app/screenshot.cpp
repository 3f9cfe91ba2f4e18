#include "app/screenshot.h"

#include <cmath>
#include <exception>
#include <iomanip>
#include <optional>
#include <ostream>
#include <string>

#include "app/match_session.h"
#include "app/scratch_data_dir.h"
#include "app/screen_shots.h"
#include "app/start_up.h"
#include "engine/core/frame_loop.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/storage_report.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"

namespace App {
namespace {

// Frames advance by a fixed 1/60 s, as in every headless run; physics keeps its own 0.02 s step.
constexpr float kFrame = 1.0f / 60;
// Wall-clock seconds the load and the match may take together; past it something is stuck.
constexpr double kWatchdogSeconds = 600;

}  // namespace

int RunScreenshot(const ScreenshotOptions& options, std::ostream& out, std::ostream& err) {
    if (options.out.empty()) {
        err << "crowd: screenshot needs --out FILE.png\n";
        return 1;
    }
    if (!std::isfinite(options.at) || options.at < 0) {
        err << "crowd: --at must be a number of seconds, 0 or more\n";
        return 1;
    }
    std::optional<ScreenShotScript> script;
    if (!options.screen.empty()) {
        script.emplace(options.screen);
        if (!script->Problem().empty()) {
            err << "crowd: " << script->Problem() << "\n";
            return 1;
        }
    }
    Engine::StorageReport::Reset();
    // The match plays on a fresh profile in a private folder: a screenshot never changes the player's profile, and
    // the same seed always gives the same picture.
    std::optional<ScratchDataDir> scratch;
    try {
        Scenes::CurrentCity();
        scratch.emplace();
    } catch (const std::exception& e) {
        err << "crowd: " << e.what() << "\n";
        return 1;
    }

    Engine::WindowSettings settings;
    settings.title = "crowd screenshot";
    settings.width = options.width;
    settings.height = options.height;
    settings.hidden = true;
    settings.resizable = false;
    settings.vsync = false;
    if (!Engine::Window::Open(settings, true)) {
        err << "crowd: a screenshot needs a display (a desktop, or Xvfb with DISPLAY set): "
            << Engine::Window::LastError() << "\n";
        return 1;
    }

    // Seeded as `crowd simulate --seed`; the folder is claimed and the map read already (StartGame repeats both).
    // Nobody watches the hidden window: the autopilot's run presses the half-time Continue and closes its cards.
    if (const std::string problem = StartGame({.seed = options.seed,
                                               .windowed = true,
                                               .adCardsCloseThemselves = true,
                                               .autoContinueAfterRealSeconds = kUnwatchedContinueSeconds});
        !problem.empty()) {
        err << "crowd: " << problem << "\n";
        Engine::Window::Close();
        return 1;
    }
    MatchSession session({.autoStart = !script, .autopilot = true});
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);

    ScreenShotScript::State state = ScreenShotScript::State::Running;
    auto due = [&] {
        if (script) return state != ScreenShotScript::State::Running;
        const PlayPhase phase = session.Phase();
        return phase == PlayPhase::Finished || (phase == PlayPhase::Running && session.MatchTime() >= options.at);
    };
    auto afterFrame = [&](float) {
        session.AfterFrame();
        if (script) state = script->Step(session);
    };
    const Engine::FrameLoopStop stop = Engine::RunFrames(
        {.frameSeconds = kFrame, .until = due, .watchdogSeconds = kWatchdogSeconds, .afterFrame = afterFrame});
    int code = 0;
    std::string problem;
    if (stop == Engine::FrameLoopStop::Watchdog) {
        err << "crowd: the match did not reach " << options.at << " s within " << kWatchdogSeconds
            << " s of wall time\n";
        code = 1;
    } else if (stop == Engine::FrameLoopStop::Quit) {
        err << "crowd: the game quit before the screenshot was due\n";
        code = 1;
    } else if (script && state == ScreenShotScript::State::Failed) {
        err << "crowd: " << script->Problem() << "\n";
        code = 1;
    } else {
        if (Engine::Graphics::CaptureScreenshot(options.out, &problem)) {
            out << "crowd: wrote " << options.out << " (" << options.width << " x " << options.height << ", seed "
                << options.seed;
            if (script)
                out << ", screen " << options.screen << ")\n";
            else
                out << ", match time " << std::fixed << std::setprecision(2) << session.MatchTime() << " s)\n";
        } else {
            err << "crowd: the screenshot was not written: " << problem << "\n";
            code = 1;
        }
    }
    Engine::Runtime::Reset();
    Engine::Window::Close();
    return code;
}

}  // namespace App
