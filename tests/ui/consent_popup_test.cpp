// The consent popup over the menu at the first start: its buttons answer 1 or 0 (stored, and read at the next start),
// the policy button opens the policy's address, and back answers nothing so the question comes again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/ui/button.h"
#include "services/analytics.h"
#include "services/consent_answer.h"
#include "services/consent_dialog.h"
#include "services/policy_checker.h"
#include "ui/consent_popup.h"
#include "ui/game_consent_dialog.h"
#include "ui/graphic.h"
#include "ui/main_menu_screen.h"
#include "ui/menu_fixture.h"
#include "ui/options_popup.h"

namespace {

using Services::PolicyChecker;
using UI::Screens::ConsentPopup;

// Plays whole starts of the program one after another. What was saved stays between them, which
// lets a test answer in one start and look at the result in the next.
class ConsentPopupTest : public TestSupport::MenuTest {
protected:
    /// A start of the program: the consent service with the game's dialog, then the menu.
    void StartWithMenu() {
        Restart();
        // The dialog has to be installed before the checker is created, since the checker is what
        // asks through it.
        Services::ConsentDialog::Install(std::make_unique<UI::GameConsentDialog>());
        Engine::GameObject::Create("PolicyChecker")->AddComponent<PolicyChecker>();
        OpenMenu();
        // Brings up a question that was asked before there was a menu to show it over. The frames
        // after it give the page time to open.
        UI::GameConsentDialog::ShowWaiting();
        Frames(30);
    }
    // Presses a button of the popup by its name and runs no frame. The check for a missing button
    // ends this helper alone: the test that called it is marked as failed but goes on.
    static void Tap(ConsentPopup& popup, const char* name) {
        auto* button = UI::FindElement<Engine::UI::Button>(*popup.View(), name);
        ASSERT_NE(button, nullptr) << name;
        Engine::UI::PointerData tap;
        button->OnPointerDown(tap);
        button->OnPointerUp(tap, true);
    }
};

// Each row is two starts: the first asks and gets the answer, the second shows what was kept of
// it. Going back has to leave nothing stored, which is different from storing a refusal.
TEST_F(ConsentPopupTest, TheAnswerGivenInThePopupIsStoredAndHoldsAtTheNextStart) {
    struct Case {
        const char* button;  // nullptr: back
        std::optional<int> stored;
    };
    const std::vector<Case> cases = {{"AcceptButton", 1}, {"RefuseButton", 0}, {nullptr, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "back");
        // Removes the answer of the row before, and saves, so that the next start also finds none.
        // Without this the second row would not be asked at all.
        Engine::PlayerPrefs::DeleteAll();
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        StartWithMenu();
        ConsentPopup* popup = Current<ConsentPopup>();
        ASSERT_NE(popup, nullptr) << "the first start asks";
        if (c.button)
            Tap(*popup, c.button);
        else
            UI::ScreenController::GoBack();
        Frames(30);
        EXPECT_NE(Current<UI::Screens::MainMenuScreen>(), nullptr) << "the popup has closed";
        // An empty optional is not equal to 1, so going back counts like a refusal here:
        // personalized ads need an explicit yes.
        EXPECT_EQ(PolicyChecker::CanShowPersonalizedAds(), c.stored == 1);

        // Nothing is deleted this time, so this start sees what the first one left behind.
        StartWithMenu();
        EXPECT_EQ(Current<ConsentPopup>() != nullptr, !c.stored) << "asked again only when not answered";
        if (c.stored) {
            // The fallback of -1 tells a missing key from a stored refusal, which is 0. The answer
            // also decides whether analytics may collect.
            EXPECT_EQ(Engine::PlayerPrefs::GetInt(Services::kConsentKey, -1), *c.stored);
            EXPECT_EQ(Services::Analytics::CollectionAllowed(), *c.stored == 1);
        }
    }
}

// Does the steps of a start by hand, because StartWithMenu runs no frame between creating the
// checker and opening the menu. Here the question comes while there are no screens and has to wait
// for them.
TEST_F(ConsentPopupTest, AQuestionAskedBeforeTheInterfaceIsUpComesOverTheFirstMenu) {
    NewRun();
    Services::ConsentDialog::Install(std::make_unique<UI::GameConsentDialog>());
    Engine::GameObject::Create("PolicyChecker")->AddComponent<PolicyChecker>();
    Frames(2);  // the loading scene's start: no screens yet
    StartProgram();
    // What the HUD does when the gameplay scene is ready.
    UI::ScreenController::Show<UI::Screens::MainMenuScreen>();
    // The question from the frames above was kept by the dialog. It is shown now, over the menu
    // opened a line earlier, so the answer leads back to that menu.
    UI::GameConsentDialog::ShowWaiting();
    Frames(30);
    ConsentPopup* popup = Current<ConsentPopup>();
    ASSERT_NE(popup, nullptr);
    Tap(*popup, "AcceptButton");
    Frames(30);
    EXPECT_NE(Current<UI::Screens::MainMenuScreen>(), nullptr) << "back to the menu under it";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Services::kConsentKey, -1), 1);
}

TEST_F(ConsentPopupTest, ThePolicyButtonOpensThePolicysAddress) {
    StartWithMenu();
    ConsentPopup* popup = Current<ConsentPopup>();
    ASSERT_NE(popup, nullptr);
    Tap(*popup, "PolicyButton");
    // Compares the whole list, so the address must have been opened exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{PolicyChecker::GetPolicyUrl()});
    EXPECT_EQ(Current<ConsentPopup>(), popup) << "the question stays open";

    // Replaces the address in the open popup and calls the button's action directly. The address
    // is read when the policy is opened, so the new value is the one being judged.
    popup->request.policyAddress = "file:///etc/passwd";
    opened.clear();
    popup->OpenPolicy();
    EXPECT_TRUE(opened.empty()) << "only http and https addresses are opened";
}

