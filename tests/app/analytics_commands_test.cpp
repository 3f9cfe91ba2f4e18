// The analytics file over whole runs of `crowd simulate` (the start, each finished match and the ads shown reported,
// nothing at all without the player's yes, the matches the same either way), `crowd analytics show` with damaged lines,
// and `crowd consent`.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/analytics_show.h"
#include "app/consent.h"
#include "app/simulate.h"
#include "engine/core/player_prefs.h"
#include "services/analytics_file.h"
#include "services/consent_answer.h"
#include "support/crowd_process.h"
#include "support/store_fixture.h"

namespace {

// Calls the commands' entry functions inside the test process against the fixture's data folder,
// then judges them by return code, by the text left in two string streams, and by the JSON-lines
// file on disk. NewRun stands between a command that stores something and the one that must find
// it, the way two separate program starts would. The streams gather text across calls within one
// test, so a check on a later command's text needs them emptied first.
class AnalyticsCommandsTest : public TestSupport::StoreTest {
protected:
    std::filesystem::path AnalyticsFile() const { return dataDir / Services::kAnalyticsFileName; }
    // Reads the event names in file order. It suits intact files only: a blank or cut-off line
    // makes the JSON parser throw, and so does a line whose name is missing, which fails the test.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        std::istringstream in(ReadFile(AnalyticsFile()));
        for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }
    std::ostringstream out, err;
};

// Runs the same seed under three consent states. Only the accepted one goes on to compare the file
// with the matches' printed results; the other two must leave no file behind.
TEST_F(AnalyticsCommandsTest, EveryFinishedMatchOfARunIsReportedOnlyWhenThePlayerAgreed) {
    struct Case {
        const char* verb;  // given before the run; empty: never answered
        bool writes;
    };
    const std::vector<Case> cases = {{"accept", true}, {"refuse", false}, {"", false}};
    std::vector<std::string> printed;
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.verb ? c.verb : "never answered");
        // The accepted case comes first and writes a file, which would break the later cases'
        // check that none exists if the folder were kept.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        NewRun();
        if (*c.verb) {
            ASSERT_EQ(App::RunConsent(c.verb, out, err), 0) << err.str();
        }
        NewRun();
        std::ostringstream matches;
        App::SimulateOptions options;
        options.seed = 5;
        options.matches = 2;
        options.matchSeconds = TestSupport::kShortMatch;
        // One JSON object per match and line, which the result loop below parses back.
        options.json = true;
        ASSERT_EQ(App::RunSimulate(options, matches, err), 0) << err.str();
        printed.push_back(matches.str());
        if (!c.writes) {
            EXPECT_FALSE(std::filesystem::exists(AnalyticsFile()));
            continue;
        }
        std::vector<std::string> results;
        std::istringstream lines(matches.str());
        // Any result other than "Lose" is expected as Game_Win, so a new kind of result would need
        // its own branch here.
        for (std::string line; std::getline(lines, line);)
            results.push_back(nlohmann::json::parse(line)["result"] == "Lose" ? "Game_Lose" : "Game_Win");
        const std::vector<std::string> names = Names();
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "initialise");
        std::vector<std::string> matchLines, adLines;
        for (const std::string& name : names) {
            if (name.starts_with("Game_")) matchLines.push_back(name);
            if (name.starts_with("ad_")) adLines.push_back(name);
        }
        // Compares order as well as content: the events must follow the matches as they were
        // played.
        EXPECT_EQ(matchLines, results);
        EXPECT_FALSE(adLines.empty()) << "the game's own ads report their shows";
        // The 1 is the "initialise" event. With two matches and three ad events the file must hold
        // exactly six names, so an event of any other kind fails here.
        EXPECT_EQ(1 + matchLines.size() + adLines.size(), names.size());
        // The values count up over the run: the second of a kind is 2.
        std::istringstream in(ReadFile(AnalyticsFile()));
        std::map<std::string, float> last;
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            if (!event["name"].get<std::string>().starts_with("Game_")) continue;
            const float value = event["values"]["value"];
            // A name not met before starts at 0 in the map, so its first value must be 1. Two wins
            // give 1 then 2; a win and a loss give 1 and 1.
            EXPECT_EQ(value, last[event["name"]] + 1) << line;
            last[event["name"]] = value;
        }
    }
    // Each case stores its output before the early continue, so all three entries exist here, in
    // the order of the cases.
    EXPECT_EQ(printed[0], printed[1]) << "the matches do not depend on analytics";
    EXPECT_EQ(printed[1], printed[2]);
}

