// `crowd play --autopilot` in a window plays the seed's match as `crowd simulate` does headless, to the byte of its
// JSON line (the browser build's page compares its result with that line too). The window is real, so the test is
// skipped, saying why, without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/crowd_process.h"

namespace {

using TestSupport::CrowdProcess;

/// A data folder of its own for one run: both runs start from a new profile.
struct FreshFolder {
    const std::filesystem::path path;
    explicit FreshFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~FreshFolder() { std::filesystem::remove_all(path); }
};

TEST(PlayAutopilotTest, TheWindowPlaysTheSeedsMatchAsSimulatePrintsIt) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (DISPLAY is not set)";
    const FreshFolder simulated("crowd-play-autopilot-simulate"), played("crowd-play-autopilot-window");
    const TestSupport::CrowdRun simulate =
        CrowdProcess::Run({.args = {"--data-dir", simulated.path.string(), "--seed", "11", "simulate", "--json",
                                    "--match-seconds", TestSupport::kShortMatchSeconds}});
    ASSERT_EQ(simulate.code, 0) << simulate.err;
    const std::string expected = TestSupport::Lines(simulate.out).at(0);

    CrowdProcess window({.args = {"--data-dir", played.path.string(), "--seed", "11", "play", "--autopilot",
                                  "--match-seconds", TestSupport::kShortMatchSeconds}});
    // A 20-second match at the window's 60 frames a second, with room for a slow software renderer.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (TestSupport::Lines(window.OutputSoFar()).empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const TestSupport::CrowdRun run = window.Stop();
    if (run.err.find("no display is available") != std::string::npos) GTEST_SKIP() << run.err;
    const auto lines = TestSupport::Lines(run.out);
    ASSERT_FALSE(lines.empty()) << "no match finished in the window:\n" << run.err;
    EXPECT_EQ(lines.at(0), expected);
}

}  // namespace
