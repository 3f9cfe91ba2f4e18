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

// A dictionary in a byte array in a dictionary ..., `levels` deep, around a 32-bit integer 7. Built from the outside
// in, so that a deep one costs its size and no more.
Bytes NestedDictionaries(int levels) {
    const Bytes core = SerializeObject(Object(std::in_place_type<int32_t>, 7));
    const Bytes header(core.begin(), core.begin() + 17);
    std::vector<size_t> sizes(levels + 1);  // sizes[k]: the stream of level k (0 is the core)
    sizes[0] = core.size();
    auto countBytes = [](size_t n) {
        size_t b = 1;
        for (; n >= 0x80; n >>= 7) ++b;
        return b;
    };
    for (int k = 1; k <= levels; ++k) sizes[k] = 17 + 1 + 4 + 1 + 2 + 1 + countBytes(sizes[k - 1]) + sizes[k - 1] + 1;
    Bytes out;
    out.reserve(sizes[levels]);
    for (int k = levels; k >= 1; --k) {
        out.insert(out.end(), header.begin(), header.end());
        out.insert(out.end(), {0x47, 1, 0, 0, 0, 1, 1, 'k', 0x44});
        for (size_t n = sizes[k - 1];; n >>= 7) {
            out.push_back(static_cast<uint8_t>(n >= 0x80 ? (n & 0x7F) | 0x80 : n));
            if (n < 0x80) break;
        }
    }
    out.insert(out.end(), core.begin(), core.end());
    out.insert(out.end(), static_cast<size_t>(levels), 0x0B);
    return out;
}

TEST_F(SavePrefsReportTest, DeeplyNestedValuesAreShownToALimit) {
    // The shape: 16 levels are decoded, the 17th is shown as undecodable.
    Dictionary data;
    data["nested"] = NestedDictionaries(40);
    const auto shallow = Brimlark::SavePrefsReport(data, {}, true);
    const nlohmann::json* at = &shallow["entries"]["nested"];
    int decoded = 0;
    while (at->is_object() && at->contains("k")) {
        at = &(*at)["k"];
        ++decoded;
    }
    EXPECT_EQ(decoded, 16);
    ASSERT_TRUE(at->contains("undecodable"));
    EXPECT_NE((*at)["undecodable"].get<std::string>().find("nested more than 16 levels"), std::string::npos);

    // A forged file 20000 levels deep (600 KB) reads in bounded memory instead of a copy of itself per level.
    data["nested"] = NestedDictionaries(20000);
    const auto deep = Brimlark::SavePrefsReport(data, {}, true);
    EXPECT_TRUE(deep["entries"].contains("nested"));
    // And a few levels are shown in full, down to the value inside.
    data["nested"] = NestedDictionaries(3);
    EXPECT_EQ(Brimlark::SavePrefsReport(data, {}, true)["entries"]["nested"],
              nlohmann::json::parse(R"({"k":{"k":{"k":7}}})"));
}

}  // namespace
