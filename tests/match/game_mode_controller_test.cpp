// The game mode: the countdown with its one looping tick in the last ten seconds, the finish by time-out or by the
// local leader being taken, the outcome by place (a first place always wins), experience paid by place to every
// player, the stored difficulty and its steps, the experience difficulty from lifetime wins, and the statistics logged
// for the finish screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/player_prefs.h"
#include "foundation/save_prefs.h"
#include "foundation/sound_manager.h"
#include "foundation/sound_names.h"
#include "match/game_mode_controller.h"
#include "population_fixture.h"
#include "profile/skins.h"
#include "profile/users.h"

using Data::Statistics::UserStat;
using Gameplay::GameMode;
using Gameplay::GameModeController;
using Gameplay::GameState;
using Gameplay::Outcome;

namespace {

// Adds the game mode to a populated match. Tests add bot crowds, start the match through the
// gameplay controller, and then either let steps run the countdown or call FinishGame themselves.
class GameModeTest : public TestSupport::PopulationTest {
protected:
    void SetUp() override {
        PopulationTest::SetUp();
        mode = Engine::GameObject::Create("GameModeController")->AddComponent<GameModeController>();
        // The base set-up has to come first, since it provides the gameplay and units controllers
        // that Init is given.
        mode->Init(*gameplay, *units);
    }

    static Data::User& Local() { return *Data::Users::Instance()->Local(); }
    static int Experience(Data::User& user) { return user.GetScore(Data::Score::Experience); }
    static int LocalStat(UserStat stat) { return Local().Statistics().Get(stat); }

    /// Names of the clips the sound manager's sources are playing now.
    static std::multiset<std::string> Playing() {
        // A multiset keeps duplicates, so a clip playing on two sources counts as 2. Without a
        // sound manager the result is empty, which reads as silence.
        std::multiset<std::string> names;
        if (!Brimlark::SoundManager::Instance()) return names;
        // The list also holds sources that are switched off or have stopped, so a source counts
        // only while its object is active, it is playing and it has a clip.
        for (Engine::AudioSource* source : Brimlark::SoundManager::Instance()->Sources.list)
            if (source->gameObject().activeSelf() && source->isPlaying() && source->clip())
                names.insert(source->clip()->name());
        return names;
    }

