// Whole matches through `crowd simulate`: the same seed and data folder print the same text, and each match's line
// holds a consistent outcome — fifteen crowds in rating order, one of them local, experience paid by place and a
// result that follows the local place.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/simulate.h"
#include "engine/core/data_folder.h"
#include "engine/core/random.h"
#include "match/game_mode_controller.h"
#include "profile/profile_fixture.h"

namespace {

// A fresh profile for every run: the store and the users, skins and content assets are forgotten between runs.
class SimulateTest : public TestSupport::ProfileTest {
protected:
    /// Runs `crowd simulate --json` as a fresh process would, in a data folder of its own; returns what it printed.
    std::string Simulate(const std::string& folder, uint64_t seed, int matches, int unitsLimit, float matchSeconds = 0,
                         bool idleLocal = false, int localRank = 0) {
        NewRun();
        const auto dir = dataDir / folder;
        std::filesystem::create_directories(dir);
        Engine::DataFolder::SetPath(dir);
        Engine::Random::InitState(seed);
        App::SimulateOptions options;
        options.seed = seed;
        options.matches = matches;
        options.json = true;
        options.unitsLimit = unitsLimit;
        options.matchSeconds = matchSeconds;
        options.idleLocal = idleLocal;
        options.localRank = localRank;
        std::ostringstream out, err;
        EXPECT_EQ(App::RunSimulate(options, out, err), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        Engine::DataFolder::SetPath(dataDir);
        return out.str();
    }

    static std::vector<nlohmann::json> Lines(const std::string& text) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(SimulateTest, TheSameSeedAndDataFolderPrintTheSameTextAndAnotherSeedDiffers) {
    const std::string first = Simulate("a", 7, 2, 120);
    const std::string again = Simulate("b", 7, 2, 120);
    const std::string other = Simulate("c", 8, 2, 120);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(Lines(first).size(), 2u);
}

TEST_F(SimulateTest, EachMatchLineIsAConsistentOutcome) {
    const std::vector<nlohmann::json> lines = Lines(Simulate("m", 3, 2, 150));
    ASSERT_EQ(lines.size(), 2u);
    Gameplay::GameModeController mode;  // its experience table, as the match pays it
    for (size_t m = 0; m < lines.size(); ++m) {
        const nlohmann::json& line = lines[m];
        SCOPED_TRACE("match " + std::to_string(m));
        EXPECT_EQ(line["seed"], 3);
        EXPECT_EQ(line["match"], m);
        const float time = line["match_time"];
        EXPECT_GT(time, 0);
        EXPECT_LE(time, 90.0f + 0.05f);
        EXPECT_GT(line["prespawned_creeps"].get<int>(), 0);
        EXPECT_GE(line["units_at_start"].get<int>(), line["prespawned_creeps"].get<int>() + 15);

        const auto& crowds = line["crowds"];
        ASSERT_EQ(crowds.size(), 15u);
        int locals = 0;
        for (size_t place = 0; place < crowds.size(); ++place) {
            const auto& crowd = crowds[place];
            EXPECT_EQ(crowd["place_index"], place);
            if (place > 0) {
                EXPECT_LE(crowd["units"].get<int>(), crowds[place - 1]["units"].get<int>()) << place;
            }
            EXPECT_EQ(crowd["experience_gain"], mode.GetRewardExperience(static_cast<int>(place))) << place;
            EXPECT_FALSE(crowd["nickname"].get<std::string>().empty());
            EXPECT_FALSE(crowd["skin"].get<std::string>().empty());
            if (crowd["local"]) {
                ++locals;
                EXPECT_EQ(line["local_place_index"], place);
            }
        }
        EXPECT_EQ(locals, 1);

        const std::string result = line["result"];
        if (line["local_place_index"] == 0) {
            EXPECT_EQ(result, "Win") << "a first place always wins";
        } else {
            EXPECT_TRUE(result == "TimeOut" || result == "Lose") << result;
        }
        if (result == "TimeOut") {
            EXPECT_NEAR(time, 90, 0.05);
        }
    }
}

// The tests that play matches for another subject shorten them: a shortened match ends at its own length, on its time
// out, and its first seconds are the full match's.
TEST_F(SimulateTest, AShortenedMatchEndsAtItsLengthAndStartsAsTheFullOne) {
    const std::vector<nlohmann::json> full = Lines(Simulate("full", 4, 1, 150));
    const std::vector<nlohmann::json> shortened = Lines(Simulate("short", 4, 1, 150, 20));
    ASSERT_EQ(full.size(), 1u);
    ASSERT_EQ(shortened.size(), 1u);
    const float time = shortened[0]["match_time"];
    if (shortened[0]["result"] == "Lose") {
        EXPECT_LT(time, 20);
    } else {
        EXPECT_NEAR(time, 20, 0.05);
    }
    EXPECT_EQ(shortened[0]["prespawned_creeps"], full[0]["prespawned_creeps"]);
    EXPECT_EQ(shortened[0]["units_at_start"], full[0]["units_at_start"]);
    EXPECT_EQ(shortened[0]["crowds"].size(), 15u);
}

// A player who has not touched the screen yet: the leader stands where it spawned. Whether the start is a lone
// leader (rank 1) or six units (rank 6), no bot starts near enough to take the crowd in the first ten seconds. The
// seeds are starts in which a bot used to.
TEST_F(SimulateTest, AnIdleLocalPlayerIsNotTakenInTheFirstTenSeconds) {
    struct Case {
        int rank;
        std::vector<uint64_t> seeds;
    };
    const std::vector<Case> cases = {{1, {6, 18, 20, 22, 26, 28}}, {6, {34, 44, 82, 94, 98, 119}}};
    for (const Case& c : cases) {
        for (const uint64_t seed : c.seeds) {
            SCOPED_TRACE("rank " + std::to_string(c.rank) + ", seed " + std::to_string(seed));
            const std::vector<nlohmann::json> lines = Lines(
                Simulate("idle" + std::to_string(c.rank) + "-" + std::to_string(seed), seed, 1, 0, 12, true, c.rank));
            ASSERT_EQ(lines.size(), 1u);
            const float time = lines[0]["match_time"];
            EXPECT_FALSE(lines[0]["result"] == "Lose" && time < 10) << "taken after " << time << " s";
        }
    }
}

}  // namespace
