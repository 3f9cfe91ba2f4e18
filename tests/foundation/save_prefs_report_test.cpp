// The report behind `crowd prefs show`: plain entries decoded, protected entries under their names, hashed keys
// nobody can name listed apart, and values that cannot be decoded shown as such.
#include <gtest/gtest.h>

#include "foundation/save_prefs.h"
#include "foundation/save_prefs_report.h"
#include "support/store_fixture.h"

using Brimlark::SavePrefs;
using namespace Brimlark::Crypto;

namespace {

class SavePrefsReportTest : public TestSupport::StoreTest {};

TEST_F(SavePrefsReportTest, ShowsEveryEntryWithProtectedOnesByName) {
    SavePrefs::SetString("Users_Local_Skin", "Crimson");
    SavePrefs::Set<std::string>("Users_Local_OwnedSkins", "Crimson,Lemon");
    SavePrefs::Set<std::vector<int>>("PlayerStatistics_keys", {0, 5});
    SavePrefs::Set<bool>("AbilityHint_Noticed", true);
    SavePrefs::SetFloat("GameModeController_Difficulty", 0.5f);
    SavePrefs::Set<int>("Users_Local_Experience", 250, true);
    SavePrefs::SetInt("Unnamed", 1, true);

    const auto report = Brimlark::SavePrefsReport(SavePrefs::Data(), {"Users_Local_Experience", "Absent"}, true);
    const auto& entries = report["entries"];
    EXPECT_EQ(entries["Users_Local_Skin"], "Crimson");
    EXPECT_EQ(entries["Users_Local_OwnedSkins"], "Crimson,Lemon");
    EXPECT_EQ(entries["PlayerStatistics_keys"], nlohmann::json({0, 5}));
    EXPECT_EQ(entries["AbilityHint_Noticed"], true);
    EXPECT_EQ(entries["GameModeController_Difficulty"], 0.5);
    EXPECT_EQ(entries["Users_Local_Experience"], 250);
    EXPECT_EQ(entries["version"], 7);
    EXPECT_EQ(entries["globalversion"], 0);
    EXPECT_EQ(report["protected"], nlohmann::json({"Users_Local_Experience"}));
    EXPECT_EQ(report["unknown_protected"], nlohmann::json({Crypto::SHA256("Unnamed")}));
    EXPECT_FALSE(entries.contains(Crypto::SHA256("Unnamed")));
}

TEST_F(SavePrefsReportTest, ValuesThatCannotBeDecodedAreShownAsSuch) {
    SavePrefs::Set<Bytes>(Crypto::SHA256("Users_Local_Experience"), Bytes(16, 1));
    Dictionary data = SavePrefs::Data();
    data["broken"] = Bytes{1, 2, 3};
    const auto report = Brimlark::SavePrefsReport(data, {"Users_Local_Experience"}, true);
    EXPECT_TRUE(report["entries"]["Users_Local_Experience"].contains("undecodable"));
    EXPECT_TRUE(report["entries"]["broken"].contains("undecodable"));
}

}  // namespace
