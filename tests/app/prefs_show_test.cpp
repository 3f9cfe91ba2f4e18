// `crowd prefs show`: the stored profile as one JSON object, read without changing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/prefs_show.h"
#include "engine/core/player_prefs.h"
#include "foundation/crypto.h"
#include "foundation/save_prefs.h"
#include "support/store_fixture.h"

namespace {

using Brimlark::SavePrefs;

// Runs the profile report on preferences saved beforehand, or on none, and checks the exit code,
// the JSON on one stream and the error line on the other. The fixture holds both streams and
// empties them before each run, so assertions see the latest run alone. Tests parse the JSON
// instead of comparing text, which leaves layout free.
class PrefsShowTest : public TestSupport::StoreTest {
protected:
    int Run() {
        out.str("");
        err.str("");
        return App::RunPrefsShow(out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PrefsShowTest, AProfileIsPrintedWithProtectedEntriesByName) {
    SavePrefs::SetString("Users_Local_Skin", "Crimson");
    SavePrefs::Set<int>("Users_Local_Experience", 250, true);
    // The report does not know this name, so the entry can be listed only by the hash of its name,
    // under unknown_protected.
    SavePrefs::SetInt("SomethingSecret", 3, true);
    // The literal is split after the FF escape because a hex escape takes in every hex digit that
    // follows, and the b of "byte" is one.
    SavePrefs::SetString("Users_Local_Name", std::string("bad\xFF"
                                                         "byte"));
    ASSERT_TRUE(SavePrefs::Save());
    const std::string stored = ReadFile(Engine::PlayerPrefs::FilePath());
    NewRun();

    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const nlohmann::json report = nlohmann::json::parse(out.str());  // valid JSON even with a bad byte in a name
    EXPECT_EQ(report["entries"]["Users_Local_Skin"], "Crimson");
    EXPECT_EQ(report["entries"]["Users_Local_Experience"], 250);
    // A lone FF byte is not valid UTF-8, so it comes out as U+FFFD, encoded EF BF BD, with the
    // text around it kept.
    EXPECT_EQ(report["entries"]["Users_Local_Name"],
              "bad\xEF\xBF\xBD"
              "byte");
    EXPECT_EQ(report["protected"], nlohmann::json::array({"Users_Local_Experience"}));
    EXPECT_EQ(report["unknown_protected"],
              nlohmann::json::array({Brimlark::Crypto::Crypto::SHA256("SomethingSecret")}));
    // Looking changes nothing: no store is set up and the file stays as it was.
    EXPECT_FALSE(SavePrefs::Initialized());
    EXPECT_EQ(ReadFile(Engine::PlayerPrefs::FilePath()), stored);
}

TEST_F(PrefsShowTest, NoProfileYetIsAnEmptyReport) {
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str()),
              nlohmann::json::parse(R"({"entries": {}, "protected": [], "unknown_protected": []})"));
}

TEST_F(PrefsShowTest, StoredTextThatCannotBeDecodedIsOneLineAndAFailure) {
    for (const char* text : {"abc", "zz", "00010000"}) {
        Engine::PlayerPrefs::SetString("SavePrefsData", text);
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        EXPECT_EQ(Run(), 1) << text;
        // What could be read (nothing) is printed first.
        EXPECT_EQ(nlohmann::json::parse(out.str())["entries"], nlohmann::json::object()) << text;
        const std::string line = err.str();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(line.rfind("crowd: the stored preferences (SavePrefsData) cannot be decoded: ", 0), 0u) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
}

}  // namespace
