// crowd_screen_player: plays seeded matches with a player that reads only the screen (ScreenReadingPlayer) and
// measures how it fares: per match its place, the result and how long its crowd lived; in all, the mean survival
// time and place and how many matches it lived through the first 30 seconds. Each match is the first of a fresh
// install (a data folder of its own), headless, as `crowd simulate` plays them but with the player's own steering.
//
//   crowd_screen_player --matches 20 --first-seed 1
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/match_report.h"
#include "app/match_session.h"
#include "app/scratch_data_dir.h"
#include "app/start_up.h"
#include "engine/core/frame_loop.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "match/gameplay_controller.h"
#include "profile/skins.h"
#include "scenes/loading_scene.h"
#include "screen_reading_player.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kSurvivalMark = 30;
constexpr double kWatchdogSeconds = 300;

struct Outcome {
    bool played = false;
    App::MatchReport report;
    float survived = 0;                        // seconds the player's crowd lived
    double badgesSeen = 0, wanderersSeen = 0;  // per frame, on average
};

Outcome PlayOne(uint64_t seed, int width, int height) {
    Outcome outcome;
    const App::ScratchDataDir scratch;
    if (const std::string problem = App::StartGame({.seed = seed,
                                                    .claim = App::StartOptions::Claim::None,
                                                    .autoContinueAfterRealSeconds = App::kUnwatchedContinueSeconds});
        !problem.empty()) {
        std::cerr << "crowd_screen_player: " << problem << "\n";
        return outcome;
    }
    Engine::Screen::SetSize(width, height);
    App::MatchSession session({.autoStart = true, .autopilot = false});
    std::unique_ptr<App::MatchWatch> watch;
    const Brimlark::ScopedConnection newMatch =
        Gameplay::GameplayController::OnInstanceChanged().AddListener([&](Gameplay::GameplayController* gameplay) {
            if (gameplay && !watch) watch = std::make_unique<App::MatchWatch>(*gameplay, 0);
        });
    std::unique_ptr<Tools::ScreenReadingPlayer> player;
    long frames = 0;
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
    const Engine::FrameLoopStop stop =
        Engine::RunFrames({.frameSeconds = kFrame,
                           .until = [&] { return watch && watch->Finished(); },
                           .watchdogSeconds = kWatchdogSeconds,
                           .afterFrame =
                               [&](float) {
                                   session.AfterFrame();
                                   if (session.Phase() != App::PlayPhase::Running) return;
                                   if (!player) {
                                       const Data::Skins::Skin* creep = Data::Skins::Skins::Instance()->Creep();
                                       player = std::make_unique<Tools::ScreenReadingPlayer>(creep->Color());
                                   }
                                   player->Look();
                                   ++frames;
                                   outcome.badgesSeen += static_cast<double>(player->Seen().others.size());
                                   outcome.wanderersSeen += static_cast<double>(player->Seen().wanderers.size());
                               }});
    player.reset();
    if (stop != Engine::FrameLoopStop::Done || !watch) {
        std::cerr << "crowd_screen_player: the match of seed " << seed << " did not finish\n";
        Engine::Runtime::Reset();
        return outcome;
    }
    outcome.played = true;
    outcome.report = watch->Result();
    outcome.survived = outcome.report.matchTime;
    if (frames > 0) {
        outcome.badgesSeen /= static_cast<double>(frames);
        outcome.wanderersSeen /= static_cast<double>(frames);
    }
    Engine::Runtime::Reset();
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays seeded matches with a player that reads only the screen, and measures it."};
    int matches = 20;
    uint64_t firstSeed = 1;
    int width = 540, height = 960;
    app.add_option("--matches", matches, "matches to play, one seed each")->check(CLI::PositiveNumber);
    app.add_option("--first-seed", firstSeed, "the first match's seed; the next ones count up");
    app.add_option("--width", width, "screen width in pixels")->check(CLI::PositiveNumber);
    app.add_option("--height", height, "screen height in pixels")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    int played = 0, lived30 = 0;
    double survivedSum = 0, placeSum = 0;
    for (int i = 0; i < matches; ++i) {
        const uint64_t seed = firstSeed + static_cast<uint64_t>(i);
        Outcome outcome;
        try {
            outcome = PlayOne(seed, width, height);
        } catch (const std::exception& e) {
            std::cerr << "crowd_screen_player: seed " << seed << ": " << e.what() << "\n";
            return 1;
        }
        if (!outcome.played) return 1;
        const App::MatchReport& r = outcome.report;
        const bool lost = r.result == "Lose";
        const int place = r.localPlaceIndex + 1;
        std::printf(
            "seed %llu: %s, place %d of %zu, lived %.1f s, on average %.1f other badges and %.1f wanderers "
            "seen\n",
            static_cast<unsigned long long>(seed), r.result.c_str(), place, r.crowds.size(), outcome.survived,
            outcome.badgesSeen, outcome.wanderersSeen);
        ++played;
        survivedSum += outcome.survived;
        placeSum += place;
        if (!lost || outcome.survived >= kSurvivalMark) ++lived30;
    }
    std::printf("%d matches: mean survival %.1f s, mean place %.2f, %d of %d lived 30 s\n", played,
                survivedSum / played, placeSum / played, lived30, played);
    return 0;
}
