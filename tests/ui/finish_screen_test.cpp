// The finish screen and the reward popup, built from their packaged screen files over a match of the fixture: the
// result's texts and counters, the table against the match's crowds, the skin offered for a video, the decline
// button's delay, the rewards this match brought, and leaving for the next match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/player_prefs.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "foundation/scenes_controller.h"
#include "hud_fixture.h"
#include "match/game_mode_controller.h"
#include "profile/content_controller.h"
#include "profile/score.h"
#include "profile/skins.h"
#include "profile/user.h"
#include "profile/user_statistics.h"
#include "profile/users.h"
#include "services/ad_manager.h"
#include "services/ad_mediation.h"
#include "services/fake_mediation.h"
#include "ui/ad_banner_strip.h"
#include "ui/built_in_ad_mediation.h"
#include "ui/finish_screen.h"
#include "ui/gameplay_screen.h"
#include "ui/hud_controller.h"
#include "ui/hud_screens.h"
#include "ui/kill_popup.h"
#include "ui/leaderboard_row.h"
#include "ui/reward_popup.h"
#include "ui/screen_classes.h"
#include "ui/screen_controller.h"
#include "ui/screen_files.h"
#include "ui/screen_templates.h"
#include "ui/ui_canvas.h"

namespace {

using Outcome = Gameplay::Outcome;
using UI::Screens::FinishScreen;
using UI::Screens::RewardPopup;

// A test fills the crowds of the match, sets what the user or the services need, and calls Finish,
// which opens the screen through the screen controller. It then reads the result from the built
// elements by name or from the screen's fields. The crowds, the gameplay object and the frame
// stepping come from HudTest; `mode` holds the match's result and `local` is the user whose
// rewards and skins are checked.
class FinishScreenTest : public TestSupport::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        // The expected texts are written in English, so the language is fixed before a screen is
        // built.
        Brimlark::Localizator::LocalizatorSetEnglish();
        UI::RegisterHUDScreens();
        ASSERT_GE(UI::RegisterScreenTemplates(), 2);
        Engine::GameObject* object = Engine::GameObject::Create("ScreenController");
        // The controller is added while its object is inactive, which leaves time to clear
        // FirstScreen. On an active object it could open its own first screen before the test
        // shows one.
        object->SetActive(false);
        object->AddComponent<UI::ScreenController>()->FirstScreen.clear();
        object->SetActive(true);
        mode = Gameplay::GameModeController::Instance();
        local = Data::Users::Instance()->Local();
    }

    /// The match ends with `result` and the finish screen opens, as the HUD opens it.
    FinishScreen* Finish(Outcome result) {
        // Set before the screen is shown, because opening it reads the result for the title, the
        // counters and the table.
        mode->GameResult = result;
        UI::ScreenController::Show<FinishScreen>();
        auto* screen = Engine::SceneManager::FindObjectOfType<FinishScreen>();
        // An ASSERT cannot be used in a function that returns a value, so the callers check the
        // pointer again before they use it.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    static std::string TextOf(FinishScreen& screen, const char* name) {
        auto* text = dynamic_cast<Engine::UI::Text*>(screen.View()->Find(name));
        // A missing text gives "<no Title>" rather than a crash, so the failed comparison names
        // the element that was not found.
        return text ? text->text() : "<no " + std::string(name) + ">";
    }
    /// A tap on the button: down, then up over it.
    static void Tap(FinishScreen& screen, const char* name) {
        auto* button = dynamic_cast<Engine::UI::Button*>(screen.View()->Find(name));
        // This ends Tap but not the test that called it. The button is called directly, without
        // the canvas's routing, so a tap works even on a screen that is hidden.
        ASSERT_NE(button, nullptr) << name;
        button->OnPointerDown({});
        button->OnPointerUp({}, true);
    }
    // A null element counts as not shown, and so does one whose parent is switched off.
    static bool Shown(Engine::UI::Element* element) { return element && element->activeInHierarchy(); }
    static bool Shown(FinishScreen& screen, const char* name) { return Shown(screen.View()->Find(name)); }

    /// The visible rows, each "nickname place score-or-out experience badge".
    static std::vector<std::string> Table(FinishScreen& screen) {
        std::vector<std::string> table;
        for (UI::Gameplay::LeaderboardRow* row : screen.rows) {
            // The screen keeps surplus rows for later matches and hides them, so they are left out
            // of the table.
            if (!Shown(row->row)) continue;
            std::string badge = "-";
            // The badge's kind can only be told by its colour, which is compared with the row's
            // own two colours; "?" marks a shown badge that has neither.
            if (Shown(row->badge))
                badge = row->badge->color == row->badgeWinerColor  ? "winner"
                        : row->badge->color == row->badgeDeadColor ? "dead"
                                                                   : "?";
            // A crowd that is out shows its mark in place of a size, so a row reads "a 3 out 34
            // dead" instead of "a 3 4 34 -".
            const std::string size = Shown(row->deadVisible) ? "out" : row->score->text();
            table.push_back(row->nickname->text() + " " + row->place->text() + " " + size + " " +
                            row->experience->text() + " " + badge);
        }
        return table;
    }

    Gameplay::GameModeController* mode = nullptr;
    Data::User* local = nullptr;
};

