#include "app/start_up.h"

#include <exception>

#include "app/data_folder_claim.h"
#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/engine_context.h"
#include "engine/platform/main_loop.h"
#include "foundation/game_resets.h"
#include "scenes/scenes.h"
#include "services/analytics.h"
#include "ui/unwatched_run.h"

namespace App {

std::string StartGame(const StartOptions& options) {
    Brimlark::RegisterGameResets();
    Engine::EngineContext::Reset();
    Engine::Random::InitState(options.seed);
    // The run's options go into its fresh state. What the run does where nobody watches it: a headless run has nobody
    // to close an advertisement at all.
    UI::CurrentUnwatchedRun() = {
        .adCardsCloseThemselves = options.adCardsCloseThemselves || !options.windowed,
        .autoContinueAfterRealSeconds = options.autoContinueAfterRealSeconds,
    };
    Gameplay::Units::RunCrowdGrouping() = options.crowdGrouping;
    switch (options.claim) {
        case StartOptions::Claim::Exclusive:
            if (std::string problem = ClaimDataFolder(); !problem.empty()) return problem;
            break;
        case StartOptions::Claim::Window: ClaimDataFolderForWindow(); break;
        case StartOptions::Claim::None: break;
    }
    try {
        Scenes::CurrentCity();
    } catch (const std::exception& e) {
        return e.what();
    }
    Scenes::RegisterAll();
    if (std::string problem = Scenes::InstallBuiltInAds(); !problem.empty()) return problem;
    // The placements' ad events go to analytics (kept only once the player has agreed).
    Services::Analytics::ConnectAdEvents();
    Engine::Physics2D::Install();
    if (options.windowed)
        Engine::MainLoop::InstallWindowed();
    else
        Engine::MainLoop::InstallHeadless();
    return {};
}

}  // namespace App
