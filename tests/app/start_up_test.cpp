// A run's options reach its state: StartGame writes what an unwatched run does by itself and how crowds collide into
// the run's fresh game state, and each start writes its own, so that no run inherits the last one's choices.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "match/crowd_grouping.h"
#include "support/store_fixture.h"
#include "ui/unwatched_run.h"

namespace {

using Gameplay::Units::CrowdGrouping;

// One start and the state it must leave behind: unwatched and grouping are compared with what the
// run's accessors return after StartGame has taken options.
struct StartCase {
    const char* name;
    App::StartOptions options;
    UI::UnwatchedRun unwatched;
    CrowdGrouping grouping;
};

// Adds nothing to the store fixture; the name only groups the case below.
class StartUpTest : public TestSupport::StoreTest {};

TEST_F(StartUpTest, EachStartWritesItsOwnOptionsIntoTheRun) {
    using Claim = App::StartOptions::Claim;
    // The order matters, because the starts follow one another with no reset in between. The last
    // case repeats the second one's options after a headless autopilot run, so 2.5 s must give way
    // to no auto-continue and None to Triggers. The headless cases leave adCardsCloseThemselves
    // unset and still expect true, while the same omission with windowed set expects false.
    const std::vector<StartCase> cases = {
        {"the autopilot in a window",
         {.claim = Claim::None,
          .windowed = true,
          .adCardsCloseThemselves = true,
          .autoContinueAfterRealSeconds = App::kUnwatchedContinueSeconds},
         {.adCardsCloseThemselves = true, .autoContinueAfterRealSeconds = App::kUnwatchedContinueSeconds},
         CrowdGrouping::Triggers},
        {"a player's window: the player closes the cards and presses Continue",
         {.claim = Claim::None, .windowed = true},
         {.adCardsCloseThemselves = false, .autoContinueAfterRealSeconds = std::nullopt},
         CrowdGrouping::Triggers},
        {"headless: nobody can close a card",
         {.claim = Claim::None, .crowdGrouping = CrowdGrouping::AllColliders},
         {.adCardsCloseThemselves = true, .autoContinueAfterRealSeconds = std::nullopt},
         CrowdGrouping::AllColliders},
        {"headless on the autopilot",
         {.claim = Claim::None, .autoContinueAfterRealSeconds = 2.5f, .crowdGrouping = CrowdGrouping::None},
         {.adCardsCloseThemselves = true, .autoContinueAfterRealSeconds = 2.5f},
         CrowdGrouping::None},
        {"a window again, after the choices of a headless run",
         {.claim = Claim::None, .windowed = true},
         {.adCardsCloseThemselves = false, .autoContinueAfterRealSeconds = std::nullopt},
         CrowdGrouping::Triggers},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An assertion, because after a failed start the checks below would judge state that this
        // case may not have written.
        ASSERT_EQ(App::StartGame(c.options), "");
        EXPECT_EQ(UI::CurrentUnwatchedRun(), c.unwatched);
        EXPECT_EQ(Gameplay::Units::RunCrowdGrouping(), c.grouping);
    }
}

}  // namespace
