// A headless match through the real scenes with the HUD: the menu over the idle map, the match screen wired to the
// match when it starts (a blob per crowd, marks for every leader), the half-time alarm passed by the program, the
// finish screen with one row per crowd at the end, and a new match from it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "foundation/scenes_controller.h"
#include "match/crowd_controller.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "match/unit.h"
#include "match/unit_controller_ai_player.h"
#include "match/units_controller.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"
#include "support/store_fixture.h"
#include "ui/finish_screen.h"
#include "ui/gameplay_screen.h"
#include "ui/hud_controller.h"
#include "ui/hud_marks.h"
#include "ui/kills_count.h"
#include "ui/leaderboard_row.h"
#include "ui/main_menu_screen.h"
#include "ui/player_direction_mark.h"
#include "ui/player_team_size_mark.h"
#include "ui/scores_bar.h"
#include "ui/screen_controller.h"
#include "ui/timer.h"
#include "ui/ui_canvas.h"
#include "ui/unwatched_run.h"

namespace {

using Engine::Runtime;
using Gameplay::GameplayController;
using Scenes::ScenesController;

constexpr float kFrame = 1.0f / 60;

class HudMatchTest : public TestSupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        UI::CurrentUnwatchedRun().autoContinueAfterRealSeconds = 1.0f;  // nobody presses Continue
        Scenes::RegisterAll();
        if (!Engine::SceneManager::IsRegistered(Scenes::kGameplayScene)) GTEST_SKIP() << "no gameplay scene";
    }
    /// Frames until the gameplay scene has initialised (at most `limit`).
    static void RunUntilLoaded(int limit = 900) {
        for (int i = 0; i < limit && (!ScenesController::IsInstanced() || ScenesController::Instance()->IsLoading() ||
                                      !GameplayController::IsInstanced());
             ++i)
            Runtime::Frame(kFrame);
        for (int i = 0; i < 30; ++i) Runtime::Frame(kFrame);
    }
    template <class T>
    static T* Current() {
        return UI::ScreenController::CurrentOfType<T>();
    }
};

TEST_F(HudMatchTest, TheScreensFollowAWholeMatch) {
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
    Runtime::Advance(3.2f, kFrame);
    RunUntilLoaded();
    ASSERT_EQ(Engine::SceneManager::ActiveScene().name(), Scenes::kGameplayScene);
    ASSERT_NE(Current<UI::Screens::MainMenuScreen>(), nullptr) << "the menu over the idle map";

    // A short match, so that half time comes two seconds in; the local leader on the autopilot.
    auto* mode = Gameplay::GameModeController::Instance();
    mode->modeTimerDuration = 47;
    GameplayController* gameplay = GameplayController::Instance();
    Current<UI::Screens::MainMenuScreen>()->StartGame();
    ASSERT_TRUE(gameplay->IsStarted());
    Gameplay::Units::UnitsController* units = Gameplay::Units::UnitsController::Instance();
    Gameplay::Units::UnitControllerAIPlayer::AddAutopilot(*units->LocalPlayerUnit());

    auto* screen = Current<UI::Screens::GameplayScreen>();
    ASSERT_NE(screen, nullptr) << "the match screen when the match starts";
    ASSERT_TRUE(screen->IsWired());
    ASSERT_NE(screen->scoresBar, nullptr);
    EXPECT_EQ(screen->scoresBar->blobs.size(), Gameplay::CrowdController::Instance()->Crowds().size());
    ASSERT_NE(screen->marks, nullptr);
    // A badge per bot leader, three marks for the player's, one per bonus.
    EXPECT_EQ(screen->marks->Marks().size(), units->PlayerUnits().size() - 1 + 3 + 1);
    // The player's badge is drawn over the player's heading arrow and over every other leader's mark.
    {
        const Engine::GameObject& own = units->LocalPlayerUnit()->gameObject();
        size_t badge = 0, arrow = 0, othersTop = 0;
        for (const auto& ref : screen->marks->Marks()) {
            const UI::Gameplay::UIPositionFrom3D* mark = ref.Get();
            ASSERT_NE(mark, nullptr);
            const size_t index = mark->rect->siblingIndex();
            if (mark->Target.Get() != &own)
                othersTop = std::max(othersTop, index);
            else if (dynamic_cast<const UI::Gameplay::PlayerTeamSizeMark*>(mark))
                badge = index;
            else if (dynamic_cast<const UI::Gameplay::PlayerDirectionMark*>(mark))
                arrow = index;
        }
        EXPECT_GT(badge, arrow);
        EXPECT_GT(badge, othersTop);
    }
    ASSERT_NE(screen->timer, nullptr);
    ASSERT_NE(screen->killsCount, nullptr);
    EXPECT_EQ(screen->killsCount->killsCount, 0);
    ASSERT_NE(screen->abilityButton, nullptr);

    // The back key during the match does nothing.
    Engine::InputFeed::Key(Engine::KeyCode::Escape, true);
    Runtime::Frame(kFrame);
    Engine::InputFeed::Key(Engine::KeyCode::Escape, false);
    Runtime::Frame(kFrame);
    EXPECT_EQ(Current<UI::Screens::GameplayScreen>(), screen);
    EXPECT_FALSE(gameplay->IsFinished());

    bool panelSeen = false, slowed = false;
    for (int i = 0; i < 60 * 120 && !gameplay->IsFinished(); ++i) {
        Runtime::Frame(kFrame);
        if (screen->marks && screen->marks->IsHalfTimePanelUp()) panelSeen = true;
        if (Engine::Time::timeScale() < 1) slowed = true;
    }
    ASSERT_TRUE(gameplay->IsFinished());
    if (gameplay->GameTime() > 3) {
        EXPECT_TRUE(panelSeen) << "the half-time alarm came up";
        EXPECT_TRUE(slowed);
    }
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1) << "the alarm was continued by the program";
    for (int i = 0; i < 60; ++i) Runtime::Frame(kFrame);

    auto* finish = Current<UI::Screens::FinishScreen>();
    ASSERT_NE(finish, nullptr) << "the finish screen at the end";
    EXPECT_FALSE(screen->gameObject().activeSelf()) << "the match screen has gone";
    EXPECT_TRUE(finish->gameObject().activeSelf());
    // Every crowd after a win or a time-out, the local player's alone after a loss.
    const bool lost = mode->GameResult == Gameplay::Outcome::Lose;
    EXPECT_EQ(finish->rows.size(), lost ? 1u : Gameplay::CrowdController::Instance()->Crowds().size());
    for (const auto& mark : screen->marks->Marks())
        if (mark.Get()) {
            EXPECT_FALSE(mark.Get()->gameObject().activeInHierarchy());
        }

    // And a new match from it.
    const uint64_t oldId = gameplay->Id();
    finish->Continue();
    RunUntilLoaded();
    ASSERT_TRUE(GameplayController::IsInstanced());
    EXPECT_NE(GameplayController::Instance()->Id(), oldId);
    EXPECT_NE(Current<UI::Screens::MainMenuScreen>(), nullptr);
}

}  // namespace