// The counters stand once as stored before the match and once as expected after it; a result
// raises one of the two by one and leaves the other.
struct ResultCase {
    const char* name;
    Outcome result;
    int winsBefore, lossesBefore;
    const char* title;
    int wins, losses;
    bool loseNote;
};

// The name printed here also becomes the test's name through PrintToStringParamName, so it has to
// be unique in its suite and made of letters, digits and underscores.
std::ostream& operator<<(std::ostream& out, const ResultCase& c) { return out << c.name; }

class FinishResultTest : public FinishScreenTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(FinishResultTest, TheTitleTheCountersAndTheExperienceFollowTheResult) {
    const ResultCase& c = GetParam();
    // Written before the screen opens, since opening it is what adds this match to the stored
    // counters.
    Engine::PlayerPrefs::SetInt("Win", c.winsBefore);
    Engine::PlayerPrefs::SetInt("Lose", c.lossesBefore);
    // 6 units against 20 and 2 put the local user second whatever the result, so the three cases
    // expect the same reward.
    Fill(*crowds->LocalPlayerCrowd(), 6);
    Fill(*AddBotCrowd("big"), 20);
    Fill(*AddBotCrowd("small"), 2);

    FinishScreen* screen = Finish(c.result);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf(*screen, "Title"), c.title);
    EXPECT_EQ(TextOf(*screen, "WinsCount"), std::to_string(c.wins));
    EXPECT_EQ(TextOf(*screen, "LossesCount"), std::to_string(c.losses));
    // Besides the text on the screen, the stored value must have changed, or the next match would
    // count from the old one.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Win"), c.wins);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Lose"), c.losses);
    EXPECT_EQ(Shown(*screen, "LoseVisible"), c.loseNote);
    // Second of three: the reward of place index 1.
    EXPECT_EQ(TextOf(*screen, "RewardExperience"), std::to_string(mode->GetRewardExperience(1)));
}

// The time-out goes from 4 wins to 5 and keeps its 2 losses, with the title of a win and no note
// about losing.
INSTANTIATE_TEST_SUITE_P(Results, FinishResultTest,
                         testing::Values(ResultCase{"win", Outcome::Win, 0, 0, "YOU WIN", 1, 0, false},
                                         ResultCase{"time_out_counts_as_a_win", Outcome::TimeOut, 4, 2, "YOU WIN", 5, 2,
                                                    false},
                                         ResultCase{"loss", Outcome::Lose, 3, 7, "YOU LOSE", 3, 8, true}),
                         testing::PrintToStringParamName());

TEST_F(FinishScreenTest, TheTitleIsTranslated) {
    Brimlark::Localizator::SetLanguage(Brimlark::LanguageCode::Russian);
    FinishScreen* screen = Finish(Outcome::Lose);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf(*screen, "Title"), "ПОРАЖЕНИЕ");
}

TEST_F(FinishScreenTest, TheTitleIsTheResultsTitleInEveryLanguageAndFollowsAChangeOfLanguage) {
    using Brimlark::LanguageCode;
    struct Case {
        const char* name;
        Outcome result;
        LanguageCode opened, changedTo;
        const char* key;
        const char* titleOpened;
        const char* titleAfterTheChange;
    };
    // A time-out has a key of its own although its text equals the win's, so comparing texts alone
    // would not tell the two apart; the test checks the key as well.
    const Case cases[] = {
        {"a loss, then Russian", Outcome::Lose, LanguageCode::English, LanguageCode::Russian, "Lose_title", "YOU LOSE",
         "ПОРАЖЕНИЕ"},
        {"a loss in Spanish, then English", Outcome::Lose, LanguageCode::Spanish, LanguageCode::English, "Lose_title",
         "HAS PERDIDO", "YOU LOSE"},
        {"a win in Russian, then Spanish", Outcome::Win, LanguageCode::Russian, LanguageCode::Spanish, "Win_title",
         "ПОБЕДА", "¡HAS GANADO!"},
        {"a time-out, then Russian", Outcome::TimeOut, LanguageCode::English, LanguageCode::Russian, "TimeOut_title",
         "YOU WIN", "ПОБЕДА"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Brimlark::Localizator::SetLanguage(c.opened);
        mode->GameResult = c.result;
        // The first case finds no screen and opens one. The later ones reuse it, so they also show
        // that nothing of the previous title stays behind.
        FinishScreen* screen = Engine::SceneManager::FindObjectOfType<FinishScreen>();
        if (screen)
            screen->Show({});  // the same screen shows the next case's match
        else
            screen = Finish(c.result);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->title, nullptr);
        EXPECT_EQ(screen->title->translationKey, c.key);
        EXPECT_EQ(TextOf(*screen, "Title"), c.titleOpened);
        // The language changes while the screen is open, and the title has to follow without
        // another Show.
        Brimlark::Localizator::SetLanguage(c.changedTo);
        EXPECT_EQ(TextOf(*screen, "Title"), c.titleAfterTheChange);
    }
}

// One match and the table expected from it, in the format of Table().
struct TableCase {
    const char* name;
    Outcome result;
    int localSize;
    /// The bots' sizes, named a, b, c, ...
    std::vector<int> botSizes;
    /// With "me" for the local user's name.
    std::vector<std::string> rows;
};

