// The crowd program: the game in a window (the default), and headless commands for testing and measuring.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "app/analytics_show.h"
#include "app/bench_match.h"
#include "app/bench_physics.h"
#include "app/bench_render.h"
#include "app/consent.h"
#include "app/game_data.h"
#include "app/options.h"
#include "app/play.h"
#include "app/prefs_reset.h"
#include "app/prefs_show.h"
#include "app/screen_shots.h"
#include "app/screenshot.h"
#include "app/simulate.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/storage_report.h"
#include "match/gameplay_camera.h"
#include "scenes/scenes.h"

namespace App {

// main calls this once, after the resources are found and before the first preference is written
// or a command starts, so whatever runs later already sees the chosen data folder, log level, seed
// and city.
void ApplyCommonOptions(const CommonOptions& options) {
    // An empty dataDir means --data-dir was not given, and the engine's own choice of folder
    // stands. The path has to be set before main stores the camera preference, or that save would
    // go to the other folder.
    if (!options.dataDir.empty()) Engine::DataFolder::SetPath(options.dataDir);
    // Any text other than "info" and "error" ends up as Warning. The IsMember check on --log
    // refuses unknown words during parsing, so a mistyped level is reported and does not land
    // here. A new level needs a change in both places.
    Engine::Log::SetMinimumLevel(options.logLevel == "info"    ? Engine::LogLevel::Info
                                 : options.logLevel == "error" ? Engine::LogLevel::Error
                                                               : Engine::LogLevel::Warning);
    Engine::Random::InitState(options.seed);
    // The city must be chosen before a command asks for its map: RunRenderBench, for one, starts
    // by reading Scenes::CurrentCity.
    Scenes::ChooseCity(options.citySeed);
}

// --seed N: the text is checked here, so that "-1", "0x10" or "1e3" are refused rather than read as some other seed.
uint64_t SeedOption(const std::string& text) {
    if (const auto seed = ParseSeed(text)) return *seed;
    // This is thrown while the command line is being parsed, and ValidationError is a kind of
    // ParseError, so main's last catch prints it as one line and exits with 2.
    throw CLI::ValidationError("--seed",
                               "must be a decimal number from 0 to 18446744073709551615, not \"" + text + "\"");
}

// --size WxH: a window size in pixels, read into `width` and `height`.
void AddWindowSizeOption(CLI::App& command, int& width, int& height) {
    // The callback keeps references to width and height and writes them during parsing, so both
    // must outlive app.parse; main passes fields of option structs that live as long as it does.
    // The help text is put together right here, so it shows the values the struct holds before
    // parsing, such as 540x960 for the render bench.
    command
        .add_option_function<std::string>(
            "--size",
            [&width, &height](const std::string& text) {
                // The whole text is parsed before either number is stored, so a refused size
                // leaves both defaults as they were.
                const auto size = ParseWindowSize(text);
                if (!size)
                    throw CLI::ValidationError("--size",
                                               "must be WIDTHxHEIGHT, each 16 to 8192 pixels, not \"" + text + "\"");
                width = size->width;
                height = size->height;
            },
            "Window size in pixels (" + std::to_string(width) + "x" + std::to_string(height) + " unless given)")
        ->type_name("WxH");
}

// Builds a check for number options with both ends written into the help and the error. The range
// text is made once and captured by value, since the validator lives on after this call. With
// FiniteNumber(1, 3600), the text "0.5" is refused as not a finite number in [1 - 3600].
CLI::Validator FiniteNumber(double low, double high) {
    const std::string range = "[" + CLI::detail::to_string(low) + " - " + CLI::detail::to_string(high) + "]";
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            // For CLI11 an empty string means the value is accepted; any other string is the error
            // message.
            if (ParseFiniteNumber(text, low, high)) return {};
            return "\"" + text + "\" is not a finite number in " + range;
        },
        "NUMBER in " + range);
}

}  // namespace App

