// A first round played from the keyboard in the real scenes, with the game's own advertisements as the program
// installs them: the banner stays up along the bottom edge while the focus reaches the controls of each page that opens
// (the consent question, the menu, the options, the half-time panel, the finish screen) and Return presses them. At
// half time a gamepad reaches Continue too: the stick moves the focus onto it and A presses it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_navigation.h"
#include "foundation/scenes_controller.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "scenes/loading_scene.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "services/consent_dialog.h"
#include "support/store_fixture.h"
#include "ui/ad_card.h"
#include "ui/built_in_ad_mediation.h"
#include "ui/consent_popup.h"
#include "ui/finish_screen.h"
#include "ui/game_consent_dialog.h"
#include "ui/gameplay_screen.h"
#include "ui/hud_marks.h"
#include "ui/main_menu_screen.h"
#include "ui/options_popup.h"
#include "ui/reward_popup.h"
#include "ui/screen_controller.h"
#include "ui/ui_canvas.h"
#include "ui/unwatched_run.h"

namespace {

using Engine::InputFeed;
using Engine::KeyCode;
using Engine::Runtime;
using Gameplay::GameplayController;
using Scenes::ScenesController;

class KeyboardWithBannerTest : public TestSupport::StoreTest, protected TestSupport::SceneSteps {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The cards close themselves; the half-time panel waits for a key.
        UI::CurrentUnwatchedRun() = {.adCardsCloseThemselves = true};
        Engine::MainLoop::InstallHeadless();
        Scenes::RegisterAll();
        if (!Engine::SceneManager::IsRegistered(Scenes::kGameplayScene)) GTEST_SKIP() << "no gameplay scene";
        ASSERT_EQ(Scenes::InstallBuiltInAds(), "");
        Services::ConsentDialog::Install(std::make_unique<UI::GameConsentDialog>());
    }

    static Engine::UI::FocusNavigation& Focus() {
        return *UI::UICanvas::Instance()->gameObject().GetComponent<Engine::UI::FocusNavigation>();
    }
    /// One frame with the key (or the named button) held, then one with it released.
    static void Tap(KeyCode key, const char* button = nullptr) {
        if (key != KeyCode::None) InputFeed::Key(key, true);
        if (button) InputFeed::Button(button, true);
        Runtime::Frame(kFrame);
        if (key != KeyCode::None) InputFeed::Key(key, false);
        if (button) InputFeed::Button(button, false);
        Runtime::Frame(kFrame);
    }
    /// Tab until the control named `name` of `page` has the focus, then Return.
    static void TabToAndPress(Engine::UI::Element& page, const char* name) {
        Engine::UI::Element* control = page.Find(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(control->activeInHierarchy()) << name;
        for (int i = 0; i < 40 && Focus().focused() != control; ++i) Tap(KeyCode::Tab);
        ASSERT_EQ(Focus().focused(), control) << "Tab never reached " << name << "; the focus is on "
                                              << (Focus().focused() ? Focus().focused()->name : "nothing");
        Tap(KeyCode::Return);
    }
    static void ExpectBanner(const char* where) { EXPECT_NE(UI::ShownAdBanner(), nullptr) << where; }

    /// The loading scene through to the menu with the consent question over it and the banner up.
    void ReachMenu() {
        Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
        ASSERT_TRUE(RunUntil([] {
            return Current<UI::Screens::ConsentPopup>() && ScenesController::IsInstanced() &&
                   !ScenesController::Instance()->IsLoading() && UI::ShownAdBanner();
        })) << "the consent question and the banner over the first menu";
        Frames(30);  // the question's and the menu's animations end
    }
    /// The consent answered, the coin bonus closed if it is offered, and the start button pressed from the keys.
    void StartMatch() {
        TabToAndPress(*Current<UI::Screens::ConsentPopup>()->View(), "AcceptButton");
        if (HasFatalFailure()) return;
        UI::Screens::MainMenuScreen* menu = Current<UI::Screens::MainMenuScreen>();
        ASSERT_NE(menu, nullptr) << "the consent question closed";
        Frames(30);
        if (menu->CleamPenal && menu->CleamPenal->activeInHierarchy()) {
            TabToAndPress(*menu->View(), "CloseRewardButton");
            if (HasFatalFailure()) return;
        }
        TabToAndPress(*menu->View(), "StartButton");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([] { return GameplayController::Instance()->IsStarted(); }));
        Frames(2);
    }
    /// The clock put just before half time and run until the panel's Continue can be pressed.
    static UI::Gameplay::HUDMarks* ReachHalfTime() {
        auto* screen = Current<UI::Screens::GameplayScreen>();
        if (!screen || !screen->marks || !screen->marks->imposterButton) return nullptr;
        UI::Gameplay::HUDMarks* marks = screen->marks;
        Gameplay::GameModeController::Instance()->TimeLeft = 45.4f;
        const bool up = RunUntil([marks] { return marks->IsHalfTimePanelUp() && marks->imposterButton->interactable; });
        Frames(2);
        return up ? marks : nullptr;
    }
};

