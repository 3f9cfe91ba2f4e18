#include "app/play.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <SDL2/SDL.h>

#include "app/match_report.h"
#include "app/match_rules.h"
#include "app/match_session.h"
#include "app/page_hooks.h"
#include "app/simulate.h"
#include "app/start_up.h"
#include "app/stick_overlay.h"
#include "app/storage_notice_overlay.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/browser_loop.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/ui/pointer_dispatch.h"
#include "input/input_templates.h"
#include "input/input_ui_spawner.h"
#include "match/gameplay_controller.h"
#include "match/units_controller.h"
#include "scenes/loading_scene.h"
#include "services/consent_dialog.h"
#include "ui/game_consent_dialog.h"

namespace App {
namespace {

// An autopilot window advances by the fixed step of the headless runs, whatever the display's refresh.
constexpr float kAutopilotFrame = 1.0f / 60;

/// The steering stick: the chosen direction provider, kept by a spawner that survives every scene load (the match
/// UI's place until the HUD exists).
void CreateInputUI() {
    InputWrapper::RegisterDirectionProviderTemplates();
    Engine::GameObject* ui = Engine::GameObject::Create("InputUI");
    Engine::GameObject::DontDestroyOnLoad(ui);
    ui->AddComponent<InputWrapper::InputUISpawner>();
}

/// SDL opens a window even without a display, on its offscreen or dummy video driver: nobody could see or play it.
bool WindowIsOnADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

int RunHeadlessInstead(const CommonOptions& options, const PlayOptions& play, const std::string& why) {
    std::cerr << "crowd: no display is available (" << why
              << "), so the game runs headless: one simulated match on the autopilot.\n";
    SimulateOptions simulate;
    simulate.seed = options.seed;
    simulate.json = play.autopilot;
    simulate.unitsLimit = play.unitsLimit;
    simulate.matchSeconds = play.matchSeconds;
    return RunSimulate(simulate, std::cout, std::cerr);
}

/// The window's matches as the page sees them (PageHooks): the first idle map (the menu is up) and each match's
/// clock; on the autopilot the seed's matches start at once (MatchSession), each is read while it plays and its JSON
/// line is printed (and handed to the page) when it finishes.
class WatchedMatches {
public:
    WatchedMatches(uint64_t seed, bool autopilot, const MatchRulesOptions& rules)
        : _seed(seed), _session({.autoStart = autopilot, .autopilot = autopilot}), _rules(rules) {
        if (!autopilot) return;
        _newMatch = Gameplay::GameplayController::OnInstanceChanged().AddListener(
            [this](Gameplay::GameplayController* gameplay) {
                if (gameplay) _watch = std::make_unique<MatchWatch>(*gameplay, _match);
            });
    }

    void AfterFrame(std::ostream& out) {
        _session.AfterFrame();
        const PlayPhase phase = _session.Phase();
        if (!_menuTold && phase != PlayPhase::Loading) {
            _menuTold = true;
            PageHooks::MenuShown();
        }
        if (phase == PlayPhase::Running) {
            const int seconds = static_cast<int>(_session.MatchTime());
            if (seconds > _secondsTold) {
                _secondsTold = seconds;
                PageHooks::MatchTime(seconds);
            }
        } else if (phase != PlayPhase::Finished) {
            _secondsTold = 0;  // the next match's clock is told from its first second
        }
        if (!_watch || !_watch->Finished()) return;
        const std::string line = MatchJsonLine(_seed, false, _watch->Result());
        out << line << std::flush;
        PageHooks::MatchResult(line);
        _watch.reset();
        ++_match;
    }

private:
    const uint64_t _seed;
    MatchSession _session;
    std::unique_ptr<MatchWatch> _watch;
    int _match = 0;
    int _secondsTold = 0;
    bool _menuTold = false;
    const MatchRules _rules;
    Brimlark::ScopedConnection _newMatch;
};

/// The end of a windowed session: the profile saved on quit, the engine, the sound and the window closed.
void EndPlay() {
    if (!Engine::Runtime::IsQuitting()) Engine::Runtime::Quit();  // the profile is saved on quit
    Engine::Runtime::Reset();
    Engine::Audio::Close();
    Engine::Window::Close();
}

}  // namespace

int RunPlay(const CommonOptions& options, const PlayOptions& play) {
    Engine::WindowSettings settings;  // portrait 540 x 960
    settings.title = "crowd";
#if defined(__linux__) && !defined(__ANDROID__)
    // Without an X or Wayland display there is nothing to open a window on; say so before SDL and the drivers try.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return RunHeadlessInstead(options, play, "neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
    if (!Engine::Window::Open(settings, true)) return RunHeadlessInstead(options, play, Engine::Window::LastError());
    if (!WindowIsOnADisplay()) {
        const std::string driver = SDL_GetCurrentVideoDriver();
        Engine::Window::Close();
        return RunHeadlessInstead(options, play, "only SDL's " + driver + " video driver");
    }
    // On the autopilot nobody plays: the run presses the half-time Continue and closes its advertisement cards.
    const std::optional<float> autoContinue = play.autopilot ? std::optional(kUnwatchedContinueSeconds) : std::nullopt;
    if (const std::string problem = StartGame({.seed = options.seed,
                                               .claim = StartOptions::Claim::Window,
                                               .windowed = true,
                                               .adCardsCloseThemselves = play.autopilot,
                                               .autoContinueAfterRealSeconds = autoContinue});
        !problem.empty()) {
        std::cerr << "crowd: " << problem << "\n";
        Engine::Window::Close();
        return 1;
    }
    Engine::Audio::Open();  // silent, and still playable, without a sound device
    // The window's events, then the touches routed to the stick and the other pointer targets.
    Engine::Runtime::SetInputPump([] {
        Engine::Window::PumpEvents();
        Engine::Input::BeginFrame();
        Engine::UI::DispatchPointerEvents(Engine::Input::pointerEvents());
    });
    CreateInputUI();
    // The consent question is the game's own popup in the window; the autopilot, like every unwatched run, keeps the
    // silent dialog (private).
    if (!play.autopilot) Services::ConsentDialog::Install(std::make_unique<UI::GameConsentDialog>());
    const auto matches = std::make_shared<WatchedMatches>(
        options.seed, play.autopilot,
        MatchRulesOptions{.unitsLimit = play.unitsLimit, .matchSeconds = play.matchSeconds});
    // The screens take it from here: the menu starts a match, back (Escape) goes back and quits from the menu.
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);

    // A player's frames count the real time they took (0); the autopilot's the fixed step.
    Engine::FrameLoopOptions loop{.frameSeconds = play.autopilot ? kAutopilotFrame : 0,
                                  .afterFrame = [matches](float seconds) {
                                      matches->AfterFrame(std::cout);
                                      QueueStickOverlay();
                                      QueueStorageNotices(seconds);
                                  }};
#if defined(__EMSCRIPTEN__)
    Engine::BrowserLoop::Run(std::move(loop), [] {
        EndPlay();
        PageHooks::Ended();
    });
#else
    // Closing the window, a quit from the menu: every way the loop ends is the end of the session.
    Engine::MainLoop::RunWindowed(std::move(loop));
    EndPlay();
    return 0;
#endif
}

}  // namespace App
