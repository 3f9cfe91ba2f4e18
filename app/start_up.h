#pragma once
// The one start of a run of the game, shared by every command (play, simulate, screenshot, the benchmarks) and the
// tests that play whole matches: a clean engine and game, the seed, the data folder claimed, the city map read, every
// scene and template registered, the physics world and the frame's phases hooked in. What a command adds on top (a
// window overlay, a session that starts matches) comes after it.
//
//   if (const std::string problem = App::StartGame({.seed = seed}); !problem.empty()) { err << "crowd: " << ...; }
//   Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
#include <cstdint>
#include <optional>
#include <string>

#include "match/crowd_grouping.h"

namespace App {

struct StartOptions {
    /// Seeds the random generator, as `--seed` does (0 is a seed like any other).
    uint64_t seed = 0;
    /// How the run holds the data folder.
    enum class Claim {
        Exclusive,  ///< the headless commands: a folder another copy holds stops the run
        Window,     ///< the window: a folder another copy holds is played on without saving
        None,       ///< benchmarks and tests that save nothing of their own
    } claim = Claim::Exclusive;
    /// Installs the phases of a windowed run (an open window's events and drawing) instead of the headless ones.
    bool windowed = false;
    /// Advertisement cards close themselves after their countdown, since nobody is there to close them: always in a
    /// headless run, and in a window when this is set (the autopilot).
    bool adCardsCloseThemselves = false;
    /// When set, the half-time panel's Continue is pressed this many seconds of real time after it became pressable
    /// (kUnwatchedContinueSeconds on the autopilot), so that unwatched runs never stall in the slow motion. Unset:
    /// it waits for the player.
    std::optional<float> autoContinueAfterRealSeconds = std::nullopt;
    /// How a crowd's members collide (tests and benchmarks choose; the game plays Triggers).
    Gameplay::Units::CrowdGrouping crowdGrouping = Gameplay::Units::CrowdGrouping::Triggers;
};

/// The real seconds after which a run nobody watches presses the half-time Continue (60 frames headless).
inline constexpr float kUnwatchedContinueSeconds = 1.0f;

/// Starts a run from a fresh program's state (Engine::EngineContext::Reset with the game's resets registered).
/// Returns "" when the game is ready for its first scene, else the one line that says why it cannot start (the data
/// folder in use or unusable, the city map missing or broken). An open window is kept.
std::string StartGame(const StartOptions& options);

}  // namespace App
