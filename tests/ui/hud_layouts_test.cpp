// The match's layout files: each one reads and builds (its sprites exist), and holds the elements its widget finds by
// name, so that a renamed element shows up here and not as a widget that silently does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/ui/layout_loader.h"
#include "support/engine_fixture.h"
#include "ui/hud_screens.h"
#include "ui/menu_screens.h"
#include "ui/screen_files.h"

namespace {

// One row of the table: a layout file and the names that must be found in its built tree. An empty
// list, as for marks/PlayerDirectionMark.json, still proves that the file reads and builds.
struct LayoutCase {
    const char* file;  // under resources/screens/
    // Each name is looked up from the root of the built tree, so the order here does not matter
    // and nesting is not checked.
    std::vector<std::string> elements;
};

class HudLayoutsTest : public TestSupport::EngineTest {
protected:
    // The screen classes are registered after the base setup and before the test body, because
    // reading a screen file there checks its class against what is registered.
    void SetUp() override {
        EngineTest::SetUp();
        UI::RegisterHUDScreens();
        UI::RegisterMenuScreens();
    }
};

// Runs every row through the same steps: read the description, build the element tree, look up
// each name. A layout added to the game is covered only once it has a row here.
TEST_F(HudLayoutsTest, EveryLayoutBuildsWithTheElementsItsWidgetsLookFor) {
    const LayoutCase cases[] = {
        {"GameplayScreen.json",
         {"Marks",       "ScoresBar",  "Segments",      "Timer",         "Counter",     "Fill",
          "TintBack",    "KillsCount", "Count",         "AbilityButton", "Button",      "Progress",
          "RunIcon",     "AdIcon",     "AdButton",      "VideoLabel",    "TwoXAbility", "TwoXButton",
          "AbilityHint", "View",       "ImposterPanel", "ContinueButton"}},
        {"KillPopup.json", {"Message"}},
        {"MainMenuScreen.json",
         {"nicknameField", "UserStats",    "Rank",           "VacantExperience", "RankProgress",   "TopScore",
          "Container",     "StartButton",  "SkinsButton",    "OptionsButton",    "RateButton",     "Morebutton",
          "RatePanel",     "ReviewButton", "RateBackButton", "multiPlayerPanel", "MainPlayerName", "PlayerName0",
          "PlayerFlag0",   "Loading0",     "letsGoPanel",    "FlagPictures",     "LoadingFinish",  "CleamPenal",
          "Watchbtn",      "Cleam",        "Cleamd",         "CloseRewardButton"}},
        {"OptionsPopup.json",
         {"soundLabel", "musicLabel", "vibrationLabel", "cameraLabel", "SoundON", "SoundOFF", "musicON", "musicOFF",
          "vibrationON", "vibrationOFF", "cameraON", "cameraOFF", "SoundButton", "MusicButton", "VibrationButton",
          "CameraButton", "LanguageButton", "PrivacyButton", "CloseButton"}},
        {"FinishScreen.json",
         {"Title", "RewardExperience", "Rows", "LoseVisible", "WinsCount", "LossesCount", "OfferPanel", "OfferSkin",
          "OfferName", "WatchButton", "DeclineButton", "NoThanks", "ContinueButton"}},
        {"RewardPopup.json", {"Title", "RankReward", "Rank", "SkinReward", "SkinLook", "SkinKind", "CloseButton"}},
        {"ConsentPopup.json", {"Message", "PolicyButton", "AcceptButton", "RefuseButton"}},
        {"marks/PlayerTeamSizeMark.json",
         {"Size", "Nickname", "TintPlate", "TintPointer", "InViewName", "OutOfViewPointer", "Rotate"}},
        {"marks/PlayerTeamSizeMarkLocal.json", {"Size", "TintPlate"}},
        {"marks/PlayerDirectionMark.json", {}},
        {"marks/PlayerOutOfViewMark.json", {"Arrow"}},
        {"marks/BonusOutOfViewMark.json", {"OutOfView", "Rotate"}},
        {"marks/ScoresBarBlob.json", {"Graphic", "Place"}},
        {"marks/ScoresBarBlobLocal.json", {"Graphic", "Place"}},
        {"marks/LeaderboardRow.json",
         {"Badge", "Place", "Nickname", "Score", "Kills", "Experience", "KillsVisible", "KillsNone", "AliveVisible",
          "DeadVisible", "Panel", "BadgeWinerLook", "BadgeDeadLook", "TintDot"}},
    };
    // The paths in the table are relative to this folder, so a row may name a subfolder, as the
    // marks rows do.
    const std::filesystem::path folder = Engine::Resources::PathOf("screens");
    for (const LayoutCase& c : cases) {
        // Adds the file name to failures inside the loop, which would otherwise all point at the
        // same few lines.
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = folder / c.file;
        nlohmann::json description;
        // The slash decides which reader is used. "KillPopup.json" has none and is read as a
        // screen file, with the layout under its root; "marks/ScoresBarBlob.json" has one and is
        // itself the element description.
        if (std::string(c.file).find('/') == std::string::npos) {
            const UI::ScreenFile screen = UI::ReadScreenFile(file);  // the class is registered, the elements check
            description = screen.root;
        } else {
            description = Engine::UI::ReadLayoutFile(file);
        }
        Engine::UI::LayoutOptions options;
        options.fileName = file.string();
        options.spriteFolder = Engine::Resources::PathOf("ui");
        // The tree belongs to this iteration and is destroyed before the next file is built.
        const std::unique_ptr<Engine::UI::Element> root = Engine::UI::BuildLayout(description, options);
        // EXPECT rather than ASSERT lets one run report every missing name in every file.
        for (const std::string& name : c.elements) EXPECT_NE(root->Find(name), nullptr) << name;
    }
    // The 7 is a fixed number, not derived from the table, which has 7 screen rows and 8 marks
    // rows.
    EXPECT_EQ(UI::RegisterScreenTemplates(), 7);
}

}  // namespace
