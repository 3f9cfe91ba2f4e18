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
#include "profile/users.h"
#include "services/ad_manager.h"
#include "services/fake_mediation.h"
#include "ui/finish_screen.h"
#include "ui/hud_controller.h"
#include "ui/hud_screens.h"
#include "ui/leaderboard_row.h"
#include "ui/reward_popup.h"
#include "ui/screen_classes.h"
#include "ui/screen_controller.h"
#include "ui/screen_files.h"
#include "ui/screen_templates.h"

namespace {

using Outcome = Gameplay::Outcome;
using UI::Screens::FinishScreen;
using UI::Screens::RewardPopup;

class FinishScreenTest : public TestSupport::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        Brimlark::Localizator::LocalizatorSetEnglish();
        UI::RegisterHUDScreens();
        ASSERT_GE(UI::RegisterScreenTemplates(), 2);
        Engine::GameObject* object = Engine::GameObject::Create("ScreenController");
        object->SetActive(false);
        object->AddComponent<UI::ScreenController>()->FirstScreen.clear();
        object->SetActive(true);
        mode = Gameplay::GameModeController::Instance();
        local = Data::Users::Instance()->Local();
    }

    /// The match ends with `result` and the finish screen opens, as the HUD opens it.
    FinishScreen* Finish(Outcome result) {
        mode->GameResult = result;
        UI::ScreenController::Show<FinishScreen>();
        auto* screen = Engine::SceneManager::FindObjectOfType<FinishScreen>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    static std::string TextOf(FinishScreen& screen, const char* name) {
        auto* text = dynamic_cast<Engine::UI::Text*>(screen.View()->Find(name));
        return text ? text->text() : "<no " + std::string(name) + ">";
    }
    /// A tap on the button: down, then up over it.
    static void Tap(FinishScreen& screen, const char* name) {
        auto* button = dynamic_cast<Engine::UI::Button*>(screen.View()->Find(name));
        ASSERT_NE(button, nullptr) << name;
        button->OnPointerDown({});
        button->OnPointerUp({}, true);
    }
    static bool Shown(Engine::UI::Element* element) { return element && element->activeInHierarchy(); }
    static bool Shown(FinishScreen& screen, const char* name) { return Shown(screen.View()->Find(name)); }

    /// The visible rows, each "nickname place score-or-out experience badge".
    static std::vector<std::string> Table(FinishScreen& screen) {
        std::vector<std::string> table;
        for (UI::Gameplay::LeaderboardRow* row : screen.rows) {
            if (!Shown(row->row)) continue;
            std::string badge = "-";
            if (Shown(row->badge))
                badge = row->badge->color == row->badgeWinerColor  ? "winner"
                        : row->badge->color == row->badgeDeadColor ? "dead"
                                                                   : "?";
            const std::string size = Shown(row->deadVisible) ? "out" : row->score->text();
            table.push_back(row->nickname->text() + " " + row->place->text() + " " + size + " " +
                            row->experience->text() + " " + badge);
        }
        return table;
    }

    Gameplay::GameModeController* mode = nullptr;
    Data::User* local = nullptr;
};

struct ResultCase {
    const char* name;
    Outcome result;
    int winsBefore, lossesBefore;
    const char* title;
    int wins, losses;
    bool loseNote;
};

std::ostream& operator<<(std::ostream& out, const ResultCase& c) { return out << c.name; }

class FinishResultTest : public FinishScreenTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(FinishResultTest, TheTitleTheCountersAndTheExperienceFollowTheResult) {
    const ResultCase& c = GetParam();
    Engine::PlayerPrefs::SetInt("Win", c.winsBefore);
    Engine::PlayerPrefs::SetInt("Lose", c.lossesBefore);
    Fill(*crowds->LocalPlayerCrowd(), 6);
    Fill(*AddBotCrowd("big"), 20);
    Fill(*AddBotCrowd("small"), 2);

