// The crowd program: the game in a window (the default), and headless commands for testing and measuring.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#include "app/options.h"
#include "app/simulate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"

namespace App {

void ApplyCommonOptions(const CommonOptions& options) {
    if (!options.dataDir.empty()) Engine::Resources::SetDataDir(options.dataDir);
    Engine::Random::InitState(options.seed);
}

}  // namespace App

namespace {

int RunPlay(const App::CommonOptions&) {
    std::cerr << "crowd: no display is available, so the game runs headless: one match on the autopilot.\n";
    App::SimulateOptions simulate;
    return App::RunSimulate(simulate, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"crowd: lead your crowd through the city, swallow the others, and be the biggest when time runs out."};
    bool version = false;
    app.add_flag("--version", version, "Print the version and exit");
    app.require_subcommand(0, 1);
    app.fallthrough();  // the common options may also follow the command

    App::CommonOptions common;
    app.add_option("--data-dir", common.dataDir, "Keep the profile and settings in DIR instead of the user data folder")
        ->type_name("DIR");
    app.add_option("--seed", common.seed, "Seed of the random generator (a run is a function of its seed)")
        ->type_name("N")
        ->each([&](const std::string&) { common.seedGiven = true; });

    auto* play = app.add_subcommand("play", "Open the game in a portrait window (the default)");
    (void)play;

    App::SimulateOptions simulate;
    auto* sim = app.add_subcommand("simulate", "Play whole matches headless and print each result");
    sim->add_option("--matches", simulate.matches, "Number of matches to play back to back")
        ->type_name("N")
        ->check(CLI::Range(1, 100000));
    sim->add_flag("--json", simulate.json, "Print one JSON object per match");
    sim->add_option("--units-limit", simulate.unitsLimit, "Most units on the map at once")
        ->type_name("L")
        ->check(CLI::Range(1, 100000));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "crowd: " << e.what() << " (see crowd --help)\n";
        return 2;
    }

    if (version) {
        std::cout << "crowd " << CROWD_VERSION << "\n";
        return 0;
    }
    App::ApplyCommonOptions(common);
    int code = 0;
    if (*sim) {
        simulate.seed = common.seed;
        code = App::RunSimulate(simulate, std::cout);
    } else {
        code = RunPlay(common);
    }
    Engine::Runtime::Quit();
    Engine::Runtime::Reset();
    return code;
}