std::ostream& operator<<(std::ostream& out, const TableCase& c) { return out << c.name; }

class FinishTableTest : public FinishScreenTest, public testing::WithParamInterface<TableCase> {};

TEST_P(FinishTableTest, TheTableShowsTheMatchInRatingOrder) {
    const TableCase& c = GetParam();
    local->SetName("me");
    // A size of 0 adds no units, which leaves the crowd in the match as an emptied one.
    if (c.localSize > 0) Fill(*crowds->LocalPlayerCrowd(), c.localSize);
    for (size_t i = 0; i < c.botSizes.size(); ++i) {
        Crowd* bot = AddBotCrowd(std::string(1, static_cast<char>('a' + i)));
        if (c.botSizes[i] > 0) Fill(*bot, c.botSizes[i]);
    }
    FinishScreen* screen = Finish(c.result);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Table(*screen), c.rows);
}

// Places go by size and the experience by place: 50, 40 and 34 for the first three. In the first
// case 12, 9 and 4 give b, me, a. In the first lost one the sizes 9, 7, 5 and 2 put the local 5
// third, and that place is kept although the other rows are not shown.
INSTANTIATE_TEST_SUITE_P(
    Tables, FinishTableTest,
    testing::Values(
        TableCase{
            "won_every_crowd_by_size", Outcome::Win, 9, {4, 12}, {"b 1 12 50 winner", "me 2 9 40 -", "a 3 4 34 -"}},
        TableCase{"won_an_emptied_bot_is_hidden", Outcome::Win, 9, {0, 5}, {"me 1 9 50 winner", "b 2 5 40 -"}},
        // Only a won result hides the emptied crowds; a time-out below first place shows them.
        TableCase{"time_out_shows_every_crowd",
                  Outcome::TimeOut,
                  3,
                  {0, 8},
                  {"b 1 8 50 winner", "me 2 3 40 -", "a 3 out 34 dead"}},
        TableCase{"lost_only_the_local_row_with_its_true_place", Outcome::Lose, 5, {7, 2, 9}, {"me 3 5 34 -"}},
        TableCase{"lost_with_an_emptied_crowd_shows_the_dead_badge", Outcome::Lose, 0, {7, 2}, {"me 3 out 34 dead"}}),
    testing::PrintToStringParamName());

class FinishTieTest : public FinishScreenTest, public testing::WithParamInterface<Outcome> {};

TEST_P(FinishTieTest, TheExperienceShownIsTheLocalRowsAmongCrowdsOfTheSameSize) {
    local->SetName("me");
    Fill(*crowds->LocalPlayerCrowd(), 2);
    // With the local crowd these are seven of size 2 behind one of 9, so the local user can stand
    // anywhere from second to eighth. The test does not fix which; it demands that the reward, the
    // row and LocalPlaceIndex agree on it.
    for (int i = 0; i < 6; ++i) Fill(*AddBotCrowd("tie" + std::to_string(i)), 2);
    Fill(*AddBotCrowd("big"), 9);
    FinishScreen* screen = Finish(GetParam());
    ASSERT_NE(screen, nullptr);
    const UI::Gameplay::LeaderboardRow* localRow = nullptr;
    // The row is found by its name because a lost result shows one row and a won one shows them
    // all, so its index differs.
    for (const UI::Gameplay::LeaderboardRow* row : screen->rows)
        if (Shown(row->row) && row->nickname->text() == "me") localRow = row;
    ASSERT_NE(localRow, nullptr);
    EXPECT_EQ(TextOf(*screen, "RewardExperience"), localRow->experience->text());
    // The index counts from 0, the place on the screen from 1.
    EXPECT_EQ(localRow->place->text(), std::to_string(FinishScreen::LocalPlaceIndex() + 1));
}

// A win lists all crowds and a loss the local one alone; the reward must match the row in both.
INSTANTIATE_TEST_SUITE_P(Ties, FinishTieTest, testing::Values(Outcome::Win, Outcome::Lose));

TEST_F(FinishScreenTest, ASecondShowReusesTheRowsAndHidesTheSurplus) {
    Fill(*crowds->LocalPlayerCrowd(), 5);
    Fill(*AddBotCrowd("a"), 3);
    FinishScreen* screen = Finish(Outcome::Win);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Table(*screen).size(), 2u);
    // The first show as a win made two rows. A loss needs one, so the second row is kept but
    // hidden: the count of rows stays 2 while the visible table shrinks to 1.
    mode->GameResult = Outcome::Lose;
    screen->Show({});
    EXPECT_EQ(screen->rows.size(), 2u);
    EXPECT_EQ(Table(*screen).size(), 1u);
}

TEST_F(FinishScreenTest, TheDeclineButtonShowsTwoSecondsOfGameTimeAfterTheScreenOpens) {
    FinishScreen* screen = Finish(Outcome::Win);
    ASSERT_NE(screen, nullptr);
    // The decline button belongs to an offer; without a skin to offer it would not come at all and
    // the wait below would prove nothing.
    ASSERT_NE(screen->OfferedSkin(), nullptr);
    EXPECT_FALSE(Shown(screen->BtnNothanks));
    Frames(114);  // 1.9 s
    EXPECT_FALSE(Shown(screen->BtnNothanks));
    // 126 frames in all are 2.1 s, just past the two seconds, as the 1.9 s before were just short
    // of them.
    Frames(12);
    EXPECT_TRUE(Shown(screen->BtnNothanks));

    // Declining closes the offer together with its button and puts the note in their place.
    screen->Nothanks();
    EXPECT_FALSE(Shown(screen->CleamPenal));
    EXPECT_FALSE(Shown(screen->BtnNothanks));
    EXPECT_TRUE(Shown(screen->nthanks));
}

