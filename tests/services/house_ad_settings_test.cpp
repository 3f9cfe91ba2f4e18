// The house ads' settings file: a missing file switches them off, and each bad field is refused with one line naming
// the file and the field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "services/house_ad_settings.h"

namespace {

using Services::HouseAdSettings;

// Puts one temporary path through HouseAdSettings::Read again and again, first with no file there
// and then rewritten for each row of a table. A row with an empty expected error must yield
// settings. Any other row must yield none, plus an error holding the path and the row's words. The
// process id in the name keeps test processes running at once off each other's file.
TEST(HouseAdSettings, AMissingFileIsOffAndBadFieldsAreNamed) {
    const auto file =
        std::filesystem::temp_directory_path() / ("crowd-houseads-" + std::to_string(::getpid()) + ".json");
    std::string error;
    // A file left behind under a reused process id would otherwise be read in place of the missing
    // case.
    std::filesystem::remove(file);
    const auto missing = HouseAdSettings::Read(file, error);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->databaseAddress.empty());
    EXPECT_EQ(missing->maxVideoBytes, 50u * 1024 * 1024);

    struct Case {
        const char* text;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {R"({"databaseAddress": "https://promo.example.org", "maxVideoBytes": 1000})", ""},
        {"not json", "expected a JSON object"},
        {R"(["databaseAddress"])", "expected a JSON object"},
        {R"({"databaseAddress": 7})", "databaseAddress: expected a string"},
        {R"({"databaseAddress": "file:///etc/passwd"})", "databaseAddress: expected an http or https address"},
        {R"({"maxVideoBytes": 0})", "maxVideoBytes: expected a whole number from 1"},
        {R"({"maxVideoBytes": "big"})", "maxVideoBytes: expected a whole number"},
        {R"({"readTimeoutSeconds": 100000})", "readTimeoutSeconds: expected a whole number from 1 to 300"},
        {R"({"caFile": false})", "caFile: expected a string"},
    };
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on file before
        // Read opens it, and opening it drops the previous row's text.
        std::ofstream(file) << c.text;
        error.clear();
        const auto settings = HouseAdSettings::Read(file, error);
        if (*c.error == 0) {
            ASSERT_TRUE(settings) << c.text << ": " << error;
            // These two values belong to the single accepted row; a second accepted row would need
            // expected values of its own.
            EXPECT_EQ(settings->databaseAddress, "https://promo.example.org");
            EXPECT_EQ(settings->maxVideoBytes, 1000u);
        } else {
            EXPECT_FALSE(settings) << c.text;
            EXPECT_NE(error.find(file.string() + ": "), std::string::npos) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
