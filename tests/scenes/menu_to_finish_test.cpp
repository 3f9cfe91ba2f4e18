// A player's whole round, headless, through the real scenes and input: the loading scene opens the main menu; the
// start button, pressed by a pointer event at its place on the screen (or reached with Tab and pressed with Return),
// runs the search for opponents and starts the match; the match plays on the autopilot to its end; the finish screen
// shows the result and a table that agrees with the match; its continue button loads the scene again, and the menu
// comes back with the new experience and the counters moved on. Every step is logged with its wall-clock and
// game-clock times (printed at the end) for the launch and start figures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/text.h"
#include "foundation/scenes_controller.h"
#include "match/crowd_controller.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "match/unit_controller_ai_player.h"
#include "match/units_controller.h"
#include "profile/score.h"
#include "profile/user.h"
#include "profile/users.h"
#include "scenes/loading_scene.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "support/store_fixture.h"
#include "ui/finish_screen.h"
#include "ui/hud_marks.h"
#include "ui/leaderboard_row.h"
#include "ui/main_menu_screen.h"
#include "ui/reward_popup.h"
#include "ui/screen_controller.h"
#include "ui/ui_canvas.h"
#include "ui/unwatched_run.h"

namespace {

using Engine::Runtime;
using Gameplay::GameplayController;
using Scenes::ScenesController;
using UI::Screens::FinishScreen;
using UI::Screens::MainMenuScreen;

enum class Hands { Pointer, Keyboard };

std::ostream& operator<<(std::ostream& out, Hands hands) {
    return out << (hands == Hands::Pointer ? "pointer" : "keyboard");
}

class MenuToFinishTest : public TestSupport::StoreTest,
                         public testing::WithParamInterface<Hands>,
                         protected TestSupport::SceneSteps {
protected:
    using Clock = std::chrono::steady_clock;

    void SetUp() override {
        StoreTest::SetUp();
        UI::CurrentUnwatchedRun().autoContinueAfterRealSeconds = 1.0f;  // nobody presses Continue
        // The input pump of headless runs: the events fed below reach the canvas as a window's would.
        Engine::MainLoop::InstallHeadless();
        Scenes::RegisterAll();
        if (!Engine::SceneManager::IsRegistered(Scenes::kGameplayScene)) GTEST_SKIP() << "no gameplay scene";
        begun = Clock::now();
        previousSink = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message) {
            Stamp(std::string(Engine::Log::LevelName(level)) + ": " + std::string(message));
        });
    }
    void TearDown() override {
        Engine::Log::SetSink(previousSink);
        for (const std::string& line : log)
            if (line.find("step:") != std::string::npos) std::printf("%s\n", line.c_str());
        StoreTest::TearDown();
    }

    /// A log line with the wall-clock seconds since the launch and the game's clock.
    void Stamp(const std::string& what) {
        char prefix[64];
        std::snprintf(prefix, sizeof prefix, "[wall %8.3f s | game %8.3f s] ", WallSeconds(), Engine::Time::time());
        log.push_back(prefix + what);
    }
    double WallSeconds() const { return std::chrono::duration<double>(Clock::now() - begun).count(); }
    /// Marks a step of the round in the log and returns its wall-clock time.
    double Step(const std::string& what) {
        Stamp("step: " + what);
        return WallSeconds();
    }

    static MainMenuScreen* ShownMenu() {
        auto* menu = Current<MainMenuScreen>();
        const bool loading = !ScenesController::IsInstanced() || ScenesController::Instance()->IsLoading();
        return menu && !loading && menu->gameObject().activeInHierarchy() ? menu : nullptr;
    }

    /// The control named `name` of the screen, pressed the way the case's hands press.
    void Press(UI::AbstractScreen& screen, const char* name) {
        Engine::UI::Element* control = screen.View()->Find(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(control->activeInHierarchy()) << name;
        if (GetParam() == Hands::Pointer) {
            // Its middle on the screen: canvas units from the lower left times the canvas's scale.
            const auto corners = control->CanvasCorners();
            const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
            const glm::vec2 pixels = middle * UI::UICanvas::Instance()->Canvas().scaleFactor();
            Engine::InputFeed::Pointer(Engine::PointerPhase::Down, pixels);
            Runtime::Frame(kFrame);
            Engine::InputFeed::Pointer(Engine::PointerPhase::Up, pixels);
            Runtime::Frame(kFrame);
            return;
        }
        auto* focus = UI::UICanvas::Instance()->gameObject().GetComponent<Engine::UI::FocusNavigation>();
        ASSERT_NE(focus, nullptr);
        for (int i = 0; i < 40 && focus->focused() != control; ++i) {
            Engine::InputFeed::Key(Engine::KeyCode::Tab, true);
            Runtime::Frame(kFrame);
            Engine::InputFeed::Key(Engine::KeyCode::Tab, false);
            Runtime::Frame(kFrame);
        }
        ASSERT_EQ(focus->focused(), control) << "Tab never reached " << name;
        Engine::InputFeed::Key(Engine::KeyCode::Return, true);
        Runtime::Frame(kFrame);
        Engine::InputFeed::Key(Engine::KeyCode::Return, false);
        Runtime::Frame(kFrame);
    }

    static std::string TextOf(UI::AbstractScreen& screen, const char* name) {
        auto* text = dynamic_cast<Engine::UI::Text*>(screen.View()->Find(name));
        return text ? text->text() : "<no " + std::string(name) + ">";
    }

    Clock::time_point begun;
    Engine::Log::Sink previousSink;
    std::vector<std::string> log;
};