TEST_F(FinishScreenTest, TheScreenRunsAtNormalSpeedEvenAfterTheHalfTimeSlowMotion) {
    // The slow speed is still set when the match ends. Opening the screen has to put it back to 1,
    // or the decline button's two seconds of game time would last forty.
    Engine::Time::SetTimeScale(0.05f);
    Finish(Outcome::Win);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

/// A drawn element's rectangle in the canvas, units from the lower-left corner of `frame`.
Engine::UI::UiRect RectIn(const Engine::UI::Element& element, const Engine::UI::Element& frame) {
    // The start values lie far outside any canvas, so the first corner replaces them. The smallest
    // and largest coordinates over the corners then give the upright box around the element, even
    // if it is turned.
    glm::vec2 lo(1e9f), hi(-1e9f), origin(1e9f);
    for (const glm::vec2& corner : element.CanvasCorners()) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    // The frame's lower-left corner becomes the origin, so a distance from the bottom of the layer
    // can be read straight from min.y.
    for (const glm::vec2& corner : frame.CanvasCorners()) origin = glm::min(origin, corner);
    return {lo - origin, hi - lo};
}

/// The shown elements that draw something (pictures, texts, buttons) under `element`.
void CollectShown(Engine::UI::Element& element, std::vector<Engine::UI::Element*>& out) {
    // A hidden element ends the walk here, with everything below it, as none of its children can
    // be visible.
    if (!element.activeInHierarchy()) return;
    // Plain containers draw nothing and are not collected, but their children are still visited.
    if (dynamic_cast<Engine::UI::Image*>(&element) || dynamic_cast<Engine::UI::Text*>(&element))
        out.push_back(&element);
    for (size_t i = 0; i < element.childCount(); ++i) CollectShown(element.child(i), out);
}

TEST_F(FinishScreenTest, NothingOfTheScreenLiesInTheBannersBandAndContinueTakesATapWithTheBannerUp) {
    // Continuing reloads the active scene, so its name is registered with an empty builder: the
    // final tap then starts a load of nothing instead of failing on an unknown scene.
    Engine::SceneManager::Register(Engine::SceneManager::ActiveScene().name(), [] {});
    Services::AdMediation::Install(UI::MakeBuiltInAdMediation({}));
    Services::AdMediation& ads = Services::AdMediation::Current();
    ASSERT_TRUE(ads.IsBannerReady());
    // The banner is put at the bottom centre before the screen opens, so its strip is in place for
    // each of the layouts checked below.
    ads.ShowBanner(Services::kAlignBottom | Services::kAlignHorizontalCenter, 10, 10);
    const UI::AdBannerStrip* banner = UI::ShownAdBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->View(), nullptr);

    // A loss with its note, and the decline button up: the screen with the most shown.
    FinishScreen* screen = Finish(Outcome::Lose);
    ASSERT_NE(screen, nullptr);
    // 130 frames are about 2.17 s, past the two seconds after which the decline button appears.
    Frames(130);
    auto* continueButton = dynamic_cast<Engine::UI::Button*>(screen->View()->Find("ContinueButton"));
    ASSERT_NE(continueButton, nullptr);
    int clicks = 0;
    // Added beside the screen's own listener, to count clicks without replacing what the button
    // does.
    continueButton->AddClickListener([&clicks] { ++clicks; });

    Engine::UI::Canvas& canvas = UI::UICanvas::Instance()->Canvas();
    const Engine::UI::Element& layer = UI::UICanvas::Instance()->Layer(UI::UILayer::Screens);
    // The offer is checked first, because declining it cannot be taken back on the open screen.
    for (const bool declined : {false, true}) {
        if (declined) screen->Nothanks();  // the "next match" note takes the offer's place
        std::vector<Engine::UI::Element*> shown;
        // Collected again for each state of the offer, since declining changes which elements are
        // shown. The canvas's size does not, so one list serves all four layouts.
        CollectShown(*screen->View(), shown);
        // An empty or very short list would let the loop below pass without having checked
        // anything.
        ASSERT_GT(shown.size(), 10u);
        // The portrait phone the layouts are made for at two densities, a taller phone, and a 16:9 desktop window.
        for (const glm::vec2 pixels :
             {glm::vec2(540, 960), glm::vec2(1080, 1920), glm::vec2(390, 844), glm::vec2(1280, 720)}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(pixels.x)) + " x " +
                         std::to_string(static_cast<int>(pixels.y)) + (declined ? ", offer declined" : ""));
            // Rectangles hold for one layout only, so all of them are taken after this call.
            canvas.Layout(pixels);
            const Engine::UI::UiRect whole = RectIn(layer, layer);
            for (Engine::UI::Element* element : shown) {
                if (element == screen->View()) continue;  // the backdrop behind everything
                const Engine::UI::UiRect rect = RectIn(*element, layer);
                // Apart from the screen's own backdrop nothing may be nearly as tall as the layer;
                // such an element would cover the band by its size alone and needs to be noticed
                // as that.
                ASSERT_LT(rect.size.y, whole.size.y * 0.9f) << element->name;
                // Both sides are in canvas units from the layer's bottom, so one limit fits each
                // pixel size.
                EXPECT_GE(rect.min.y, UI::AdBannerStrip::kBandHeight) << element->name;
            }
            const Engine::UI::UiRect strip = RectIn(*banner->View(), layer);
            const Engine::UI::UiRect button = RectIn(*continueButton, layer);
            EXPECT_GE(button.min.y, strip.min.y + strip.size.y) << "the continue button is above the banner";

            // Pressed at its middle, then let go away from it (a click would leave for the next match).
            const glm::vec2 middle = (button.min + button.size * 0.5f) * canvas.scaleFactor();
            canvas.RoutePointer({Engine::PointerPhase::Down, 0, middle, {0, 0}});
            EXPECT_TRUE(continueButton->isPressed()) << "a press at the continue button's middle reaches it";
            // `pixels` is the upper-right corner of the window, away from the button, so letting
            // go there ends the press without a click.
            canvas.RoutePointer({Engine::PointerPhase::Drag, 0, pixels, {0, 0}});
            canvas.RoutePointer({Engine::PointerPhase::Up, 0, pixels, {0, 0}});
        }
    }
    // Eight presses were let go elsewhere, one for each layout in both states of the offer, and
    // none may have counted.
    EXPECT_EQ(clicks, 0);
    canvas.Layout({1080, 1920});
    // Measured again: the loop ended on the desktop window, where the button lay elsewhere.
    const Engine::UI::UiRect button = RectIn(*continueButton, layer);
    const glm::vec2 middle = (button.min + button.size * 0.5f) * canvas.scaleFactor();
    canvas.RoutePointer({Engine::PointerPhase::Down, 0, middle, {0, 0}});
    canvas.RoutePointer({Engine::PointerPhase::Up, 0, middle, {0, 0}});
    EXPECT_EQ(clicks, 1) << "a tap at its middle presses it";
}