    FinishScreen* screen = Finish(c.result);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf(*screen, "Title"), c.title);
    EXPECT_EQ(TextOf(*screen, "WinsCount"), std::to_string(c.wins));
    EXPECT_EQ(TextOf(*screen, "LossesCount"), std::to_string(c.losses));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Win"), c.wins);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Lose"), c.losses);
    EXPECT_EQ(Shown(*screen, "LoseVisible"), c.loseNote);
    // Second of three: the reward of place index 1.
    EXPECT_EQ(TextOf(*screen, "RewardExperience"), std::to_string(mode->GetRewardExperience(1)));
}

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
    if (c.localSize > 0) Fill(*crowds->LocalPlayerCrowd(), c.localSize);
    for (size_t i = 0; i < c.botSizes.size(); ++i) {
        Crowd* bot = AddBotCrowd(std::string(1, static_cast<char>('a' + i)));
        if (c.botSizes[i] > 0) Fill(*bot, c.botSizes[i]);
    }
    FinishScreen* screen = Finish(c.result);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Table(*screen), c.rows);
}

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
    for (int i = 0; i < 6; ++i) Fill(*AddBotCrowd("tie" + std::to_string(i)), 2);
    Fill(*AddBotCrowd("big"), 9);
    FinishScreen* screen = Finish(GetParam());
    ASSERT_NE(screen, nullptr);
    const UI::Gameplay::LeaderboardRow* localRow = nullptr;
    for (const UI::Gameplay::LeaderboardRow* row : screen->rows)
        if (Shown(row->row) && row->nickname->text() == "me") localRow = row;
    ASSERT_NE(localRow, nullptr);
    EXPECT_EQ(TextOf(*screen, "RewardExperience"), localRow->experience->text());
    EXPECT_EQ(localRow->place->text(), std::to_string(FinishScreen::LocalPlaceIndex() + 1));
}

INSTANTIATE_TEST_SUITE_P(Ties, FinishTieTest, testing::Values(Outcome::Win, Outcome::Lose));

TEST_F(FinishScreenTest, ASecondShowReusesTheRowsAndHidesTheSurplus) {
    Fill(*crowds->LocalPlayerCrowd(), 5);
    Fill(*AddBotCrowd("a"), 3);
    FinishScreen* screen = Finish(Outcome::Win);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Table(*screen).size(), 2u);
    mode->GameResult = Outcome::Lose;
    screen->Show({});
    EXPECT_EQ(screen->rows.size(), 2u);
    EXPECT_EQ(Table(*screen).size(), 1u);
}

TEST_F(FinishScreenTest, TheDeclineButtonShowsTwoSecondsOfGameTimeAfterTheScreenOpens) {
    FinishScreen* screen = Finish(Outcome::Win);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->OfferedSkin(), nullptr);
    EXPECT_FALSE(Shown(screen->BtnNothanks));
    Frames(114);  // 1.9 s
    EXPECT_FALSE(Shown(screen->BtnNothanks));
    Frames(12);
    EXPECT_TRUE(Shown(screen->BtnNothanks));

    screen->Nothanks();
    EXPECT_FALSE(Shown(screen->CleamPenal));
    EXPECT_FALSE(Shown(screen->BtnNothanks));
    EXPECT_TRUE(Shown(screen->nthanks));
}

TEST_F(FinishScreenTest, TheScreenRunsAtNormalSpeedEvenAfterTheHalfTimeSlowMotion) {
    Engine::Time::SetTimeScale(0.05f);
    Finish(Outcome::Win);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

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
    TestSupport::FakeMediation& fake = TestSupport::FakeMediation::InstallNew();
    fake.rewardedReady = c.videoReady;
    fake.rewardOnShow = true;
    ASSERT_NE(Services::AdManager::Instance(), nullptr);

    const Data::Skins::Skin* offered = Data::Skins::Skins::Instance()->AllSkins().back();
    ASSERT_FALSE(local->IsOwned(offered));
    const Data::Skins::Skin* worn = local->Skin();

    FinishScreen* screen = Finish(Outcome::Win);
    ASSERT_NE(screen, nullptr);
    screen->SelectedNewSkin = {offered};
    screen->count = 0;
    if (!c.screenOpen) screen->InstantHide();

    Tap(*screen, "WatchButton");
    Frames(2);  // the video's events are handled on the next frame

    EXPECT_EQ(local->IsOwned(offered), c.granted);
    EXPECT_EQ(local->Skin() == offered, c.granted);
    if (!c.granted) {
        EXPECT_EQ(local->Skin(), worn);
    }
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
    EXPECT_TRUE(Shown(screen->nthanks));
    Frames(150);
    EXPECT_FALSE(Shown(screen->BtnNothanks));
}