TEST_P(MenuToFinishTest, FromTheMenuThroughAMatchToTheFinishAndBackToTheMenu) {
    Step("launch");
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
    ASSERT_TRUE(RunUntil([] { return ShownMenu() != nullptr; })) << "the menu never came";
    Runtime::Frame(kFrame);  // the frame that lays it out and draws it
    Step("menu first frame");
    MainMenuScreen* menu = ShownMenu();

    Data::User* user = Data::Users::Instance()->Local();
    const int experienceBefore = user->GetScore(Data::Score::Experience);
    const int winsBefore = Engine::PlayerPrefs::GetInt(FinishScreen::KeyWin);
    const int lossesBefore = Engine::PlayerPrefs::GetInt(FinishScreen::KeyLose);
    // A short match, so that the round stays quick.
    auto* mode = Gameplay::GameModeController::Instance();
    mode->modeTimerDuration = 30;
    GameplayController* gameplay = GameplayController::Instance();
    ASSERT_FALSE(gameplay->IsStarted());

    // The coin bonus covers the menu on two visits in five: the player closes it first.
    if (menu->CleamPenal && menu->CleamPenal->activeInHierarchy()) {
        Press(*menu, "CloseRewardButton");
        if (HasFatalFailure()) return;
        ASSERT_FALSE(menu->CleamPenal->activeInHierarchy()) << "the coin bonus closed";
    }
    Step("start pressed");
    Press(*menu, "StartButton");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(menu->IsSearching() || gameplay->IsStarted()) << "the start button runs the search";
    ASSERT_TRUE(RunUntil([&] { return gameplay->IsStarted(); })) << "the search never started the match";
    Runtime::Frame(kFrame);
    Step("match first frame");
    Gameplay::Units::UnitsController* units = Gameplay::Units::UnitsController::Instance();
    Gameplay::Units::UnitControllerAIPlayer::AddAutopilot(*units->LocalPlayerUnit());

    ASSERT_TRUE(RunUntil([&] { return gameplay->IsFinished(); })) << "the match never ended";
    Step("match finished");
    // The finish screen opens in the frame the match ends: its table is that moment's rating (the crowds go on under
    // the bots afterwards).
    auto* finish = Engine::SceneManager::FindObjectOfType<FinishScreen>();
    ASSERT_NE(finish, nullptr) << "the finish screen at the end";
    const bool lost = mode->GameResult == Gameplay::Outcome::Lose;
    std::vector<std::string> expected, shown;
    Gameplay::CrowdController* crowds = Gameplay::CrowdController::Instance();
    int place = 0;
    for (const Gameplay::Crowd* crowd : crowds->RatedCrowds()) {
        ++place;
        const auto* player = crowd->Player();
        if (lost && !(player && player->IsLocal)) continue;
        if (mode->GameResult == Gameplay::Outcome::Win && crowd->Count() <= 0) continue;
        const std::string size = crowd->Count() > 0 ? std::to_string(crowd->Count()) : "out";
        expected.push_back(std::to_string(place) + " " + (player && player->User ? player->User->Name() : "?") + " " +
                           size);
    }
    for (const UI::Gameplay::LeaderboardRow* row : finish->rows) {
        if (!row->row->activeInHierarchy()) continue;
        const std::string size = row->deadVisible->activeInHierarchy() ? "out" : row->score->text();
        shown.push_back(row->place->text() + " " + row->nickname->text() + " " + size);
    }
    EXPECT_EQ(shown, expected) << "the table is the match's rating";
    EXPECT_FALSE(shown.empty());

    EXPECT_EQ(TextOf(*finish, "Title"), lost ? "YOU LOSE" : "YOU WIN");
    const int gained = user->GetScore(Data::Score::Experience) - experienceBefore;
    EXPECT_GT(gained, 0);
    EXPECT_EQ(TextOf(*finish, "RewardExperience"), std::to_string(gained)) << "the experience the match paid";
    EXPECT_EQ(TextOf(*finish, "WinsCount"), std::to_string(winsBefore + (lost ? 0 : 1)));
    EXPECT_EQ(TextOf(*finish, "LossesCount"), std::to_string(lossesBefore + (lost ? 1 : 0)));

    for (int i = 0; i < 60; ++i) Runtime::Frame(kFrame);
    // A rank reached opens its popups over the finish screen; they are closed first.
    for (int i = 0; i < 10 && Current<UI::Screens::RewardPopup>(); ++i)
        Current<UI::Screens::RewardPopup>()->OnBackPressed();
    ASSERT_EQ(Current<FinishScreen>(), finish);
    Runtime::Frame(kFrame);
    Step("finish screen");

    Step("continue pressed");
    Press(*finish, "ContinueButton");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ScenesController::Instance()->IsLoading()) << "the continue button reloads the match scene";
    ASSERT_TRUE(RunUntil([&] { return ShownMenu() != nullptr && GameplayController::Instance() != gameplay; }))
        << "the menu never came back";
    Runtime::Frame(kFrame);
    Step("menu again");
    menu = ShownMenu();
    EXPECT_EQ(TextOf(*menu, "VacantExperience"),
              std::to_string(user->VacantExperience()) + "/" + std::to_string(user->NextRankExperienceDelta()));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(FinishScreen::KeyWin) + Engine::PlayerPrefs::GetInt(FinishScreen::KeyLose),
              winsBefore + lossesBefore + 1)
        << "one more match counted";
    EXPECT_FALSE(GameplayController::Instance()->IsStarted()) << "the new match waits for the start button";
}

INSTANTIATE_TEST_SUITE_P(Hands, MenuToFinishTest, testing::Values(Hands::Pointer, Hands::Keyboard),
                         testing::PrintToStringParamName());

}  // namespace
