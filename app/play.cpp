#include "app/play.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include <SDL2/SDL.h>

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
#include "input/input_templates.h"
#include "input/input_ui_spawner.h"
#include "scenes/loading_scene.h"
#include "services/consent_dialog.h"
#include "ui/game_consent_dialog.h"

namespace App {
namespace {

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
    // The consent question is the game's own popup in the window; unwatched runs keep the silent dialog (private).
    Services::ConsentDialog::Install(std::make_unique<UI::GameConsentDialog>());
    // The screens take it from here: the menu starts a match, back (Escape) goes back and quits from the menu.
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);

    Engine::LoopOptions loop;
    loop.afterFrame = [](float seconds) {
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