// `granted` is true when a video was ready and the screen was still open for its reward; the three
// cases leave out one condition at a time.
struct OfferCase {
    const char* name;
    bool videoReady;
    bool screenOpen;
    bool granted;
};

std::ostream& operator<<(std::ostream& out, const OfferCase& c) { return out << c.name; }

class FinishOfferTest : public FinishScreenTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(FinishOfferTest, TheVideosRewardOwnsAndWearsTheOfferedSkin) {
    const OfferCase& c = GetParam();
    // The fake provider is installed before the ad manager is first asked for in this test, so
    // that the manager works with it.
    TestSupport::FakeMediation& fake = TestSupport::FakeMediation::InstallNew();
    fake.rewardedReady = c.videoReady;
    // Each video that is shown counts as watched to its end, so a case without a reward has
    // another reason for it.
    fake.rewardOnShow = true;
    ASSERT_NE(Services::AdManager::Instance(), nullptr);

    // The last skin of the list is one the user does not own at the start, which the next check
    // makes sure of; otherwise owning it later would prove nothing.
    const Data::Skins::Skin* offered = Data::Skins::Skins::Instance()->AllSkins().back();
    ASSERT_FALSE(local->IsOwned(offered));
    // Remembered so that a case without a reward can show that the user still wears the same skin.
    const Data::Skins::Skin* worn = local->Skin();

    FinishScreen* screen = Finish(Outcome::Win);
    ASSERT_NE(screen, nullptr);
    // Replaces the screen's own choice, so that the test knows which skin the video is for; with
    // one entry in the list, the count is put back to 0.
    screen->SelectedNewSkin = {offered};
    screen->count = 0;
    // Hidden before the tap. The video still starts from the hidden screen's button, and its
    // reward arrives at a screen that is closed.
    if (!c.screenOpen) screen->InstantHide();

    Tap(*screen, "WatchButton");
    Frames(2);  // the video's events are handled on the next frame

    EXPECT_EQ(local->IsOwned(offered), c.granted);
    EXPECT_EQ(local->Skin() == offered, c.granted);
    if (!c.granted) {
        EXPECT_EQ(local->Skin(), worn);
    }
    // On a closed screen both parts are hidden with it and say nothing about the offer.
    if (c.screenOpen) {
        EXPECT_EQ(Shown(screen->CleamPenal), !c.granted);
        EXPECT_EQ(Shown(screen->nthanks), c.granted);
    }
}

INSTANTIATE_TEST_SUITE_P(Offers, FinishOfferTest,
                         testing::Values(OfferCase{"a_watched_video_grants_it", true, true, true},
                                         OfferCase{"no_video_ready_grants_nothing", false, true, false},
                                         OfferCase{"a_closed_screen_takes_no_reward", true, false, false}),
                         testing::PrintToStringParamName());

