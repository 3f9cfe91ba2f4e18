#include "app/play.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include <SDL2/SDL.h>

#include "app/match_session.h"
#include "app/simulate.h"
#include "app/start_up.h"
#include "app/stick_overlay.h"
#include "app/storage_notice_overlay.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/ui/pointer_dispatch.h"
#include "foundation/scenes_controller.h"
#include "input/input_templates.h"
#include "input/input_ui_spawner.h"
#include "scenes/loading_scene.h"
#include "ui/main_menu_screen.h"
#include "ui/screen_controller.h"

namespace App {
namespace {

bool ClickedOrSpace() {
    for (const Engine::PointerEvent& event : Engine::Input::pointerEvents())
        if (event.phase == Engine::PointerPhase::Down) return true;
    return Engine::Input::GetKeyDown(Engine::KeyCode::Space) || Engine::Input::GetKeyDown(Engine::KeyCode::Return);
}

void Restart() {
    if (auto* loader = Scenes::ScenesController::Instance()) loader->Restart();
}

/// What the keys and clicks of the frame just run mean in the phase the player sees.
void HandleControls(MatchSession& session) {
    switch (session.Phase()) {
        case PlayPhase::Loading: break;
        case PlayPhase::Idle:
            // The main menu starts the match itself (its search for opponents first), and its taps and keys are
            // its own; back with nothing to go back to leaves the game.
            if (UI::ScreenController* screens = UI::ScreenController::GetInstance()) {
                screens->ExitFromAppAtBackPressed = true;
                if (dynamic_cast<UI::Screens::MainMenuScreen*>(screens->CurrentScreen())) break;
            }
            if (Engine::Input::BackPressed())
                Engine::Window::RequestQuit();
            else if (ClickedOrSpace())
                session.Start();
            break;
        case PlayPhase::Running:
            if (Engine::Input::BackPressed()) Restart();  // back to the idle map
            break;
        case PlayPhase::Finished:
            if (Engine::Input::BackPressed() || ClickedOrSpace()) Restart();
            break;
    }
}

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

int RunHeadlessInstead(const CommonOptions& options, const std::string& why) {
    std::cerr << "crowd: no display is available (" << why
              << "), so the game runs headless: one simulated match on the autopilot.\n";
    SimulateOptions simulate;
    simulate.seed = options.seed;
    return RunSimulate(simulate, std::cout, std::cerr);
}

}  // namespace

int RunPlay(const CommonOptions& options) {
    Engine::WindowSettings settings;  // portrait 540 x 960
    settings.title = "crowd";
#if defined(__linux__) && !defined(__ANDROID__)
    // Without an X or Wayland display there is nothing to open a window on; say so before SDL and the drivers try.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return RunHeadlessInstead(options, "neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
    if (!Engine::Window::Open(settings, true)) return RunHeadlessInstead(options, Engine::Window::LastError());
    if (!WindowIsOnADisplay()) {
        const std::string driver = SDL_GetCurrentVideoDriver();
        Engine::Window::Close();
        return RunHeadlessInstead(options, "only SDL's " + driver + " video driver");
    }
    if (const std::string problem =
            StartGame({.seed = options.seed, .claim = StartOptions::Claim::Window, .windowed = true});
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
    MatchSession session({});
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);

    Engine::LoopOptions loop;
    loop.afterFrame = [&session](float seconds) {
        session.AfterFrame();
        HandleControls(session);
        QueueMatchOverlay(session);
        QueueStickOverlay();
        QueueStorageNotices(seconds);
    };
    Engine::MainLoop::RunWindowed(loop);
    if (!Engine::Runtime::IsQuitting()) Engine::Runtime::Quit();  // the profile is saved on quit
    Engine::Runtime::Reset();
    Engine::Audio::Close();
    Engine::Window::Close();
    return 0;
}

}  // namespace App
