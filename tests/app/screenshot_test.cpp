// `crowd screenshot` plays on a fresh profile of its own: the same seed gives the same picture whatever the player's
// profile holds, and the player's data folder is left exactly as it was. Skipped, saying why, without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "app/screenshot.h"
#include "engine/core/data_folder.h"
#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "profile/profile_fixture.h"

namespace {

class ScreenshotTest : public TestSupport::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display (DISPLAY is not set)";
    }

    /// Every file of the data folder with its contents.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir))
            if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path());
        return files;
    }

    /// Writes the screenshot of seed 4 at 2 s; returns the PNG's bytes.
    std::string Shoot(const std::string& name) {
        const auto png = std::filesystem::temp_directory_path() / ("crowd-shot-" + std::to_string(::getpid()) + name);
        App::ScreenshotOptions options;
        options.seed = 4;
        options.at = 2;
        options.out = png.string();
        std::ostringstream out, err;
        const int code = App::RunScreenshot(options, out, err);
        if (code != 0 && err.str().find("needs a display") != std::string::npos) return {};
        EXPECT_EQ(code, 0) << err.str();
        std::string bytes = ReadFile(png);
        std::filesystem::remove(png);
        return bytes;
    }
};

TEST_F(ScreenshotTest, TheSameSeedGivesTheSamePictureAndTheProfileIsLeftAlone) {
    // A player with a profile of their own: a turning camera chosen and a match played in another skin.
    Engine::PlayerPrefs::SetInt("GameplayCamera_Turning", 1);
    Engine::PlayerPrefs::SetInt("GameplayController_Mode", 0);
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    const auto before = Folder();

    const std::string first = Shoot("a.png");
    if (first.empty()) GTEST_SKIP() << "no display could be opened";
    EXPECT_EQ(Engine::DataFolder::Path(), dataDir) << "the data folder is put back";
    EXPECT_EQ(Folder(), before) << "the screenshot changed the player's profile";

    NewRun();  // a second program run, on a profile that has seen more
    Engine::PlayerPrefs::SetInt("GameplayCamera_Turning", 0);
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    EXPECT_TRUE(Shoot("b.png") == first) << "the same seed gave another picture";
}

}  // namespace

namespace {

struct ScreenShotCase {
    const char* screen;
    /// Empty: the picture is written; else what the one-line error says.
    const char* error;
    /// The match moments need a seed whose local crowd reaches them (seed 4's leader is taken before half time).
    uint64_t seed = 1;
};

class ScreenScreenshotTest : public ScreenshotTest, public testing::WithParamInterface<ScreenShotCase> {};

TEST_P(ScreenScreenshotTest, ANamedScreenIsReachedFromTheStartAndShot) {
    const ScreenShotCase& c = GetParam();
    const auto png = std::filesystem::temp_directory_path() /
                     ("crowd-screen-" + std::to_string(::getpid()) + "-" + c.screen + ".png");
    std::filesystem::remove(png);
    App::ScreenshotOptions options;
    options.screen = c.screen;
    options.seed = c.seed;
    options.out = png.string();
    std::ostringstream out, err;
    const int code = App::RunScreenshot(options, out, err);
    if (code != 0 && err.str().find("needs a display") != std::string::npos) GTEST_SKIP() << "no display";
    if (*c.error) {
        EXPECT_EQ(code, 1);
        const std::string said = err.str();
        EXPECT_NE(said.find(c.error), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
        EXPECT_FALSE(std::filesystem::exists(png));
        return;
    }
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_NE(out.str().find(std::string("screen ") + c.screen), std::string::npos) << out.str();
    const std::string bytes = ReadFile(png);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    std::filesystem::remove(png);
}

// The picture is the window's size, whatever its shape: a phone's portrait and a desktop's landscape.
TEST_F(ScreenshotTest, ThePictureHasTheWindowsSize) {
    struct SizeCase {
        int width, height;
    };
    for (const SizeCase c : {SizeCase{390, 844}, SizeCase{640, 360}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        NewRun();
        const auto png = std::filesystem::temp_directory_path() / ("crowd-size-" + std::to_string(::getpid()) + ".png");
        App::ScreenshotOptions options;
        options.screen = "main-menu";
        options.seed = 1;
        options.width = c.width;
        options.height = c.height;
        options.out = png.string();
        std::ostringstream out, err;
        const int code = App::RunScreenshot(options, out, err);
        if (code != 0 && err.str().find("needs a display") != std::string::npos) GTEST_SKIP() << "no display";
        ASSERT_EQ(code, 0) << err.str();
        const std::string bytes = ReadFile(png);
        std::filesystem::remove(png);
        ASSERT_GE(bytes.size(), 24u);
        // The header chunk's width and height, big-endian, after the signature and the chunk's length and name.
        const auto word = [&](size_t at) {
            uint32_t value = 0;
            for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
            return value;
        };
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        EXPECT_EQ(word(16), static_cast<uint32_t>(c.width));
        EXPECT_EQ(word(20), static_cast<uint32_t>(c.height));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenScreenshotTest,
                         testing::Values(ScreenShotCase{"main-menu", ""}, ScreenShotCase{"options", ""},
                                         ScreenShotCase{"skins", ""}, ScreenShotCase{"searching", ""},
                                         ScreenShotCase{"finish", ""}, ScreenShotCase{"reward", ""},
                                         ScreenShotCase{"half-time", "", 2}, ScreenShotCase{"kill-popup", "", 2},
                                         ScreenShotCase{"half-time", "the match ended before half time", 4},
                                         ScreenShotCase{"credits", "there is no screen \"credits\" (known: "}),
                         [](const testing::TestParamInfo<ScreenShotCase>& param) {
                             std::string name = std::string(param.param.screen) + (*param.param.error ? "_fails" : "");
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
