// A new run starts from the state a fresh program has: after a run that went through the menus (options, skins) and a
// whole match to its finish screen, the engine's reset leaves the engine state alike to a freshly made one in every
// member of every area, and the game state with no slot at all (nothing of the game's state is remade while the used
// one is destroyed). Together with the check that no mutable state lives outside the two objects
// (tests/mutable_state), this is what makes a test case, a command or a benchmark independent of what ran before it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/match_rules.h"
#include "app/match_session.h"
#include "app/start_up.h"
#include "engine/core/engine_state.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"
#include "engine/platform/engine_context.h"
#include "foundation/game_state.h"
#include "profile/profile_fixture.h"
#include "scenes/loading_scene.h"
#include "support/crowd_process.h"
#include "ui/finish_screen.h"
#include "ui/main_menu_screen.h"
#include "ui/screen_classes.h"
#include "ui/screen_controller.h"

namespace {

using testing::IsEmpty;
using testing::Not;

constexpr float kFrame = 1.0f / 60;

class RunStateTest : public TestSupport::ProfileTest {
protected:
    /// Frames until `done`, for at most five minutes of wall time; false when it never came.
    template <class Done>
    static bool RunUntil(App::MatchSession& session, Done done) {
        return Engine::RunFrames(
                   {.frameSeconds = kFrame, .until = done, .watchdogSeconds = 300, .afterFrame = [&](float) {
                        session.AfterFrame();
                    }}) == Engine::FrameLoopStop::Done;
    }
    /// Opens the screen of the class, lets it show for a second, and goes back.
    static void Visit(App::MatchSession& session, const char* className) {
        const std::optional<std::type_index> type = UI::ScreenClasses::TypeOf(className);
        ASSERT_TRUE(type) << className;
        UI::ScreenController::GetInstance()->ShowOfType(*type, {}, std::nullopt);
        int frames = 0;
        ASSERT_TRUE(RunUntil(session, [&] { return ++frames > 60; }));
        UI::ScreenController::GoBack();
        frames = 0;
        ASSERT_TRUE(RunUntil(session, [&] { return ++frames > 30; }));
    }
    static void Print(const char* what, const std::vector<std::string>& names) {
        std::printf("%s (%zu):", what, names.size());
        for (const std::string& name : names) std::printf(" %s;", name.c_str());
        std::printf("\n");
    }
};

TEST_F(RunStateTest, AfterTheMenusAndAMatchANewRunStartsFromFreshStateObjects) {
    ASSERT_EQ(App::StartGame({.seed = 3, .claim = App::StartOptions::Claim::None}), "");
    {
        const App::MatchRules rules({.matchSeconds = TestSupport::kShortMatch});
        App::MatchSession session({.autoStart = false, .autopilot = true});
        Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
        ASSERT_TRUE(RunUntil(session, [&] {
            return session.Phase() == App::PlayPhase::Idle &&
                   UI::ScreenController::CurrentOfType<UI::Screens::MainMenuScreen>();
        })) << "the menu never came";
        Visit(session, "UI.Screens.OptionsPopup");
        Visit(session, "UI.Screens.SkinsScreen");
        if (HasFatalFailure()) return;
        session.Start();
        ASSERT_TRUE(RunUntil(session, [&] { return session.Phase() == App::PlayPhase::Finished; }))
            << "the match never ended";
        EXPECT_EQ(session.MatchesStarted(), 1);
        EXPECT_GE(session.MatchTime(), TestSupport::kShortMatch) << "the match played to its end";
        ASSERT_TRUE(RunUntil(session, [] { return UI::ScreenController::CurrentOfType<UI::Screens::FinishScreen>(); }))
            << "the finish screen never came";
        int frames = 0;
        ASSERT_TRUE(RunUntil(session, [&] { return ++frames > 120; }));
    }

    // The run left its marks in both objects, so the comparisons below have something to find.
    {
        const Engine::EngineState fresh;
        const std::vector<std::string> engineUsed = Engine::CurrentEngineState().DifferencesFrom(fresh);
        const std::vector<std::string> gameUsed = Brimlark::CurrentGameState().DifferencesFromFresh();
        Print("engine areas the run changed", engineUsed);
        Print("game slots the run changed", gameUsed);
        EXPECT_THAT(engineUsed, Not(IsEmpty()));
        EXPECT_THAT(gameUsed, Not(IsEmpty()));
    }

    Engine::EngineContext::Reset();

    const Engine::EngineState fresh;
    EXPECT_THAT(Engine::CurrentEngineState().DifferencesFrom(fresh), IsEmpty());
    EXPECT_THAT(Brimlark::CurrentGameState().SlotNames(), IsEmpty())
        << "slots made while the used game state was destroyed";
    EXPECT_THAT(Brimlark::CurrentGameState().DifferencesFromFresh(), IsEmpty());
}

}  // namespace