    GameModeController* mode = nullptr;
};

TEST_F(GameModeTest, CountdownTicksOnceInTheLastTenSecondsAndEndsTheMatchAtZero) {
    // Eleven seconds leave one second of silence before the last ten, enough to notice a tick that
    // starts too early.
    mode->modeTimerDuration = 11;
    Bot(3, {300, 0});  // larger than the lone local leader, so the time-out stands
    gameplay->SetIsStarted(true);
    EXPECT_FLOAT_EQ(mode->TimeLeft, 11);

    // Distinct sources are gathered over the whole countdown, so a tick that was stopped and begun
    // again on another source would make the set grow past one.
    std::set<Engine::AudioSource*> tickSources;
    float lastTimeLeft = mode->TimeLeft;
    bool tickedTooEarly = false;
    int stepsWithTwoTicks = 0;
    int frames = 0;
    // The cap on steps ends the loop if the countdown never finishes the match; the state check
    // after it then fails instead of the test hanging.
    while (gameplay->State() == GameState::Started && frames++ < 1000) {
        Steps(1);
        EXPECT_LE(mode->TimeLeft, lastTimeLeft) << "the countdown only runs down";
        lastTimeLeft = mode->TimeLeft;
        // From 10 s up a tick is too early, and below 9.9 s a missing one is a failure. The tenth
        // of a second between leaves room for the step in which it starts. At 0 a missing tick is
        // right, since the finish stops it.
        if (Engine::AudioSource* tick = mode->TickSound()) {
            tickSources.insert(tick);
            if (mode->TimeLeft >= 10) tickedTooEarly = true;
        } else if (mode->TimeLeft > 0 && mode->TimeLeft < 9.9f) {
            ADD_FAILURE() << "no tick at " << mode->TimeLeft << " s left";
        }
        // TickSound returns a single source, so a second one playing the same clip shows up only
        // by counting what is audible.
        if (Playing().count(Brimlark::SoundNames::TickTock) > 1) ++stepsWithTwoTicks;
    }

    EXPECT_EQ(gameplay->State(), GameState::Finished);
    EXPECT_EQ(mode->GameResult, Outcome::TimeOut);
    // The comparison is exact: the last step must stop at 0 and not leave a small negative
    // remainder. The game time may run over by about a step.
    EXPECT_EQ(mode->TimeLeft, 0);
    EXPECT_NEAR(gameplay->GameTime(), 11, 0.03f);
    EXPECT_FALSE(tickedTooEarly);
    EXPECT_EQ(stepsWithTwoTicks, 0);
    ASSERT_EQ(tickSources.size(), 1u) << "the tick is started once";
    Engine::AudioSource* tick = *tickSources.begin();
    // One start has to last ten seconds, so the source must loop, and for the same reason it must
    // be stopped explicitly at the end.
    EXPECT_TRUE(tick->loop());
    EXPECT_FALSE(tick->isPlaying()) << "stopped at 0";
    EXPECT_FALSE(tick->gameObject().activeSelf());
    EXPECT_EQ(mode->TickSound(), nullptr);
    EXPECT_EQ(Playing().count(Brimlark::SoundNames::TickTock), 0u);
}

// The time left is 0 until the start fills it from the duration, so a zero alone must not be taken
// for a time-out before the match is running.
TEST_F(GameModeTest, NothingRunsBeforeTheStart) {
    Steps(10);
    EXPECT_EQ(mode->TimeLeft, 0);
    EXPECT_EQ(mode->GameResult, Outcome::None);
    EXPECT_EQ(gameplay->State(), GameState::PreStart);
}

TEST_F(GameModeTest, TakingTheLocalLeaderLosesTheMatchAndTheCountdownRunsOn) {
    const int losesBefore = LocalStat(UserStat::GameOver);
    // The bot's crowd of four outnumbers the local leader, who is alone, so contact decides the
    // match without the timer.
    Crowd* bot = Bot(4, {0, -1.0f});  // leader touching the lone local leader
    gameplay->SetIsStarted(true);
    Steps(30);

    ASSERT_EQ(localLeader->Crowd(), bot) << "the larger crowd took the lone local leader";
    EXPECT_EQ(mode->GameResult, Outcome::Lose);
    EXPECT_EQ(gameplay->State(), GameState::Finished);
    EXPECT_EQ(LocalStat(UserStat::GameOver), losesBefore + 1);
    // The finish leaves the remaining time as it is, so the countdown can still reach 0 in a
    // finished match; that is why a second finish has to be harmless.
    EXPECT_GT(mode->TimeLeft, 80) << "the countdown does not look at the result";
    // Its time-out later would be ignored: the result stays.
    mode->FinishGame(Outcome::TimeOut);
    // The first finish is final: neither the result nor the count of finished games changes on a
    // later call.
    EXPECT_EQ(mode->GameResult, Outcome::Lose);
    EXPECT_EQ(LocalStat(UserStat::GameOver), losesBefore + 1);
}

// ---- the finish by place ----------------------------------------------------------------------------------------

struct FinishCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits, as
    // GoogleTest requires.
    const char* name;
    // The size of the whole local crowd, leader included; it is also the value expected as the
    // best score.
    int localSize;
    // No bot crowd has the same size as the local one, so the place is simply the number of larger
    // bots: a crowd of 4 against 6 and 2 is at place 1.
    std::vector<int> botSizes;
    // The outcome handed to FinishGame, which differs from the expected one where a first place
    // turns it into a win.
    Outcome given;
    Outcome expected;
    // Counted from 0, so the first place adds nothing to the sum of places.
    int place;
    float difficultyBefore;
    float difficultyAfter;
    const char* tune;
};

// Runs on the same fixture as the plain tests, with one finish per row.
class GameModeFinishTest : public GameModeTest, public testing::WithParamInterface<FinishCase> {};

