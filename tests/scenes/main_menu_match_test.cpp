// The main menu over the real gameplay scene, driven from a keyboard or a gamepad: the focus reaches the start
// button, Return or A presses it, the staged search for opponents runs and ends in a started match, and during the
// match the focus leaves the keys and the stick to steering.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/focus_navigation.h"
#include "foundation/scenes_controller.h"
#include "match/gameplay_controller.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"
#include "support/store_fixture.h"
#include "ui/gameplay_screen.h"
#include "ui/main_menu_screen.h"
#include "ui/screen_controller.h"
#include "ui/ui_canvas.h"

namespace {

using Engine::InputFeed;
using Engine::KeyCode;
using Engine::Runtime;
using Gameplay::GameplayController;
using Scenes::ScenesController;

constexpr float kFrame = 1.0f / 60;

class MainMenuMatchTest : public TestSupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Scenes::RegisterAll();
        if (!Engine::SceneManager::IsRegistered(Scenes::kGameplayScene)) GTEST_SKIP() << "no gameplay scene";
    }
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
    /// One frame with a key or a named button held, then one with it released.
    static void Tap(KeyCode key, const char* button = nullptr) {
        if (key != KeyCode::None) InputFeed::Key(key, true);
        if (button) InputFeed::Button(button, true);
        Runtime::Frame(kFrame);
        if (key != KeyCode::None) InputFeed::Key(key, false);
        if (button) InputFeed::Button(button, false);
        Runtime::Frame(kFrame);
    }
    static std::string Focused(const Engine::UI::FocusNavigation& focus) {
        return focus.focused() ? focus.focused()->name : "none";
    }
};

TEST_F(MainMenuMatchTest, TheStartButtonPressedFromTheKeyboardOrAGamepadEndsInAStartedMatch) {
    struct Case {
        const char* way;
        KeyCode key;
        const char* button;
    };
    const Case cases[] = {{"Return", KeyCode::Return, nullptr}, {"gamepad A", KeyCode::None, "Submit"}};
    for (const Case& c : cases) {
        NewRun();
        Engine::MainLoop::InstallHeadless();  // the input phase, as the program has it
        Scenes::RegisterAll();
        Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
        Runtime::Advance(3.2f, kFrame);
        RunUntilLoaded();
        UI::Screens::MainMenuScreen* menu = Current<UI::Screens::MainMenuScreen>();
        ASSERT_NE(menu, nullptr) << c.way;
        if (menu->CleamPenal && menu->CleamPenal->active()) {  // the coin bonus, on two visits in five: close it
            ASSERT_NE(menu->CleamPenal->Find("CloseRewardButton"), nullptr);
            for (int i = 0; i < 10; ++i) {
                auto* focus = UI::UICanvas::Instance()->gameObject().GetComponent<Engine::UI::FocusNavigation>();
                Tap(KeyCode::Tab);
                if (Focused(*focus) == "CloseRewardButton") break;
            }
            Tap(c.key, c.button);
            ASSERT_FALSE(menu->CleamPenal->active()) << c.way << ": the bonus closed from the keys";
        }
        auto* focus = UI::UICanvas::Instance()->gameObject().GetComponent<Engine::UI::FocusNavigation>();
        ASSERT_NE(focus, nullptr);
        for (int i = 0; i < 20 && Focused(*focus) != "StartButton"; ++i) Tap(KeyCode::Tab);
        ASSERT_EQ(Focused(*focus), "StartButton") << c.way;

        GameplayController* gameplay = GameplayController::Instance();
        ASSERT_EQ(gameplay->State(), Gameplay::GameState::PreStart);
        Tap(c.key, c.button);
        EXPECT_TRUE(menu->IsSearching()) << c.way;
        EXPECT_TRUE(menu->multiPlayerPanel->active()) << c.way;
        EXPECT_FALSE(gameplay->IsStarted()) << c.way << ": not before the search has run";
        Tap(KeyCode::Return);  // the search's panel covers the menu: nothing to press
        Runtime::Advance(3.0f, kFrame);
        EXPECT_EQ(gameplay->State(), Gameplay::GameState::Started) << c.way;
        EXPECT_NE(Current<UI::Screens::GameplayScreen>(), nullptr) << c.way;
        Tap(KeyCode::Tab);
        EXPECT_EQ(Focused(*focus), "none") << c.way << ": in the match the keys and the stick steer";
    }
}

}  // namespace
