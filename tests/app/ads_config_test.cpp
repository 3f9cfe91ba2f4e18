// The game's own ad provider in the real program: a bad config/ads.json stops the start with one line naming the
// file and the field, a missing one gives the defaults, and whatever the ads do (shown, slow, failing, switched off)
// `crowd simulate` prints the same bytes for a seed, its half-time cards closing themselves.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/resources.h"
#include "support/crowd_process.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::CrowdCommand;
using TestSupport::CrowdProcess;
using TestSupport::CrowdRun;

class AdsConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        root =
            fs::temp_directory_path() / ("ads-config-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    /// `crowd simulate --seed 1 --matches 1` in a fresh data folder, with a configuration folder whose ads.json holds
    /// `ads` (none when nullptr); `matches` full-length matches instead of one short one when given.
    CrowdRun Simulate(const std::string& name, const char* ads, int matches = 0) {
        const fs::path config = root / (name + "-config");
        const fs::path data = root / (name + "-data");
        fs::create_directories(config);
        fs::create_directories(data);
        for (const char* file : {"crypto.json", "store.json"})
            fs::copy_file(Engine::Resources::ConfigDir() / file, config / file);
        if (ads) std::ofstream(config / "ads.json", std::ios::binary) << ads;
        CrowdCommand command;
        command.args = {
            "simulate",   "--seed",     "1", "--matches", "1", "--match-seconds", TestSupport::kShortMatchSeconds,
            "--data-dir", data.string()};
        if (matches > 0)
            command.args = {"simulate",   "--seed",     "1", "--matches", std::to_string(matches),
                            "--data-dir", data.string()};
        command.env = {"CROWD_CONFIG=" + config.string()};
        return CrowdProcess(command).Wait();
    }
    fs::path root;
};

TEST_F(AdsConfigTest, ABadFileStopsTheStartWithOneLineNamingTheFileAndTheField) {
    struct Case {
        const char* ads;
        const char* error;
    };
    const std::vector<Case> cases = {
        {R"({"fillRate": {"banner": 2}})", "ads.json: fillRate.banner: must be a number from 0 to 1, found 2"},
        {R"({"loadSeconds": -1})", "ads.json: loadSeconds: must be a number from 0 to 600"},
        {"{\"enabled\": ", "ads.json: not valid JSON"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        const CrowdRun run = Simulate("bad" + std::to_string(i++), c.ads);
        EXPECT_NE(run.code, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(TestSupport::Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

TEST_F(AdsConfigTest, WhateverTheAdsDoTheSimulationPrintsTheSameBytes) {
    const CrowdRun reference = Simulate("missing", nullptr);
    ASSERT_EQ(reference.code, 0) << reference.err;
    ASSERT_NE(reference.out.find("match 0:"), std::string::npos) << reference.out;
    struct Case {
        const char* name;
        const char* ads;
    };
    const std::vector<Case> cases = {
        {"always ready", "{}"},
        {"switched off", R"({"enabled": false})"},
        {"half filled and slow", R"({"fillRate": {"interstitial": 0.5, "rewarded": 0.5}, "loadSeconds": 3})"},
        {"failing", R"({"initializeError": "offline", "showError": {"interstitial": "broken"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CrowdRun run = Simulate(c.name, c.ads);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, reference.out);
    }
}

TEST_F(AdsConfigTest, TheHalfTimeAdvertisementStopsTheMatchWithoutChangingIt) {
    // Full-length matches reach half time, whose Continue shows an interstitial; the third match of seed 1 has
    // creeps that turn at a path point while the card is up.
    const CrowdRun off = Simulate("full off", R"({"enabled": false})", 3);
    ASSERT_EQ(off.code, 0) << off.err;
    const CrowdRun on = Simulate("full on", "{}", 3);
    EXPECT_EQ(on.code, 0) << on.err;
    EXPECT_EQ(on.out, off.out);
}

}  // namespace