TEST_F(FinishScreenTest, WithEverySkinOwnedNothingIsOffered) {
    for (const Data::Skins::Skin* skin : Data::Skins::Skins::Instance()->AllSkins()) local->Own(skin);
    FinishScreen* screen = Finish(Outcome::Win);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->OfferedSkin(), nullptr);
    EXPECT_FALSE(Shown(screen->CleamPenal));
    // With no offer to decline, the note is there from the start rather than after a tap.
    EXPECT_TRUE(Shown(screen->nthanks));
    // 2.5 s, well past the moment at which the decline button would have come.
    Frames(150);
    EXPECT_FALSE(Shown(screen->BtnNothanks));
}

// The moments are the stored counters of the ad manager; `shows` lists the requests the fake
// provider received, in order.
struct LeaveCase {
    const char* name;
    Outcome result;
    bool backKey;
    /// The after-win and after-loss moments the ad manager counted, and what the provider was asked to show.
    int winMoments, lossMoments;
    std::vector<std::string> shows;
};

std::ostream& operator<<(std::ostream& out, const LeaveCase& c) { return out << c.name; }

class FinishLeaveTest : public FinishScreenTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(FinishLeaveTest, ContinueIsTheAfterWinMomentAndBackReloadsTheMatchSceneAtOnce) {
    const LeaveCase& c = GetParam();
    TestSupport::FakeMediation& fake = TestSupport::FakeMediation::InstallNew();
    // An interstitial is ready in all cases, so an empty list of shows means that none was asked
    // for, not that none was available.
    fake.interstitialReady = true;
    ASSERT_NE(Services::AdManager::Instance(), nullptr);
    Engine::SceneManager::Register(Engine::SceneManager::ActiveScene().name(), [] {});
    Scenes::ScenesController* loader = Scenes::ScenesController::Instance();
    // Nothing may be loading yet, or the check after leaving could be met by an earlier load.
    ASSERT_FALSE(loader->IsLoading());

    FinishScreen* screen = Finish(c.result);
    ASSERT_NE(screen, nullptr);
    if (c.backKey) {
        Engine::InputFeed::Key(Engine::KeyCode::Escape, true);
        // A key is fed to the input and handled in the next frame, while a tap on the button acts
        // within the call.
        Frames(1);
    } else {
        Tap(*screen, "ContinueButton");
    }
    EXPECT_TRUE(loader->IsLoading()) << "a reload of the match scene has started";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("gamewinadcount", 0), c.winMoments);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("gameloseadcount", 0), c.lossMoments);
    EXPECT_EQ(fake.Shows(), c.shows);
}

// Continuing counts as an after-win moment whatever the result, so even the loss gives 1 and 0
// with one interstitial. Going back counts no moment and asks for no ad.
INSTANTIATE_TEST_SUITE_P(
    Leaving, FinishLeaveTest,
    testing::Values(
        LeaveCase{"continue_after_a_win", Outcome::Win, false, 1, 0, {"ShowInterstitial"}},
        LeaveCase{"continue_after_a_time_out", Outcome::TimeOut, false, 1, 0, {"ShowInterstitial"}},
        LeaveCase{"continue_after_a_loss_is_an_after_win_moment_too", Outcome::Lose, false, 1, 0, {"ShowInterstitial"}},
        LeaveCase{"back_after_a_win", Outcome::Win, true, 0, 0, {}},
        LeaveCase{"back_after_a_loss", Outcome::Lose, true, 0, 0, {}}),
    testing::PrintToStringParamName());

// Two ranks of the same user, before and after the match, and the popups their difference has to
// open.
struct RewardCase {
    const char* name;
    int rankAtStart, rankAfter;
    /// The popups in the order they open: "rank N", "skin <name>" or "kind" (with one of its skins).
    std::vector<std::string> popups;
};

std::ostream& operator<<(std::ostream& out, const RewardCase& c) { return out << c.name; }

class FinishRewardTest : public FinishScreenTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(FinishRewardTest, WhatThisMatchBroughtOpensRewardPopupsOverTheScreenOneAfterTheOther) {
    const RewardCase& c = GetParam();
    // Five points above the rank's threshold, so the user stands clearly inside the rank and not
    // on its border.
    const auto experienceOf = [](int rank) { return Data::Users::Instance()->RankToExperience(rank) + 5; };
    local->SetScore(Data::Score::Experience, experienceOf(c.rankAtStart));
    // What the match's set-up delivers before the start.
    while (Gameplay::ContentController::Instance()->CheckAndDeliver()) {
    }
    auto* hud = UI::HUDController::Instance();
    // The snapshot is taken after the delivery and before the match pays. Taken earlier, it would
    // make old skins look new; taken later, it would hide the new rank.
    hud->progressAtStart = UI::MatchProgress::Of(*local);
    local->SetScore(Data::Score::Experience, experienceOf(c.rankAfter));  // the match paid