TEST_F(AnalyticsCommandsTest, ShowCountsByNameAndSkipsDamagedLinesByNumber) {
    std::ofstream(AnalyticsFile()) << R"({"time":"t","session":"a","name":"initialise","values":{}})"
                                      "\n"
                                   << R"({"time":"t","session":"a","name":"Game_Win","values":{"value":1}})"
                                      "\n"
                                   << R"({"time":"t","session":"a","name":"Game_Win","values":{"va)"
                                      "\n"
                                   << "\n"
                                   << R"({"time":"t","session":"b","name":"Game_Lose","values":{"value":1}})"
                                      "\n"
                                   << R"({"time":"t","session":"b","values":{}})"
                                      "\n"
                                   << R"({"time":"t","session":"b","name":"Game_Win","values":{"value":2}})";
    ASSERT_EQ(App::RunAnalyticsShow(out, err), 0);
    // The figures beside the names count events, not their values. The blank line is not reported
    // as damaged.
    EXPECT_EQ(out.str(), "analytics: 4 events in 2 sessions (" + AnalyticsFile().string() +
                             "), 2 damaged lines skipped\n"
                             "  Game_Lose        1\n"
                             "  Game_Win         2\n"
                             "  initialise       1\n");
    EXPECT_EQ(err.str(), "crowd: " + AnalyticsFile().string() + " line 3: not JSON; skipped\n" + "crowd: " +
                             AnalyticsFile().string() + " line 6: \"name\" is missing or not a text; skipped\n");
}

TEST_F(AnalyticsCommandsTest, ShowOnAMissingOrUnreadableFile) {
    EXPECT_EQ(App::RunAnalyticsShow(out, err), 0);
    EXPECT_NE(out.str().find("no events recorded yet"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "");

    // A directory in the file's place exists but cannot be read as a file, which separates this
    // failure from the missing file above.
    std::filesystem::create_directory(AnalyticsFile());
    out.str("");
    EXPECT_EQ(App::RunAnalyticsShow(out, err), 1);
    const std::string told = err.str();
    EXPECT_NE(told.find(AnalyticsFile().string()), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

TEST_F(AnalyticsCommandsTest, ConsentVerbsStoreOrShowTheAnswer) {
    struct Case {
        const char* verb;
        int code;
        // No value means never answered, 1 agreed, 0 refused.
        std::optional<int> stored;  // after the command
        const char* says;           // on out, or on err for a failure
    };
    // The order matters, since each case starts from the answer the one before it left. The last
    // two show that verbs are case-sensitive and that a rejected verb leaves the stored refusal at
    // 0.
    const std::vector<Case> cases = {
        {"show", 0, std::nullopt, "consent: not answered yet"},
        {"accept", 0, 1, "consent given"},
        {"show", 0, 1, "consent: given (1)"},
        {"refuse", 0, 0, "consent refused"},
        {"show", 0, 0, "consent: refused (0)"},
        {"ACCEPT", 2, 0, "\"ACCEPT\" is not a verb of consent; use accept, refuse or show"},
        {"", 2, 0, "\"\" is not a verb of consent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        // Without emptying both streams, an earlier verb's text could satisfy the search, and the
        // one-line count would include earlier errors.
        out.str("");
        err.str("");
        NewRun();
        EXPECT_EQ(App::RunConsent(c.verb, out, err), c.code);
        const std::string& said = c.code == 0 ? out.str() : err.str();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        if (c.code != 0) {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
        NewRun();  // read back as the next start would
        // Turns the stored answer into the table's form, keeping "never answered" distinct from
        // "refused".
        EXPECT_EQ(Services::StoredConsent().has_value() ? std::optional<int>(*Services::StoredConsent() ? 1 : 0)
                                                        : std::nullopt,
                  c.stored);
    }
}

}  // namespace