TEST_P(GameModeFinishTest, OutcomeDifficultyStatisticsAndTuneFollowThePlace) {
    const FinishCase& c = GetParam();
    // Difficulty is a stored value, so it is set before the finish that steps it.
    GameModeController::SetDifficulty(c.difficultyBefore);
    Grow(*crowds->LocalPlayerCrowd(), c.localSize);
    // The bots stand 300 units apart, and no step runs between the start and the finish, so the
    // sizes from the row are the ones that get ranked.
    for (size_t i = 0; i < c.botSizes.size(); ++i) Bot(c.botSizes[i], {300.0f * static_cast<float>(i + 1), 0});
    gameplay->SetIsStarted(true);
    EXPECT_EQ(LocalStat(UserStat::GameStart), 1);
    // These counters are read after the start, so that the differences below belong to the finish
    // alone.
    const int wonBefore = LocalStat(UserStat::GameWon);
    const Data::Skins::Kind* kind = Local().Skin()->Kind();
    const int kindBefore = Local().Statistics().GetSkinKindUsed(kind);

    mode->FinishGame(c.given);

    EXPECT_EQ(mode->GameResult, c.expected);
    EXPECT_EQ(gameplay->State(), GameState::Finished);
    EXPECT_NEAR(GameModeController::Difficulty(), c.difficultyAfter, 1e-5f);
    // Wins follow the place and not the outcome passed in: the row that passes Lose with the
    // largest crowd still counts one.
    EXPECT_EQ(LocalStat(UserStat::GameWon), wonBefore + (c.place == 0 ? 1 : 0));
    // This counter goes up at every finish, won or lost, so it is 1 in the winning rows too.
    EXPECT_EQ(LocalStat(UserStat::GameOver), 1);
    EXPECT_EQ(LocalStat(UserStat::PlaceSumm), c.place);
    EXPECT_EQ(LocalStat(UserStat::ScoreMax), c.localSize);
    EXPECT_EQ(Local().Statistics().GetSkinKindUsed(kind), kindBefore + 1);
    EXPECT_EQ(Playing().count(c.tune), 1u);

    // The counters reached the preferences store (saved with the statistics).
    Brimlark::SavePrefs::Unload();
    // A missing key gives an empty list, so the search below fails if nothing was saved. The list
    // holds the statistics' enum values as integers.
    const auto keys = Brimlark::SavePrefs::Get<std::vector<int32_t>>("PlayerStatistics_keys", {});
    EXPECT_NE(std::find(keys.begin(), keys.end(), static_cast<int>(UserStat::GameOver)), keys.end());
}

// The difficulty steps by place: a third up for the first, a sixth up for the second, none for the
// third, a sixth down for the fourth and a third down for the sixth. The result is held within 0
// and 1, so 0.9 plus a third stores 1, and 0.1 less a third stores 0.
const float kThird = 1.0f / 3;
const float kSixth = 1.0f / 6;