struct LeaveCase {
    const char* name;
    bool backKey;
    Outcome result;
};

std::ostream& operator<<(std::ostream& out, const LeaveCase& c) { return out << c.name; }

class FinishLeaveTest : public FinishScreenTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(FinishLeaveTest, LeavingShowsTheAfterMatchAdvertisementAndReloadsTheMatchScene) {
    const LeaveCase& c = GetParam();
    TestSupport::FakeMediation& fake = TestSupport::FakeMediation::InstallNew();
    fake.interstitialReady = true;
    ASSERT_NE(Services::AdManager::Instance(), nullptr);
    Engine::SceneManager::Register(Engine::SceneManager::ActiveScene().name(), [] {});
    Scenes::ScenesController* loader = Scenes::ScenesController::Instance();
    ASSERT_FALSE(loader->IsLoading());

    FinishScreen* screen = Finish(c.result);
    ASSERT_NE(screen, nullptr);
    if (c.backKey) {
        Engine::InputFeed::Key(Engine::KeyCode::Escape, true);
        Frames(1);
    } else {
        Tap(*screen, "ContinueButton");
    }
    EXPECT_TRUE(loader->IsLoading()) << "a reload of the match scene has started";
    EXPECT_EQ(fake.Shows(), std::vector<std::string>{"ShowInterstitial"});
}

INSTANTIATE_TEST_SUITE_P(Leaving, FinishLeaveTest,
                         testing::Values(LeaveCase{"back_key_after_a_win", true, Outcome::Win},
                                         LeaveCase{"continue_after_a_loss", false, Outcome::Lose}),
                         testing::PrintToStringParamName());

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
    const auto experienceOf = [](int rank) { return Data::Users::Instance()->RankToExperience(rank) + 5; };
    local->SetScore(Data::Score::Experience, experienceOf(c.rankAtStart));
    // What the match's set-up delivers before the start.
    while (Gameplay::ContentController::Instance()->CheckAndDeliver()) {
    }
    auto* hud = UI::HUDController::Instance();
    hud->progressAtStart = UI::MatchProgress::Of(*local);
    local->SetScore(Data::Score::Experience, experienceOf(c.rankAfter));  // the match paid

    FinishScreen* finish = Finish(Outcome::Win);
    ASSERT_NE(finish, nullptr);
    std::vector<std::string> popups;
    while (auto* popup = dynamic_cast<RewardPopup*>(UI::ScreenController::GetInstance()->CurrentScreen())) {
        ASSERT_LT(popups.size(), 10u);
        if (Shown(popup->rankReward))
            popups.push_back("rank " + popup->rank->text());
        else if (Shown(popup->skinReward) && popup->title->text() == "New skin!")
            popups.push_back("skin " + (popup->shownSkin ? popup->shownSkin->Name() : std::string("-")));
        else if (Shown(popup->skinReward))
            popups.push_back("kind");
        else
            popups.push_back("?");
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

TEST_F(FinishScreenTest, NoRewardPopupWhenTheMatchBroughtNothing) {
    auto* hud = UI::HUDController::Instance();
    hud->progressAtStart = UI::MatchProgress::Of(*local);
    FinishScreen* finish = Finish(Outcome::Lose);
    EXPECT_EQ(UI::ScreenController::GetInstance()->CurrentScreen(), finish);
    EXPECT_TRUE(finish->PendingRewards().empty());
}

}  // namespace

namespace {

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
    const Data::Skins::Kind lonely{"lonely", {}};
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
    EXPECT_EQ(Shown(popup->skinLook), c.skinLookShown);
    if (c.opened == "rank") {
        EXPECT_EQ(popup->rank->text(), std::to_string(local->Rank()));
    }
    if (c.opened == "kind") {
        ASSERT_NE(popup->shownSkin, nullptr);
        EXPECT_EQ(popup->shownSkin->Kind(), skins.Kinds().front());
    }
}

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