TEST_F(KeyboardWithBannerTest, TabReachesTheControlsOfEveryPageUnderTheBanner) {
    ReachMenu();
    if (HasFatalFailure()) return;
    ExpectBanner("consent");
    // The consent question first, then the options opened and closed from the keys.
    TabToAndPress(*Current<UI::Screens::ConsentPopup>()->View(), "AcceptButton");
    if (HasFatalFailure()) return;
    auto* menu = Current<UI::Screens::MainMenuScreen>();
    ASSERT_NE(menu, nullptr) << "accepted from the keys";
    Frames(30);
    ExpectBanner("menu");
    if (menu->CleamPenal && menu->CleamPenal->activeInHierarchy()) {
        TabToAndPress(*menu->View(), "CloseRewardButton");
        if (HasFatalFailure()) return;
    }
    TabToAndPress(*menu->View(), "OptionsButton");
    if (HasFatalFailure()) return;
    auto* options = Current<UI::Screens::OptionsPopup>();
    ASSERT_NE(options, nullptr) << "the options opened from the keys";
    Frames(30);
    ExpectBanner("options");
    TabToAndPress(*options->View(), "CloseButton");
    if (HasFatalFailure()) return;
    Frames(30);
    ASSERT_EQ(Current<UI::Screens::MainMenuScreen>(), menu) << "the options closed from the keys";

    TabToAndPress(*menu->View(), "StartButton");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return GameplayController::Instance()->IsStarted(); }));
    Frames(2);

    UI::Gameplay::HUDMarks* marks = ReachHalfTime();
    ASSERT_NE(marks, nullptr) << "the half-time panel with Continue pressable";
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), UI::Gameplay::HUDMarks::kSlowTimeScale);
    TabToAndPress(*marks->ImposterPanel, "ContinueButton");
    if (HasFatalFailure()) return;
    EXPECT_FALSE(marks->IsHalfTimePanelUp()) << "Continue pressed from the keys";
    // The half-time advertisement holds the game still while it is up; then the match runs at full speed.
    ASSERT_TRUE(RunUntil([] { return UI::ShownAdCard() == nullptr; })) << "the half-time card closes itself";
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
    Tap(KeyCode::Tab);
    EXPECT_EQ(Focus().focused(), nullptr) << "after half time the keys steer again";

    Gameplay::GameModeController::Instance()->TimeLeft = 1;
    ASSERT_TRUE(RunUntil([] { return GameplayController::Instance()->IsFinished(); }));
    Frames(60);
    for (int i = 0; i < 10 && Current<UI::Screens::RewardPopup>(); ++i)
        Current<UI::Screens::RewardPopup>()->OnBackPressed();
    Frames(30);
    auto* finish = Current<UI::Screens::FinishScreen>();
    ASSERT_NE(finish, nullptr);
    ExpectBanner("finish");
    TabToAndPress(*finish->View(), "ContinueButton");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(UI::ShownAdCard() || ScenesController::Instance()->IsLoading())
        << "the finish screen's continue pressed from the keys";
}

TEST_F(KeyboardWithBannerTest, AtHalfTimeTheStickReachesContinueAndAPressesIt) {
    ReachMenu();
    if (HasFatalFailure()) return;
    StartMatch();
    if (HasFatalFailure()) return;
    UI::Gameplay::HUDMarks* marks = ReachHalfTime();
    ASSERT_NE(marks, nullptr) << "the half-time panel with Continue pressable";
    InputFeed::SetAxis("Horizontal", 1);
    Frames(2);
    InputFeed::ClearAxis("Horizontal");
    Frames(2);
    ASSERT_EQ(Focus().focused(), marks->imposterButton) << "the stick moves the focus onto Continue";
    Tap(KeyCode::None, "Submit");
    EXPECT_FALSE(marks->IsHalfTimePanelUp()) << "A pressed Continue";
    ASSERT_TRUE(RunUntil([] { return UI::ShownAdCard() == nullptr; })) << "the half-time card closes itself";
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

}  // namespace
