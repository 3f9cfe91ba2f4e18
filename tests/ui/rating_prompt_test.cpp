// The rating prompt: on the 4th, 8th, 12th and 16th start of the menu and never after, counted across restarts; the
// in-app review first, the menu's rating panel when it fails, and the store page only from the panel's button.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "services/in_app_review.h"
#include "services/rating_schedule.h"
#include "ui/custom_script.h"
#include "ui/main_menu_screen.h"
#include "ui/menu_fixture.h"
#include "ui/review_prompt.h"
#include "ui/review_script.h"
#include "ui/store_page.h"

namespace {

using Engine::PlayerPrefs;
using Services::RatingSchedule;

// A start of the menu is played as a restart, so the counts behind the prompt have to come from
// PlayerPrefs and cannot survive in memory. The tests watch the rating panel and the list of
// opened pages to see what the player would get.
class RatingPromptTest : public TestSupport::MenuTest {
protected:
    /// One load of the gameplay scene's menu: the menu, the counting component, frames for their starts.
    UI::Screens::MainMenuScreen* MenuStart() {
        // The restart comes first so that the panel of an earlier start is gone. The menu is
        // opened before the counting component is added, so the panel exists by the time a prompt
        // may want it.
        Restart();
        UI::Screens::MainMenuScreen* menu = OpenMenu();
        Engine::GameObject::Create("reviewScript")->AddComponent<UI::reviewScript>();
        Frames(2);
        return menu;
    }
};

TEST_F(RatingPromptTest, ThePromptComesOnEveryFourthStartFourTimesAndNeverAfter) {
    std::vector<int> prompted;
    // The fourth prompt falls on start 16. Going on to 24 covers the two further starts, 20 and
    // 24, that would prompt if there were no limit.
    for (int start = 1; start <= 24; ++start) {
        UI::Screens::MainMenuScreen* menu = MenuStart();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->RatePanel, nullptr);
        // No review service is installed here, so a prompt falls back to the panel, and an active
        // panel marks a start that prompted.
        if (menu->RatePanel->active()) prompted.push_back(start);
    }
    EXPECT_EQ(prompted, (std::vector<int>{4, 8, 12, 16}));
    EXPECT_EQ(PlayerPrefs::GetInt(RatingSchedule::kPromptsKey), 4);
    EXPECT_TRUE(opened.empty()) << "the store page never opens unasked";
    // Since the game was not marked as rated, it is the count of prompts that ended them.
    EXPECT_NE(PlayerPrefs::GetInt(UI::CustomScript::kIsRatedKey), UI::CustomScript::kRated);
}

TEST_F(RatingPromptTest, TheScheduleGoesOnFromItsStoredCounters) {
    struct Case {
        int starts, prompts;  // stored before the start
        bool prompt;
        int startsAfter, promptsAfter;
    };
    // The fourth start prompts, sets the start counter back to 0 and adds a prompt: {3, 0} becomes
    // {0, 1}. Once four prompts are stored, the start counter stands still as well, so {0, 4} and
    // {3, 9} come out unchanged.
    const std::vector<Case> cases = {
        {0, 0, false, 1, 0}, {2, 0, false, 3, 0}, {3, 0, true, 0, 1},  {3, 3, true, 0, 4},
        {0, 4, false, 0, 4}, {3, 4, false, 3, 4}, {3, 9, false, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.starts) + " starts, " + std::to_string(c.prompts) + " prompts");
        PlayerPrefs::SetInt(RatingSchedule::kStartsKey, c.starts);
        PlayerPrefs::SetInt(RatingSchedule::kPromptsKey, c.prompts);
        ASSERT_TRUE(PlayerPrefs::Save());
        // A new run before the call makes CountStart work from the stored values, and the one
        // after it shows that CountStart stored its own changes.
        NewRun();
        EXPECT_EQ(RatingSchedule::CountStart(), c.prompt);
        NewRun();
        EXPECT_EQ(PlayerPrefs::GetInt(RatingSchedule::kStartsKey), c.startsAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(RatingSchedule::kPromptsKey), c.promptsAfter);
    }
}

// Answers inside RequestReviewFlow itself, so the outcome of Rate can be checked right after the
// call, without running frames.
class FakeReview : public Services::InAppReview {
public:
    // Shared between the test and the fake, because the service owns the fake and the test still
    // has to read the log. The test writes error before the request and reads launched afterwards.
    struct Log {
        int error = 0;
        int launched = 0;
    };
    explicit FakeReview(std::shared_ptr<Log> log) : _log(std::move(log)) {}
    void RequestReviewFlow(std::function<void(int, std::optional<Services::ReviewInfo>)> done) override {
        if (_log->error != 0)
            done(_log->error, std::nullopt);
        else
            done(0, Services::ReviewInfo{7});
    }
    // Counts a launch only if it hands back the very info that the request gave out, recognised by
    // its id of 7.
    void LaunchReviewFlow(const Services::ReviewInfo& info) override { _log->launched += info.id == 7; }

private:
    std::shared_ptr<Log> _log;
};

TEST_F(RatingPromptTest, AFailedReviewShowsThePanelAndOnlyItsButtonOpensTheStore) {
    struct Case {
        const char* name;
        std::optional<int> error;  // none: the absent service of this build
        bool panel;
        int launched;
    };
    const std::vector<Case> cases = {
        {"no review service", std::nullopt, true, 0},
        {"the request fails", 3, true, 0},
        {"the review flow is launched", 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The button press at the end of the previous case stored the game as rated. The key is
        // deleted and saved before the restart, so that the case starts unrated.
        PlayerPrefs::DeleteKey(UI::CustomScript::kIsRatedKey);
        ASSERT_TRUE(PlayerPrefs::Save());
        Restart();
        auto log = std::make_shared<FakeReview::Log>();
        // The case without a service comes first in the list, so no maker from another case can be
        // in place when it runs.
        if (c.error) {
            log->error = *c.error;
            Services::InAppReview::InstallMaker([log] { return std::make_unique<FakeReview>(log); });
        }
        UI::Screens::MainMenuScreen* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->RatePanel, nullptr);
        menu->Rate();
        EXPECT_EQ(menu->RatePanel->active(), c.panel);
        EXPECT_EQ(log->launched, c.launched);
        EXPECT_TRUE(opened.empty()) << "nothing opens before the player presses the button";
        // Neither showing the panel nor launching the review may count as a rating.
        EXPECT_FALSE(PlayerPrefs::HasKey(UI::CustomScript::kIsRatedKey));

        // The handler is called directly, so it is also tried in the last case, where the panel is
        // hidden.
        menu->onReviewButtonClick();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], UI::StorePage::GameDetailsUrl().value_or("?"));
        EXPECT_EQ(PlayerPrefs::GetInt(UI::CustomScript::kIsRatedKey), UI::CustomScript::kRated);
        opened.clear();
    }
}

}  // namespace
