// The analytics file: one line per event with the run's session, nothing before the run's start or while the player
// has not agreed, and a file that cannot be written told once while the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/core/storage_report.h"
#include "services/analytics.h"
#include "services/analytics_file.h"
#include "services/analytics_fixture.h"
#include "services/consent_answer.h"
#include "services/my_script.h"
#include "services/policy_checker.h"

namespace {

using Services::AdAction;
using Services::AdType;
using Services::Analytics;

// Starts the consent checker and the analytics starter as components, sends events through the
// static Analytics calls, and judges the result by reading back the file in dataDir. Permission
// comes from a stored answer or from a recorded dialog that the test answers, so a test arranges
// one of these before StartProgram. The start itself adds "initialise" and SendEvents adds two
// more, so a permitted run gives three lines. The file lives longer than a run, which lets tests
// compare lines across restarts but means repeated cases must clear it. The line parser is checked
// by itself at the end, without a store.
class AnalyticsFileTest : public TestSupport::AnalyticsTest {
protected:
    /// A program's start: the consent service and the analytics starter, one frame for their starts.
    void StartProgram() {
        Analytics::ConnectAdEvents();
        Engine::GameObject::Create("PolicyChecker")->AddComponent<Services::PolicyChecker>();
        Engine::GameObject::Create("MyScript")->AddComponent<Services::MyScript>();
        Engine::Runtime::Frame(1.0f / 60);
    }
    // Sends one event of each kind. The ad event's name is built from its action and type
    // ("ad_shown_interstitial"), while its two texts end up in the values as "sdk" and
    // "placement".
    static void SendEvents() {
        Analytics::DesignEvent("Game_Win", 3);
        Analytics::AdEvent(AdAction::Shown, AdType::Interstitial, "Interstitial_Show", "Interstitial_Video");
    }
};

// Each case is a complete program start that differs only in the stored number. Only 1 opens the
// file: 7 is treated like a refusal, not as "non-zero, so yes".
TEST_F(AnalyticsFileTest, EventsAreWrittenOnlyOnceTheStoredAnswerIsOne) {
    struct Case {
        const char* name;
        std::optional<int> stored;  // "CanShowPersonalizedAds" before the start
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"allowed", 1, {"initialise", "Game_Win", "ad_shown_interstitial"}},
        {"refused", 0, {}},
        {"never asked", std::nullopt, {}},
        {"not an answer", 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines are appended over runs, so without this the "refused" case would still find the
        // three lines of "allowed".
        std::filesystem::remove(dataDir / Services::kAnalyticsFileName);
        // Clears the previous case's answer; otherwise "never asked" would start with the 0 that
        // "refused" left.
        Engine::PlayerPrefs::DeleteAll();
        if (c.stored) Engine::PlayerPrefs::SetInt(Services::kConsentKey, *c.stored);
        // NewRun stands for a restart, which keeps what was saved, so the answer has to be saved
        // before it.
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        NewRun();
        StartProgram();
        SendEvents();
        EXPECT_EQ(Names(), c.lines);
        // An empty optional compares unequal to 1, so "never asked" expects false here without a
        // branch of its own.
        EXPECT_EQ(Services::PolicyChecker::CanShowPersonalizedAds(), c.stored == 1);
    }
}

TEST_F(AnalyticsFileTest, ALineHoldsTheTimeTheSessionTheNameAndTheValues) {
    Services::StoreConsent(true);
    StartProgram();
    SendEvents();
    Analytics::AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "skin", "Rewarded_Video");
    const std::vector<nlohmann::json> lines = Lines();
    // One line from the start, two from SendEvents and one for the reward. A wrong count must stop
    // the test, because the code below indexes up to lines[3].
    ASSERT_EQ(lines.size(), 4u);
    const std::string session = lines[0]["session"];
    EXPECT_EQ(session.size(), 32u);
    for (const nlohmann::json& line : lines) {
        EXPECT_EQ(line["session"], session) << line;
        // 2026-12-25T09:10:00.123Z
        const std::string time = line["time"];
        // The date takes 10 characters, the T one, the time with milliseconds 12 and the Z one:
        // 24. A time without its milliseconds would have 20.
        EXPECT_EQ(time.size(), 24u) << time;
        EXPECT_EQ(time.back(), 'Z') << time;
    }
    // An event without values still carries an empty object, since the parser rejects a line whose
    // "values" is missing.
    EXPECT_EQ(lines[0]["values"], nlohmann::json::object());
    EXPECT_EQ(lines[1]["values"], (nlohmann::json{{"value", 3.0}}));
    // Comparing the whole object also catches an unexpected extra key, which checks of single keys
    // would let through.
    EXPECT_EQ(lines[2]["values"], (nlohmann::json{{"action", "shown"},
                                                  {"ad_type", "interstitial"},
                                                  {"sdk", "Interstitial_Show"},
                                                  {"placement", "Interstitial_Video"}}));
    EXPECT_EQ(lines[3]["name"], "ad_reward_received_rewarded_video");
    EXPECT_EQ(lines[3]["values"]["sdk"], "skin");
}