// The tune goes by place as well: the first three places hear the winning tune even when the
// outcome stays TimeOut, and the fourth and sixth hear the bells under TimeOut and Lose alike.
INSTANTIATE_TEST_SUITE_P(Places, GameModeFinishTest,
                         testing::Values(FinishCase{"FirstAfterALossStillWins",
                                                    5,
                                                    {3, 2},
                                                    Outcome::Lose,
                                                    Outcome::Win,
                                                    0,
                                                    0,
                                                    kThird,
                                                    Brimlark::SoundNames::WinTune},
                                         FinishCase{"FirstAtTimeOutWins",
                                                    5,
                                                    {3},
                                                    Outcome::TimeOut,
                                                    Outcome::Win,
                                                    0,
                                                    0.5f,
                                                    0.5f + kThird,
                                                    Brimlark::SoundNames::WinTune},
                                         FinishCase{"SecondKeepsTimeOut",
                                                    4,
                                                    {6, 2},
                                                    Outcome::TimeOut,
                                                    Outcome::TimeOut,
                                                    1,
                                                    0.5f,
                                                    0.5f + kSixth,
                                                    Brimlark::SoundNames::WinTune},
                                         FinishCase{"ThirdLeavesDifficulty",
                                                    3,
                                                    {6, 5, 1},
                                                    Outcome::TimeOut,
                                                    Outcome::TimeOut,
                                                    2,
                                                    0.5f,
                                                    0.5f,
                                                    Brimlark::SoundNames::WinTune},
                                         FinishCase{"FourthLowersBySixth",
                                                    2,
                                                    {6, 5, 4, 1},
                                                    Outcome::TimeOut,
                                                    Outcome::TimeOut,
                                                    3,
                                                    0.5f,
                                                    0.5f - kSixth,
                                                    Brimlark::SoundNames::LoseBells},
                                         FinishCase{"SixthLowersByThird",
                                                    1,
                                                    {6, 5, 4, 3, 2},
                                                    Outcome::Lose,
                                                    Outcome::Lose,
                                                    5,
                                                    0.5f,
                                                    0.5f - kThird,
                                                    Brimlark::SoundNames::LoseBells},
                                         FinishCase{"DifficultyStopsAtOne",
                                                    9,
                                                    {1},
                                                    Outcome::TimeOut,
                                                    Outcome::Win,
                                                    0,
                                                    0.9f,
                                                    1.0f,
                                                    Brimlark::SoundNames::WinTune},
                                         FinishCase{"DifficultyStopsAtZero",
                                                    1,
                                                    {6, 5, 4, 3, 2},
                                                    Outcome::TimeOut,
                                                    Outcome::TimeOut,
                                                    5,
                                                    0.1f,
                                                    0.0f,
                                                    Brimlark::SoundNames::LoseBells}),
                         [](const testing::TestParamInfo<FinishCase>& test) { return std::string(test.param.name); });

TEST_F(GameModeTest, EveryPlayerIsPaidByPlaceAndTheLastEntryServesTheRest) {
    // Four entries for ten crowds, so that places 4 to 9 have none of their own and must fall back
    // on the last, 5.
    mode->experienceByPlace = {100, 50, 20, 5};
    // Ten crowds of sizes 10 (local) down to 1: the rating is the creation order.
    Grow(*crowds->LocalPlayerCrowd(), 10);
    for (int i = 1; i < 10; ++i) Bot(10 - i, {300.0f * static_cast<float>(i), 0});
    gameplay->SetIsStarted(true);
    // Users and their experience are gathered in the same order, so one index serves both lists
    // and the expected rewards. Taking the difference makes the check independent of what a user
    // had before.
    std::vector<Data::User*> users;
    std::vector<int> before;
    for (Crowd* crowd : crowds->Crowds()) {
        users.push_back(crowd->Player()->User);
        before.push_back(Experience(*users.back()));
    }

    mode->FinishGame(Outcome::TimeOut);

    const int expected[] = {100, 50, 20, 5, 5, 5, 5, 5, 5, 5};
    for (size_t i = 0; i < users.size(); ++i)
        EXPECT_EQ(Experience(*users[i]) - before[i], expected[i]) << "crowd of size " << 10 - i;

    // A second finish pays nothing more.
    mode->FinishGame(Outcome::Lose);
    // The first finish was passed TimeOut but became a win by place, and the later Lose cannot
    // replace it.
    EXPECT_EQ(mode->GameResult, Outcome::Win);
    EXPECT_EQ(Experience(*users[0]) - before[0], 100);
}

TEST_F(GameModeTest, RewardLookupClampsToTheList) {
    mode->experienceByPlace = {30, 20, 10};
    // A place below 0 takes the first entry and one past the end takes the last: with three
    // entries, places 3 and 14 both pay 10.
    const std::pair<int, int> cases[] = {{-1, 30}, {0, 30}, {1, 20}, {2, 10}, {3, 10}, {14, 10}};
    for (auto [place, reward] : cases) EXPECT_EQ(mode->GetRewardExperience(place), reward) << "place " << place;
    mode->experienceByPlace.clear();
    // An empty list has no last entry to fall back on, so the reward is 0.
    EXPECT_EQ(mode->GetRewardExperience(0), 0);
    EXPECT_EQ(GameModeController().experienceByPlace.size(), 15u) << "one entry per place of a full match";
}