TEST_F(ConsentPopupTest, TheOptionsPrivacyButtonShowsInTheRegionOrOnceAskedAndAsksAgain) {
    struct Case {
        const char* locale;
        std::optional<bool> stored;
        bool shown;
    };
    // A player in the region sees the button without having answered. Elsewhere it takes a stored
    // answer, and a refusal counts as much as a consent: the two en_US rows differ in nothing
    // else.
    const std::vector<Case> cases = {
        {"de_DE.UTF-8", std::nullopt, true},
        {"en_US.UTF-8", std::nullopt, false},
        {"en_US.UTF-8", false, true},
        {"C", true, true},
    };
    const char* const before = std::getenv("LC_ALL");
    // Copied because the text behind the pointer may not survive the calls that set the variable
    // below. Afterwards the pointer serves only to tell whether the variable was set at all.
    const std::string previous = before ? before : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ::setenv("LC_ALL", c.locale, 1);
        Engine::PlayerPrefs::DeleteAll();
        // Stored and saved before the start, so the program meets it as an answer from an earlier
        // run.
        if (c.stored) Services::StoreConsent(*c.stored);
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        StartWithMenu();
        // Rows without an answer may open with the question over the menu. Going back closes it
        // and stores nothing, so the condition of the row still holds when the options open.
        if (Current<ConsentPopup>()) {
            UI::ScreenController::GoBack();
            Frames(30);
        }
        auto* menu = Current<UI::Screens::MainMenuScreen>();
        ASSERT_NE(menu, nullptr);
        menu->ShowOptions();
        Frames(30);
        auto* options = Current<UI::Screens::OptionsPopup>();
        ASSERT_NE(options, nullptr);
        auto* privacy = UI::FindElement<Engine::UI::Button>(*options->View(), "PrivacyButton");
        ASSERT_NE(privacy, nullptr);
        EXPECT_EQ(privacy->active(), c.shown);
        // There is no button to press in this row, so the part about asking again is left out.
        if (!c.shown) continue;
        Engine::UI::PointerData tap;
        privacy->OnPointerDown(tap);
        privacy->OnPointerUp(tap, true);
        Frames(30);
        ConsentPopup* popup = Current<ConsentPopup>();
        ASSERT_NE(popup, nullptr) << "asked again";
        // Marks a question that is put even though an answer exists, as in the rows that start
        // with one stored.
        EXPECT_TRUE(popup->request.forceAsk);
        Tap(*popup, "AcceptButton");
        EXPECT_TRUE(Logged("On policy close: True"));
        // In the row that began with a stored refusal this shows that the new answer replaces the
        // old one.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Services::kConsentKey, -1), 1);
    }
    if (before)
        ::setenv("LC_ALL", previous.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

// Both pages live in one layer, where the order of the children decides which is in front. The
// test follows that order through three openings: the question, the options, then the question
// again.
TEST_F(ConsentPopupTest, PrivacyFromTheOptionsAsksOnTopAndBackClosesTheQuestionFirst) {
    // A player of the consent region leaves the first start's question unanswered: its page was made before the
    // options' page, so it lies under it in their layer until it is opened again.
    const char* const before = std::getenv("LC_ALL");
    const std::string previous = before ? before : "";
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    StartWithMenu();
    // Also confirms that the test began with no stored answer, since nothing is deleted here
    // first.
    ASSERT_NE(Current<ConsentPopup>(), nullptr) << "the first start asks";
    UI::ScreenController::GoBack();
    Frames(30);
    Current<UI::Screens::MainMenuScreen>()->ShowOptions();
    Frames(30);
    auto* options = Current<UI::Screens::OptionsPopup>();
    ASSERT_NE(options, nullptr);
    auto* privacy = UI::FindElement<Engine::UI::Button>(*options->View(), "PrivacyButton");
    ASSERT_NE(privacy, nullptr);
    Engine::UI::PointerData tap;
    privacy->OnPointerDown(tap);
    privacy->OnPointerUp(tap, true);
    Frames(30);
    ConsentPopup* popup = Current<ConsentPopup>();
    ASSERT_NE(popup, nullptr);

    // Drawn over the options: later among the children of the layer that holds both.
    Engine::UI::Element* question = popup->View();
    Engine::UI::Element* below = options->View();
    // Sibling indexes can be compared only between children of one parent, so this has to hold
    // before the next check means anything.
    ASSERT_EQ(question->parent(), below->parent());
    EXPECT_GT(question->siblingIndex(), below->siblingIndex()) << "the question is drawn over the options";
    EXPECT_TRUE(question->activeInHierarchy());

    // Back closes the question, which was seen, and leaves the options open under it.
    UI::ScreenController::GoBack();
    Frames(30);
    // Going back must close the page the player sees in front. If the order of the pages and the
    // order of closing disagreed, the options would go and the question would stay.
    EXPECT_FALSE(question->activeInHierarchy());
    EXPECT_EQ(Current<UI::Screens::OptionsPopup>(), options);
    EXPECT_TRUE(below->activeInHierarchy());

    // Opened again after that, the options come over the question's place once more.
    UI::ScreenController::GoBack();
    Frames(30);
    Current<UI::Screens::MainMenuScreen>()->ShowOptions();
    Frames(30);
    // Uses the element pointers taken earlier, so it relies on closed pages being kept and moved
    // to the front when they open again, not built anew.
    EXPECT_GT(below->siblingIndex(), question->siblingIndex()) << "the last page opened is the one in front";
    // The variable belongs to the whole process, so the region set here would otherwise carry over
    // to the tests that run later.
    if (before)
        ::setenv("LC_ALL", previous.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

}  // namespace