TEST_F(AnalyticsFileTest, EachRunHasASessionOfItsOwnAndTheSeedDoesNotChooseIt) {
    Services::StoreConsent(true);
    std::set<std::string> sessions;
    for (int run = 0; run < 3; ++run) {
        NewRun();  // the same seed every time
        StartProgram();
        Analytics::DesignEvent("Game_Lose", static_cast<float>(run));
    }
    // The three runs share one file, each adding "initialise" and "Game_Lose". The set folds these
    // six lines to one entry per session: fewer than 3 means runs shared a session, more means it
    // changed within a run.
    for (const nlohmann::json& line : Lines()) sessions.insert(line["session"].get<std::string>());
    EXPECT_EQ(sessions.size(), 3u);
}

// Consent is given and the checker has started, so the absent MyScript is the one thing holding
// the events back. The check is on the file's existence, so even an empty file fails.
TEST_F(AnalyticsFileTest, NothingIsWrittenBeforeTheStarterHasStarted) {
    Services::StoreConsent(true);
    Engine::GameObject::Create("PolicyChecker")->AddComponent<Services::PolicyChecker>();
    Engine::Runtime::Frame(1.0f / 60);
    SendEvents();
    EXPECT_FALSE(std::filesystem::exists(dataDir / Services::kAnalyticsFileName));
}

TEST_F(AnalyticsFileTest, TheFirstStartAsksEveryPlayerAndWritesOnlyAfterYes) {
    InstallDialog();
    StartProgram();
    ASSERT_EQ(dialog->requests.size(), 1u) << "the first start asks";
    EXPECT_FALSE(dialog->requests[0].forceAsk);
    SendEvents();
    EXPECT_TRUE(Names().empty()) << "nothing before the answer";
    Answer("1");
    // Events sent before the answer are dropped, not queued: "Game_Win" is sent twice in this test
    // but appears once, after an "initialise" that also waited for the yes.
    SendEvents();
    EXPECT_EQ(Names(), (std::vector<std::string>{"initialise", "Game_Win", "ad_shown_interstitial"}));
}

TEST_F(AnalyticsFileTest, NoLineIsWrittenAfterThePlayerRefuses) {
    Services::StoreConsent(true);
    InstallDialog();
    StartProgram();
    EXPECT_TRUE(dialog->requests.empty()) << "an answered player is not asked again at start";
    Analytics::DesignEvent("Game_Win", 1);
    // Forcing the question reopens it for a player who has already answered. The callback can be
    // empty because the outcome is read from the file and the stored key.
    Services::PolicyChecker::ShowDialog(true, [](bool) {});
    Answer("0");
    SendEvents();
    // Refusing stops later lines but does not erase those written while consent held.
    EXPECT_EQ(Names(), (std::vector<std::string>{"initialise", "Game_Win"}));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Services::kConsentKey, -1), 0);
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenIsToldOnceAndTheGameGoesOn) {
    struct Case {
        const char* name;
        void (*plant)(const std::filesystem::path& file);
    };
    const std::vector<Case> cases = {
        {"a folder in its place", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        {"a link in its place",
         [](const std::filesystem::path& file) {
             // Opening the stream creates the target, so the link does not dangle. The case
             // therefore expects the link itself to be turned down, not a failed open.
             std::ofstream(file.string() + ".target") << "";
             std::filesystem::create_symlink(file.string() + ".target", file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dataDir / Services::kAnalyticsFileName;
        std::filesystem::remove_all(file);
        c.plant(file);
        Services::StoreConsent(true);
        NewRun();
        // Reset comes after NewRun and before the start, so the count below covers this case's
        // writes alone.
        Engine::StorageReport::Reset();
        StartProgram();
        SendEvents();
        // The second round makes the point: five events meet the blocked path, yet a single report
        // is expected.
        SendEvents();
        const std::vector<std::string> told = Engine::StorageReport::TakeUnshown();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(file.string()), std::string::npos) << told[0];
        EXPECT_TRUE(Engine::StorageReport::FirstFailure().empty()) << "analytics is not the player's own data";
        std::filesystem::remove_all(file);
        // Removing a link leaves its target in place, so the target is deleted separately.
        std::filesystem::remove(file.string() + ".target");
    }
}

TEST(AnalyticsLine, AReadLineNamesWhatIsWrongWithIt) {
    struct Case {
        const char* line;
        const char* problem;  // empty: an event
    };
    const std::vector<Case> cases = {
        {R"({"time":"t","session":"s","name":"Game_Win","values":{"value":1}})", ""},
        {R"({"time":"t","session":"s","name":"Game_Win","values":{"value":1})", "not JSON"},
        {R"([1,2])", "not a JSON object"},
        {R"({"time":"t","session":"s","values":{}})", "\"name\" is missing or not a text"},
        {R"({"time":"t","session":"s","name":"","values":{}})", "\"name\" is empty"},
        {R"({"time":"t","session":"s","name":"x","values":3})", "\"values\" is missing or not an object"},
        {R"({"session":"s","name":"x","values":{}})", "\"time\" is missing or not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Services::AnalyticsLineRead read = Services::ParseAnalyticsLine(c.line);
        EXPECT_EQ(read.problem, c.problem);
        // A record is present exactly when the problem text is empty, so a caller may test either
        // one.
        EXPECT_EQ(read.record.has_value(), std::string(c.problem).empty());
    }
}

}  // namespace
