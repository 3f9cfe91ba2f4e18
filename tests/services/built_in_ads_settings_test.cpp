// The built-in advertisement provider's settings file: defaults when it is absent, every field read, and a bad file
// or value told in one error that names the file and the field.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "services/built_in_ads_settings.h"

namespace {

using Services::AdKind;
using Services::BuiltInAdsSettings;

// Gives each test a new temporary folder and the path of an ads.json in it. The file itself
// appears only once Write runs, so a test that skips Write reads an absent file. ErrorOf joins
// both steps, writing a text and returning the message of the exception that reading it raised.
class BuiltInAdsSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for tests within one process: the second test of process 4321 gets
        // ads-settings-4321-1.
        dir = std::filesystem::temp_directory_path() /
              ("ads-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        file = dir / "ads.json";
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(dir, ec);
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Read opens it.
    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    /// The error of reading the file, or "" when it reads.
    std::string ErrorOf(const std::string& text) const {
        Write(text);
        try {
            BuiltInAdsSettings::Read(file);
        } catch (const std::runtime_error& e) {
            // Only runtime_error is turned into text; an exception of an unrelated type passes
            // through and fails the test.
            return e.what();
        }
        return "";
    }
    std::filesystem::path dir, file;
};

TEST_F(BuiltInAdsSettingsTest, AMissingFileGivesEveryKindAlwaysReady) {
    const BuiltInAdsSettings settings = BuiltInAdsSettings::Read(file);
    EXPECT_TRUE(settings.enabled);
    for (const AdKind kind : Services::kAdKinds) {
        EXPECT_EQ(settings.FillRate(kind), 1) << Services::AdKindName(kind);
        EXPECT_EQ(settings.ShowError(kind), "") << Services::AdKindName(kind);
    }
    EXPECT_EQ(settings.loadSeconds, 0);
    EXPECT_EQ(settings.initializeError, "");
}

TEST_F(BuiltInAdsSettingsTest, EveryFieldIsReadAndAPartialFileKeepsTheOtherDefaults) {
    // Both nested objects name a single kind, so the kinds left out must keep their defaults
    // inside an object that is present, not just when the whole object is absent.
    Write(R"({"enabled": false, "fillRate": {"interstitial": 0.25}, "loadSeconds": 2.5,
              "initializeError": "no network", "showError": {"rewarded": "video broke"}, "fillSeed": 9})");
    const BuiltInAdsSettings settings = BuiltInAdsSettings::Read(file);
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ(settings.FillRate(AdKind::Banner), 1);
    // 0.25 and 2.5 have exact binary forms, so comparing the floats for equality holds without a
    // tolerance.
    EXPECT_EQ(settings.FillRate(AdKind::Interstitial), 0.25f);
    EXPECT_EQ(settings.FillRate(AdKind::Rewarded), 1);
    EXPECT_EQ(settings.loadSeconds, 2.5f);
    EXPECT_EQ(settings.initializeError, "no network");
    EXPECT_EQ(settings.ShowError(AdKind::Rewarded), "video broke");
    EXPECT_EQ(settings.ShowError(AdKind::Banner), "");
    EXPECT_EQ(settings.fillSeed, 9u);
}

TEST_F(BuiltInAdsSettingsTest, ABadFileOrValueIsOneErrorNamingTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;  // what the error names after the file
    };
    const std::vector<Case> cases = {
        {"{\"fillRate\": {\"banner\": 1.5}}", ": fillRate.banner: must be a number from 0 to 1, found 1.5"},
        {"{\"fillRate\": {\"rewarded\": -0.1}}", ": fillRate.rewarded: must be a number from 0 to 1"},
        {"{\"fillRate\": 0.5}", ": fillRate: must be an object"},
        {"{\"loadSeconds\": 601}", ": loadSeconds: must be a number from 0 to 600"},
        {"{\"loadSeconds\": \"soon\"}", ": loadSeconds: must be a number"},
        {"{\"enabled\": 1}", ": enabled: must be true or false, found 1"},
        {"{\"showError\": {\"interstitial\": 3}}", ": showError.interstitial: must be a string, found 3"},
        {"{\"initializeError\": null}", ": initializeError: must be a string"},
        {"{\"fillSeed\": -1}", ": fillSeed: must be a whole number from 0"},
        {"[1, 2]", ": the file: must be an object"},
        {"{\"enabled\": tru", ": not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = ErrorOf(c.text);
        // Only the start of the message is compared, so a row may stop before the value found. An
        // accepted text also fails here, because its empty error cannot start with the file's
        // path.
        EXPECT_TRUE(error.starts_with(file.string() + c.field)) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(BuiltInAdsSettingsTest, AFolderInPlaceOfTheFileIsAnErrorNotTheDefaults) {
    // Creates a folder at the very path of ads.json. The path then exists, so it must not be taken
    // for the absent file that gives the defaults.
    std::filesystem::create_directories(file);
    try {
        BuiltInAdsSettings::Read(file);
        // Without this line a Read that returned normally would let the test pass with nothing
        // checked.
        ADD_FAILURE() << "read a folder";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with(file.string() + ": cannot be read")) << e.what();
    }
}

TEST_F(BuiltInAdsSettingsTest, TheCommittedFileReads) { EXPECT_NO_THROW(BuiltInAdsSettings::ReadConfig()); }

}  // namespace