// Works in fixed steps: declare the options, parse them, answer --version, find the resources,
// apply the common options, run the one chosen command, then shut the engine down. A bad command
// line exits with 2 and a failure in these steps with 1; otherwise the command's own code is
// returned.
int main(int argc, char** argv) {
    CLI::App app{"crowd: lead your crowd through the city, swallow the others, and be the biggest when time runs out."};
    bool version = false;
    app.add_flag("--version", version, "Print the version and exit");
    // Zero subcommands are allowed because the bare program opens the game; two at once are
    // refused, so at most one branch of the dispatch below can apply.
    app.require_subcommand(0, 1);
    app.fallthrough();  // the common options may also follow the command

    // Options are bound to these structs by reference and filled only by app.parse, so values read
    // before that call are still the defaults.
    App::CommonOptions common;
    app.add_option("--data-dir", common.dataDir, "Keep the profile and settings in DIR instead of the user data folder")
        ->type_name("DIR");
    app.add_option("--resources", common.resourcesDir,
                   "Read the game's resources from DIR (and its settings from the config folder beside DIR) instead "
                   "of the installed copy")
        ->type_name("DIR");
    // A callback is used instead of a plain binding because two things must be recorded: the
    // number, and that it was given at all. Later seedGiven decides whether a windowed game draws
    // a random seed. SeedOption throws first on bad text, so the flag is set only along with a
    // valid seed.
    app.add_option_function<std::string>(
           "--seed",
           [&](const std::string& text) {
               common.seed = App::SeedOption(text);
               common.seedGiven = true;
           },
           "Seed of the random generator, a decimal number from 0 to 2^64 - 1 (a run is a function of its seed)")
        ->type_name("N");

    app.add_option("--city-seed", common.citySeed,
                   "Play in the generator's city of this seed instead of the default city")
        ->type_name("N");
    // Empty means neither flag was given, and then the remembered choice is left alone; true and
    // false both overwrite it.
    std::optional<bool> turningCamera;
    // The exclamation mark makes the second name the negative form, which arrives as a count that
    // is not above zero. TakeLast lets the later flag win, so "--turning-camera
    // --no-turning-camera" gives false.
    app.add_flag_function(
           "--turning-camera,!--no-turning-camera", [&](std::int64_t count) { turningCamera = count > 0; },
           "Let the camera turn gently with the crowd (or keep its heading), and remember the choice")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    app.add_option("--log", common.logLevel, "Lowest level of log lines on standard error")
        ->type_name("LEVEL")
        ->check(CLI::IsMember({"info", "warning", "error"}));

    App::PlayOptions playOptions;
    auto* play = app.add_subcommand("play", "Open the game in a portrait window (the default)");
    play->add_flag("--autopilot", playOptions.autopilot,
                   "Watch the seed's match: the autopilot leads your crowd, every frame counts 1/60 s, and each "
                   "finished match prints its JSON line as simulate --json does");
    play->add_option("--units-limit", playOptions.unitsLimit, "Most units on the map at once")
        ->type_name("L")
        ->check(CLI::Range(1, 100000));
    play->add_option("--match-seconds", playOptions.matchSeconds,
                     "Seconds of game time each match lasts (default 90; shorter matches serve tests)")
        ->type_name("S")
        ->check(App::FiniteNumber(1, 3600));

    App::SimulateOptions simulate;
    auto* sim = app.add_subcommand("simulate", "Play whole matches headless and print each result");
    sim->add_option("--matches", simulate.matches, "Number of matches to play back to back")
        ->type_name("N")
        ->check(CLI::Range(1, 100000));
    sim->add_flag("--json", simulate.json, "Print one JSON object per match");
    sim->add_flag("--memory", simulate.memory, "Also print the resident memory after each match (for soak runs)");
    sim->add_option("--units-limit", simulate.unitsLimit, "Most units on the map at once")
        ->type_name("L")
        ->check(CLI::Range(1, 100000));
    sim->add_option("--match-seconds", simulate.matchSeconds,
                    "Seconds of game time each match lasts (default 90; shorter matches serve tests)")
        ->type_name("S")
        ->check(App::FiniteNumber(1, 3600));
    sim->add_option("--watchdog", simulate.watchdogSeconds,
                    "Seconds of wall time a match may take before the run is stopped as stuck (default: 120 + 0.06 per "
                    "unit of the limit)")
        ->type_name("SECONDS")
        ->check(App::FiniteNumber(1, 1e6));
    sim->add_flag("--idle-local", simulate.idleLocal,
                  "The local player gives no input: the leader stands still where it spawned, with no autopilot");
    sim->add_option("--local-rank", simulate.localRank,
                    "Set the local profile's experience to the start of rank R before the first match")
        ->type_name("R")
        ->check(CLI::Range(1, 1000));

    App::ScreenshotOptions screenshot;
    auto* shot =
        app.add_subcommand("screenshot", "Write a PNG of a seeded match at a moment (needs a display, e.g. Xvfb)");
    shot->add_option("--at", screenshot.at, "Seconds of match time after the start")
        ->type_name("SECONDS")
        ->check(App::FiniteNumber(0, 1e6));
    shot->add_option("--out", screenshot.out, "The PNG file to write")->type_name("FILE.png")->required();
    std::string screenNames;
    // The separator goes before each name except the first, which is recognised by the list still
    // being empty.
    for (const std::string& name : App::ShotScreenNames()) screenNames += (screenNames.empty() ? "" : ", ") + name;
    // A picture shows either a match moment or a screen, so giving both is a parse error. CLI11
    // looks up the excluded option by name at once, so --at must be added before this one.
    shot->add_option("--screen", screenshot.screen,
                     "An interface screen instead of a match moment, reached from the program's start: " + screenNames)
        ->type_name("NAME")
        ->excludes("--at");
    App::AddWindowSizeOption(*shot, screenshot.width, screenshot.height);

    auto* prefs = app.add_subcommand("prefs", "Look into the stored profile, or start a new one");
    // A bare "prefs" is refused here. The dispatch tests only show and reset, so without this rule
    // it would fall through to the last branch and open the game. The same holds for analytics and
    // bench below.
    prefs->require_subcommand(1);
    auto* prefsShow = prefs->add_subcommand(
        "show", "Print the preferences store as one JSON object, protected entries decrypted under their names");
    auto* prefsReset = prefs->add_subcommand(
        "reset", "Start a new profile: the stored one is set aside under a new name (never deleted)");

    auto* analytics = app.add_subcommand("analytics", "Look into the analytics events kept in the data folder");
    analytics->require_subcommand(1);
    auto* analyticsShow =
        analytics->add_subcommand("show", "Count the recorded events by name (damaged lines are named and skipped)");

    std::string consentVerb;
    auto* consent = app.add_subcommand(
        "consent", "Allow (accept) or refuse personalised advertising and analytics, or show the stored answer");
    // The verb is not checked while parsing; RunConsent judges it and returns 2 for an unknown
    // one, the same code as a parse error.
    consent->add_option("verb", consentVerb, "accept, refuse or show")->required();

    auto* bench = app.add_subcommand("bench", "Measure the game's costs (one JSON line per measurement)");
    bench->require_subcommand(1);
    App::MatchBenchOptions matchBench;
    auto* benchMatch = bench->add_subcommand(
        "match",
        "Whole 90-s headless matches at unit limits 1000, 2000 and 4000, timed (seeds ending early passed over)");
    benchMatch->add_option("--matches", matchBench.matches, "Full-length matches per unit limit")
        ->type_name("N")
        ->check(CLI::Range(1, 1000));
    benchMatch->add_option("--units-limit", matchBench.unitsLimits, "Unit limits to measure")
        ->type_name("L...")
        ->check(CLI::Range(15, 100000));
    App::PhysicsBenchOptions physicsBench;
    auto* benchPhysics = bench->add_subcommand(
        "physics",
        "Cost of one physics step of the match with 250, 500 and 1000 units against bare Box2D worlds of the same "
        "bodies, without and with the match's contact filter");
    benchPhysics->add_option("--units", physicsBench.unitCounts, "Unit counts to measure")
        ->type_name("N...")
        ->check(CLI::Range(15, 100000));
    App::RenderBenchOptions renderBench;
    auto* benchRender = bench->add_subcommand(
        "render", "Frames per second in a 540 x 960 window with 250, 500 and 1000 units on screen (needs a display)");
    // RunRenderBench measures for this long twice per count, with the interface and without it, so
    // the default 3 counts at 3 seconds make 18 seconds of measuring, plus the warm-up frames.
    benchRender->add_option("--seconds", renderBench.seconds, "Seconds measured per unit count")
        ->type_name("S")
        ->check(App::FiniteNumber(0.1, 600.0));
    // Counts below the fifteen leaders are fine here, because BuildInterface stops at the number
    // of walkers.
    benchRender->add_option("--units", renderBench.unitCounts, "Unit counts to measure")
        ->type_name("N...")
        ->check(CLI::Range(1, 100000));
    App::AddWindowSizeOption(*benchRender, renderBench.width, renderBench.height);

    try {
        // The option callbacks run inside this call, so what they throw is caught below. The two
        // help requests also derive from ParseError and must be caught first, or --help would be
        // reported as an error with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "crowd: " << e.what() << " (see crowd --help)\n";
        return 2;
    }

    // Answered before the resources are looked for, so --version works even where there are none.
    if (version) {
        std::cout << "crowd " << CROWD_VERSION << "\n";
        return 0;
    }
    if (!App::UseGameData(common.resourcesDir, std::cerr)) return 1;
    // True for play and for no command at all. A new headless command has to be added to this
    // list, or it would get a random seed whenever --seed is missing.
    const bool windowed = !(*sim || *shot || *prefs || *bench || *analytics || *consent);
    // Must come before ApplyCommonOptions, which hands the seed to the generator. Headless
    // commands keep the default seed, so repeated runs start from the same one.
    if (windowed && !common.seedGiven) common.seed = std::random_device{}();
    App::ApplyCommonOptions(common);
    if (turningCamera) {
        Engine::PlayerPrefs::SetInt(Gameplay::GameplayCamera::TurningKey, *turningCamera ? 1 : 0);
        if (!Engine::PlayerPrefs::Save()) return 1;  // the save has told why, in one line naming the file
    }
    int code = 0;
    // Nested commands are tested by their innermost subcommand, since bench, prefs and analytics
    // by themselves do not say what to run.
    if (*benchMatch) {
        matchBench.seed = common.seed;
        code = App::RunMatchBench(matchBench, std::cout, std::cerr);
    } else if (*benchPhysics) {
        physicsBench.seed = common.seed;
        // This bench returns no exit code and reports failure by throwing, so the exception is
        // turned into the one error line and code 1 here.
        try {
            App::RunPhysicsBench(std::cout, physicsBench);
        } catch (const std::exception& e) {
            std::cerr << "crowd: " << e.what() << "\n";
            code = 1;
        }
    } else if (*benchRender) {
        // No seed is passed: BuildScene places its units from a fixed seed of its own, so the same
        // options give the same starting crowd.
        code = App::RunRenderBench(renderBench, std::cout, std::cerr);
    } else if (*shot) {
        screenshot.seed = common.seed;
        code = App::RunScreenshot(screenshot, std::cout, std::cerr);
    } else if (*prefsShow) {
        code = App::RunPrefsShow(std::cout, std::cerr);
    } else if (*prefsReset) {
        code = App::RunPrefsReset(std::cout, std::cerr);
    } else if (*analyticsShow) {
        code = App::RunAnalyticsShow(std::cout, std::cerr);
    } else if (*consent) {
        code = App::RunConsent(consentVerb, std::cout, std::cerr);
    } else if (*sim) {
        simulate.seed = common.seed;
        code = App::RunSimulate(simulate, std::cout, std::cerr);
    } else {
        code = App::RunPlay(common, playOptions);
    }
    Engine::Runtime::Quit();  // the profile is saved on quit
    // Quit has to come before the check below, so that a failed save of the profile on quitting is
    // counted too. The check changes only a code of 0; a command's own code, such as 2 from
    // consent, is kept.
    Engine::Runtime::Reset();
    // A save that failed (each was logged once, naming the file and why) fails the command. `prefs show` never saves.
    if (code == 0 && !Engine::StorageReport::FirstFailure().empty()) code = 1;
    return code;
}