    FinishScreen* finish = Finish(Outcome::Win);
    ASSERT_NE(finish, nullptr);
    std::vector<std::string> popups;
    while (auto* popup = dynamic_cast<RewardPopup*>(UI::ScreenController::GetInstance()->CurrentScreen())) {
        // Ends the test if closing a popup keeps opening another, which would otherwise loop for
        // ever.
        ASSERT_LT(popups.size(), 10u);
        // The kind of popup is told from what it shows: the rank part, or the skin part with a
        // title that separates a single skin from a whole class.
        if (Shown(popup->rankReward))
            popups.push_back("rank " + popup->rank->text());
        else if (Shown(popup->skinReward) && popup->title->text() == "New skin!")
            popups.push_back("skin " + (popup->shownSkin ? popup->shownSkin->Name() : std::string("-")));
        else if (Shown(popup->skinReward))
            popups.push_back("kind");
        else
            popups.push_back("?");
        // Closing one popup lets the next come up, so the loop sees them in their order. From rank
        // 3 to 4 that is "rank 4", then "skin Sky", and then the finish screen ends the loop.
        popup->OnBackPressed();
    }
    EXPECT_EQ(popups, c.popups);
    EXPECT_EQ(UI::ScreenController::GetInstance()->CurrentScreen(), finish) << "the last one goes back to the table";
}

INSTANTIATE_TEST_SUITE_P(Rewards, FinishRewardTest,
                         testing::Values(RewardCase{"nothing_new", 3, 3, {}},
                                         RewardCase{"a_rank_alone", 2, 3, {"rank 3"}},
                                         RewardCase{"a_rank_that_unlocks_a_skin", 3, 4, {"rank 4", "skin Sky"}}),
                         testing::PrintToStringParamName());

TEST_F(FinishScreenTest, AKillInTheLastSecondsLeavesEveryRewardToBeSeenAndTheTableAfterThem) {
    auto* hud = UI::HUDController::Instance();
    // Connects the HUD to this gameplay, so that the kill logged below and the end of the match
    // both reach it.
    hud->Init(*gameplay);
    // One unit is enough: it serves as the victim named in the kill.
    Unit* victim = Fill(*AddBotCrowd("pirate"), 1);
    const auto experienceOf = [](int rank) { return Data::Users::Instance()->RankToExperience(rank) + 5; };
    local->SetScore(Data::Score::Experience, experienceOf(3));
    while (Gameplay::ContentController::Instance()->CheckAndDeliver()) {
    }
    // Taken with everything of rank 3 delivered, so rank 4 and its skin are what this match
    // brings.
    hud->progressAtStart = UI::MatchProgress::Of(*local);
    UI::ScreenController::Show<UI::Screens::GameplayScreen>();
    Frames(30);

    // A kill a second before the end: its popup is still open when the match finishes with a rank reached.
    local->Statistics().Log(Data::Statistics::UserStat::Kill, 1, victim);
    auto* kill = UI::ScreenController::CurrentOfType<UI::Screens::KillPopup>();
    ASSERT_NE(kill, nullptr);
    // One of the popup's two seconds passes, so it is still open, with its own closing to come,
    // when the match ends.
    Frames(60);
    local->SetScore(Data::Score::Experience, experienceOf(4));
    mode->GameResult = Outcome::Win;
    // The match ends by its own event here, and the HUD opens the finish screen; Finish() would
    // bypass the handling of the open kill popup.
    gameplay->OnFinished.Invoke();
    auto* finish = Engine::SceneManager::FindObjectOfType<FinishScreen>();
    ASSERT_NE(finish, nullptr);

    std::vector<std::string> popups;
    while (auto* popup = UI::ScreenController::CurrentOfType<RewardPopup>()) {
        ASSERT_LT(popups.size(), 10u);
        // Long enough for the kill popup's two seconds to run out while the reward is read.
        Frames(90);
        // 60 and 90 frames make 2.5 s, so the kill popup's time has run out during the first
        // reward. Its closing must not take away the reward that lies over it.
        ASSERT_EQ(UI::ScreenController::CurrentOfType<RewardPopup>(), popup) << "the reward stays until closed";
        ASSERT_TRUE(Shown(popup->View()));
        popups.push_back(Shown(popup->rankReward) ? "rank " + popup->rank->text()
                                                  : "skin " + (popup->shownSkin ? popup->shownSkin->Name() : "-"));
        auto* close = dynamic_cast<Engine::UI::Button*>(popup->View()->Find("CloseButton"));
        ASSERT_NE(close, nullptr);
        // Closed by its button, the way a player does it, where the other reward test uses the
        // back key's handler.
        Click(*close);
    }
    EXPECT_EQ(popups, (std::vector<std::string>{"rank 4", "skin Sky"}));
    EXPECT_EQ(UI::ScreenController::GetInstance()->CurrentScreen(), finish) << "the last one goes back to the table";
    // Half a second more, to see that nothing left over from the kill popup changes the screen
    // afterwards.
    Frames(30);
    EXPECT_FALSE(kill->gameObject().activeInHierarchy()) << "the kill popup closed with the match";
    EXPECT_EQ(UI::ScreenController::GetInstance()->CurrentScreen(), finish);
}

TEST_F(FinishScreenTest, NoRewardPopupWhenTheMatchBroughtNothing) {
    auto* hud = UI::HUDController::Instance();
    // The snapshot equals the user's present state, so there is no difference for the finish
    // screen to reward.
    hud->progressAtStart = UI::MatchProgress::Of(*local);
    FinishScreen* finish = Finish(Outcome::Lose);
    EXPECT_EQ(UI::ScreenController::GetInstance()->CurrentScreen(), finish);
    // An empty queue as well as no open popup: a reward that was merely waiting would show here.
    EXPECT_TRUE(finish->PendingRewards().empty());
}

}  // namespace