// GetChange is the current value less the one recorded at the start. The bot's four earlier kills
// therefore count as 0, and one more kill reads as 1 although the total is 5.
TEST_F(GameModeTest, TheStartTakesBaselinesOfEveryPlayer) {
    Crowd* bot = Bot(2, {300, 0});
    Data::Statistics::UserStatistics& botStats = bot->Player()->User->Statistics();
    botStats.Log(UserStat::Kill, 4);
    Local().Statistics().Log(UserStat::AbilityUsed, 2);
    gameplay->SetIsStarted(true);
    EXPECT_EQ(botStats.GetChange(UserStat::Kill), 0);
    EXPECT_EQ(Local().Statistics().GetChange(UserStat::AbilityUsed), 0);
    botStats.Log(UserStat::Kill, 1);
    EXPECT_EQ(botStats.GetChange(UserStat::Kill), 1);
}

// ---- stored values --------------------------------------------------------------------------------------------

TEST_F(GameModeTest, StoredDifficultyReadsClamped) {
    EXPECT_EQ(GameModeController::Difficulty(), 0) << "absent";
    // Values are clamped on reading too, because the store may hold one that SetDifficulty did not
    // write.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1.7f, 1}, {-0.5f, 0}, {1, 1}};
    for (auto [stored, read] : cases) {
        Brimlark::SavePrefs::SetFloat(GameModeController::KeyDifficulty, stored);
        EXPECT_FLOAT_EQ(GameModeController::Difficulty(), read) << "stored " << stored;
    }
    GameModeController::SetDifficulty(2);
    // Reads the store directly, since Difficulty would clamp a stored 2 and hide that it had not
    // been limited on writing.
    EXPECT_EQ(Brimlark::SavePrefs::GetFloat(GameModeController::KeyDifficulty), 1) << "clamped before storing";
    EXPECT_FALSE(Brimlark::SavePrefs::HasKey(GameModeController::KeyDifficulty, true)) << "kept plain";

    // Text under the key must neither throw nor pass for a number: it gives 0 and leaves a message
    // in the log.
    Brimlark::SavePrefs::SetString(GameModeController::KeyDifficulty, "high");
    EXPECT_EQ(GameModeController::Difficulty(), 0) << "a value of another type reads as 0";
    EXPECT_TRUE(Logged("Stored difficulty cannot be read"));
}

TEST_F(GameModeTest, StoredModeReadsAsTimerUnlessDefined) {
    EXPECT_EQ(GameModeController::Mode(), GameMode::Timer);
    // No mode is defined for 7, so the stored number cannot simply be cast to the enum; it falls
    // back to the timer.
    Engine::PlayerPrefs::SetInt(GameModeController::KeyMode, 7);
    EXPECT_EQ(GameModeController::Mode(), GameMode::Timer);
    GameModeController::SetMode(GameMode::Timer);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameModeController::KeyMode, -1), 0);
}

TEST_F(GameModeTest, ExperienceDifficultyFollowsLifetimeWins) {
    // The expected values are wins / (wins + 1): 3 wins give 3/4 and 9 give 9/10, so the
    // difficulty rises quickly at first and approaches 1 without reaching it.
    const std::pair<int, float> cases[] = {{0, 0}, {1, 0.5f}, {3, 0.75f}, {9, 0.9f}};
    int wins = 0;
    for (auto [total, expected] : cases) {
        // Log adds to the counter, so only the difference to the previous total is logged: 0, 1, 2
        // and then 6 wins.
        Local().Statistics().Log(UserStat::GameWon, total - wins);
        wins = total;
        EXPECT_FLOAT_EQ(GameModeController::ExperienceDifficulty(), expected) << total << " wins";
    }
}

}  // namespace