namespace {

// What the popup is opened with, and which of its parts must then be visible.
struct PopupCase {
    const char* name;
    /// "rank", "skin", "kind", "empty kind" or "nothing".
    std::string opened;
    const char* title;
    bool rankShown, skinShown, skinLookShown;
};

std::ostream& operator<<(std::ostream& out, const PopupCase& c) { return out << c.name; }

class RewardPopupTest : public FinishScreenTest, public testing::WithParamInterface<PopupCase> {};

TEST_P(RewardPopupTest, TheArgumentsChooseTheVariant) {
    const PopupCase& c = GetParam();
    const Data::Skins::Skins& skins = *Data::Skins::Skins::Instance();
    // A kind without a single skin. It lives to the end of the test, as the arguments hold its
    // address.
    const Data::Skins::Kind lonely{"lonely", {}};
    // The popup tells its variants apart by the arguments' types: a user with a score kind, a
    // skin, or a kind of skins. They stay empty for "nothing".
    UI::ScreenArgs args;
    if (c.opened == "rank") args = {local, Data::Score::Experience};
    if (c.opened == "skin") args = {skins.AllSkins().front()};
    if (c.opened == "kind") args = {skins.Kinds().front()};
    if (c.opened == "empty kind") args = {&lonely};
    UI::ScreenController::Show<RewardPopup>(args);
    auto* popup = dynamic_cast<RewardPopup*>(UI::ScreenController::GetInstance()->CurrentScreen());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text(), c.title);
    EXPECT_EQ(Shown(popup->rankReward), c.rankShown);
    EXPECT_EQ(Shown(popup->skinReward), c.skinShown);
    // The picture needs a skin to draw, so for the empty kind the skin part is shown without it.
    EXPECT_EQ(Shown(popup->skinLook), c.skinLookShown);
    if (c.opened == "rank") {
        EXPECT_EQ(popup->rank->text(), std::to_string(local->Rank()));
    }
    if (c.opened == "kind") {
        ASSERT_NE(popup->shownSkin, nullptr);
        // Which skin of the kind is chosen is left open; it only has to belong to that kind.
        EXPECT_EQ(popup->shownSkin->Kind(), skins.Kinds().front());
    }
}

TEST_F(FinishScreenTest, KindNamesReadAsTheOtherNamesDoWithACapitalFirstLetter) {
    using Brimlark::LanguageCode;
    const Data::Skins::Skins& skins = *Data::Skins::Skins::Instance();
    const Data::Skins::Kind* runner = nullptr;
    // The kind's own name is lower case and serves as its identifier; the capital letter belongs
    // to the text shown for it.
    for (const Data::Skins::Kind* kind : skins.Kinds())
        if (kind->Name() == "runner") runner = kind;
    ASSERT_NE(runner, nullptr);
    const Data::Skins::Skin* runnersSkin = skins.OfKind(runner)->front();
    // The finish screen offers the one skin not owned yet, of that kind.
    for (const Data::Skins::Skin* skin : skins.AllSkins())
        if (skin != runnersSkin) local->Own(skin);
    FinishScreen* screen = Finish(Outcome::Win);
    ASSERT_NE(screen, nullptr);
    // With every other skin owned, one candidate is left, so the offer's name below is certain to
    // be this kind's.
    ASSERT_EQ(screen->OfferedSkin(), runnersSkin);
    EXPECT_EQ(TextOf(*screen, "OfferName"), "Runner");

    // The reward popups of a new kind, and of a new skin of that kind, over it.
    const struct {
        LanguageCode language;
        const char* name;
    } cases[] = {
        {LanguageCode::English, "Runner"}, {LanguageCode::Russian, "Бегун"}, {LanguageCode::Spanish, "Corredor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the popup opens, so each one is built with the language it is checked in.
        Brimlark::Localizator::SetLanguage(c.language);
        // A kind and a skin of that kind take different paths through the popup, yet both have to
        // write the kind's name the same way.
        for (const UI::ScreenArgs& args : {UI::ScreenArgs{runner}, UI::ScreenArgs{runnersSkin}}) {
            UI::ScreenController::Show<RewardPopup>(args);
            auto* popup = UI::ScreenController::CurrentOfType<RewardPopup>();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->skinKind->text(), c.name);
            // Returns to the finish screen before the next popup, so that each one opens over the
            // same screen and none pile up.
            UI::ScreenController::GoBack();
            ASSERT_EQ(UI::ScreenController::GetInstance()->CurrentScreen(), screen);
        }
    }
}

// Without arguments the popup keeps the rank's title but shows neither part. The two kinds share a
// title and differ in whether there is a skin to draw.
INSTANTIATE_TEST_SUITE_P(
    Variants, RewardPopupTest,
    testing::Values(PopupCase{"a_user_and_experience_show_the_rank", "rank", "New rank!", true, false, false},
                    PopupCase{"a_skin_shows_it", "skin", "New skin!", false, true, true},
                    PopupCase{"a_kind_shows_one_of_its_skins", "kind", "New class unlocked!", false, true, true},
                    PopupCase{"a_kind_without_skins_shows_none", "empty kind", "New class unlocked!", false, true,
                              false},
                    PopupCase{"no_arguments_show_neither", "nothing", "New rank!", false, false, false}),
    testing::PrintToStringParamName());

}  // namespace
