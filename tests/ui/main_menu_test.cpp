// The main menu built from its screen file: typing a nickname (the limit, characters the font lacks, blank entries)
// and what is kept of it across a restart; names shown literally; the rank, experience and best crowd; the searching
// panel's slots; Rate or More; the coin bonus and the gift's flying coins; the store page and the addresses the game
// agrees to open.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/slider.h"
#include "foundation/localize_case.h"
#include "foundation/save_prefs.h"
#include "menu_fixture.h"
#include "profile/user.h"
#include "profile/user_local.h"
#include "profile/user_statistics.h"
#include "profile/users.h"
#include "services/coin_balance.h"
#include "ui/coin_display.h"
#include "ui/coins_manager.h"
#include "ui/coins_player.h"
#include "ui/graphic.h"
#include "ui/local_user.h"
#include "ui/menu_coin_bonus_receiver.h"
#include "ui/options_popup.h"
#include "ui/store_page.h"
#include "ui/user_stats.h"

namespace {

using Engine::InputFeed;
using Engine::KeyCode;
using Engine::PlayerPrefs;
using UI::Screens::MainMenuScreen;

// Adds nickname typing to the menu fixture. The tests below open the real menu screen and read its
// public elements directly, mostly without going through the pointer or the keyboard.
class MainMenuTest : public TestSupport::MenuTest {
protected:
    /// Clears the field, types `typed` into it as a player would, and ends the edit with Return.
    static void TypeNickname(MainMenuScreen& menu, const std::string& typed) {
        // Emptying the field first makes the typed text the whole nickname instead of an addition
        // to the name already shown.
        menu.nicknameField->SetText("");
        menu.nicknameField->Focus();
        Frames(1);
        // An empty string sends no text at all, so Return ends the edit on a blank field.
        if (!typed.empty()) InputFeed::Text(typed);
        Frames(1);
        InputFeed::Key(KeyCode::Return, true);
        Frames(1);
        // The key is released again so that the next call's Return counts as a new press and not
        // as one still held.
        InputFeed::Key(KeyCode::Return, false);
        Frames(2);
    }
};

// Each case is checked twice: right after the edit, in the field and in the user, and again after
// a restart, when the name can only come from what was stored.
TEST_F(MainMenuTest, ATypedNicknameIsKeptAsTheUserStoresItAndOutlivesARestart) {
    struct Case {
        const char* typed;
        const char* kept;  // nullptr: nothing stored, the field shows a generated name
    };
    // The limit counts characters and treats tags as plain text: <color=#ff0000> takes 15 of the
    // 16, which leaves room for the R alone. The letter ё is two bytes in UTF-8, so cutting at 16
    // bytes would keep only eight of them. The literal with the private-use character is split in
    // two because a B directly after \x80 would be read as one more hex digit.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"Zoë Ёлкина", "Zoë Ёлкина"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},  // 16 characters
        {"ёёёёёёёёёёёёёёёёёё", "ёёёёёёёёёёёёёёёё"},          // characters, not bytes
        {"A\xEE\x80\x80"
         "B",
         "AB"},  // a private-use character no font has
        {"<color=#ff0000>Red", "<color=#ff0000>R"},
        {"", nullptr},
        {"   ", nullptr},
    };
    for (const Case& c : cases) {
        MainMenuScreen* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->nicknameField, nullptr);
        TypeNickname(*menu, c.typed);
        if (c.kept) {
            EXPECT_EQ(menu->nicknameField->text(), c.kept) << c.typed;
            EXPECT_EQ(UI::LocalUser()->Name(), c.kept) << c.typed;
        } else {
            // Storage and display differ on purpose for a blank entry: the field shows a generated
            // name, but that name must not be saved as if the player had chosen it.
            EXPECT_FALSE(Brimlark::SavePrefs::HasKey(Data::UserLocal::KeyLocalName)) << "'" << c.typed << "'";
            EXPECT_FALSE(menu->nicknameField->text().empty()) << "a generated name is shown";
        }
        Restart();
        // The menu is opened anew and taken through a new pointer, since the restart ends the run
        // that the old one belongs to.
        MainMenuScreen* again = OpenMenu();
        ASSERT_NE(again, nullptr);
        if (c.kept) {
            EXPECT_EQ(again->nicknameField->text(), c.kept) << "after a restart: " << c.typed;
        } else {
            EXPECT_FALSE(Brimlark::SavePrefs::HasKey(Data::UserLocal::KeyLocalName));
        }
        // Clears the name so that the next case does not begin with this one's.
        UI::LocalUser()->SetName("");
    }
}

TEST_F(MainMenuTest, ANameSetElsewhereIsCutToTheLimitWhenTheFieldEnds) {
    MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The handler is called directly with 26 characters, past the field's own typing. The 16 that
    // remain must reach both the user and the field, so the two cannot disagree.
    menu->OnNicknameChanged("a name of twenty-six chars");
    EXPECT_EQ(UI::LocalUser()->Name(), "a name of twenty");
    EXPECT_EQ(menu->nicknameField->text(), "a name of twenty");
}

TEST_F(MainMenuTest, TheSearchingPanelShowsNamesLiterallyAndFillsEverySlot) {
    UI::LocalUser()->SetName("<color=#ff0000>Red");
    MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The loop below uses one index for the flags, the names and the loading images, so the last
    // two must be at least as long as the first. An empty flag list would let the loop pass
    // without checking anything.
    ASSERT_FALSE(menu->playerFlags.empty());
    ASSERT_GE(menu->PlayerNames.size(), menu->playerFlags.size());
    ASSERT_GE(menu->Loadingimages.size(), menu->playerFlags.size());
    ASSERT_FALSE(menu->Flags.empty());
    menu->SearchingPlayer();
    Frames(1);
    EXPECT_TRUE(menu->multiPlayerPanel->activeInHierarchy());
    EXPECT_FALSE(menu->Container->active());
    // The label holds the escaped name. Put in raw, the tag would be taken as markup and colour
    // the rest of the name instead of being shown.
    EXPECT_EQ(menu->MainPlayerName->text(), Engine::UI::EscapeRichText("<color=#ff0000>Red"));
    std::vector<Engine::UI::ColoredChar> shown;
    Engine::UI::DecodeRichText(menu->MainPlayerName->text(), glm::vec4(1), shown);
    // Decoding gives one entry per visible character: 15 for the tag and 3 for Red, 18 in all.
    // That is over the nickname field's 16, because the name was set on the user directly and not
    // through the field.
    EXPECT_EQ(shown.size(), Engine::UI::CountCodepoints("<color=#ff0000>Red")) << "tags and all";
    // Enough frames for the whole search to run out, including the start panel that follows it, so
    // both panels are expected to be closed below.
    Frames(60 * 3);
    for (size_t i = 0; i < menu->playerFlags.size(); ++i) {
        EXPECT_FALSE(menu->PlayerNames[i]->text().empty()) << i;
        // Which flag a slot receives is left open; it only has to be one of the menu's own.
        EXPECT_NE(std::find(menu->Flags.begin(), menu->Flags.end(), menu->playerFlags[i]->sprite), menu->Flags.end())
            << i;
        EXPECT_EQ(menu->Loadingimages[i]->sprite, menu->LoadingFinish) << i;
    }
    EXPECT_FALSE(menu->multiPlayerPanel->active());
    EXPECT_FALSE(menu->letsGoPanel->active());
    EXPECT_FALSE(menu->IsSearching());
}

TEST_F(MainMenuTest, WithNoSlotsTheStartPanelFollowsAtOnce) {
    MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // With no slots there is nothing to wait for. The two checks after the search starts run
    // before any frame, so the start panel must replace the searching panel within the call
    // itself.
    menu->playerFlags.clear();
    menu->SearchingPlayer();
    EXPECT_FALSE(menu->multiPlayerPanel->active());
    EXPECT_TRUE(menu->letsGoPanel->active());
    Frames(40);  // 0.5 s and a little more
    EXPECT_FALSE(menu->letsGoPanel->active());
    EXPECT_FALSE(menu->IsSearching());
}

TEST_F(MainMenuTest, BackClosesWhatIsOpenOnTheMenuBeforeLeaving) {
    struct Case {
        const char* open;  // what is open over the menu when back goes down
        bool leaves;       // whether the controller went back (with nothing to go back to: the game quits)
    };
    const Case cases[] = {
        {"nicknameField", false}, {"RatePanel", false}, {"CleamPenal", false}, {"search", false}, {"nothing", true}};
    for (const Case& c : cases) {
        // A fresh run for each case, so that a panel left open or a quit requested by one case
        // cannot decide the next.
        Restart();
        MainMenuScreen* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        // Opening the menu may bring up the coin bonus by chance. Left open, it would take the
        // back press itself and the case with nothing open would not leave.
        menu->CleamPenal->SetActive(false);
        const std::string open = c.open;
        if (open == "nicknameField") menu->nicknameField->Focus();
        if (open == "RatePanel") menu->RatePanel->SetActive(true);
        if (open == "CleamPenal") menu->CleamPenal->SetActive(true);
        if (open == "search") menu->SearchingPlayer();
        // With this set, a back press that the menu passes on to the controller ends in a quit, as
        // there is no earlier screen. The quitting flag therefore tells whether the menu used up
        // the press or let it through.
        UI::ScreenController::GetInstance()->ExitFromAppAtBackPressed = true;
        menu->OnBackPressed();
        EXPECT_EQ(Engine::Runtime::IsQuitting(), c.leaves) << c.open;
        EXPECT_FALSE(menu->nicknameField->isFocused()) << c.open;
        EXPECT_FALSE(menu->RatePanel->active()) << c.open;
        EXPECT_FALSE(menu->CleamPenal->active()) << c.open;
    }
}

// Stands in for the real review prompt and writes down what the menu asks of it. It keeps only a
// pointer to the list, so the list must exist for as long as the prompt may be called.
class RecordingReviewPrompt : public UI::IReviewPrompt {
public:
    explicit RecordingReviewPrompt(std::vector<std::string>* calls) : _calls(calls) {}
    void Open(Engine::UI::Element* fallbackPanel) override {
        // The panel's name is part of the record, so the test sees which panel the menu passed and
        // not just that it called. A null panel is written as "none".
        _calls->push_back("open " + (fallbackPanel ? fallbackPanel->name : std::string("none")));
    }
    void SendToStore() override { _calls->push_back("store"); }

private:
    std::vector<std::string>* _calls;
};

TEST_F(MainMenuTest, TheButtonsOpenTheirPagesAndPrompts) {
    std::vector<std::string> calls;
    UI::ReviewPrompt::SetService(std::make_unique<RecordingReviewPrompt>(&calls));
    MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    struct Case {
        const char* button;
        std::vector<std::string> calls;
    };
    const Case cases[] = {{"RateButton", {"open RatePanel"}}, {"ReviewButton", {"store"}}};
    for (const Case& c : cases) {
        // Emptied for each button, so the comparison below also fails if a tap makes more than the
        // one expected call.
        calls.clear();
        auto* button = UI::FindElement<Engine::UI::Button>(*menu->View(), c.button);
        ASSERT_NE(button, nullptr) << c.button;
        Engine::UI::PointerData tap;  // a tap on the button, as the pointer gives it
        button->OnPointerDown(tap);
        button->OnPointerUp(tap, true);
        EXPECT_EQ(calls, c.calls) << c.button;
    }
    menu->RatePanel->SetActive(true);
    menu->OnClickBack();
    EXPECT_FALSE(menu->RatePanel->active());

    menu->ShowOptions();
    // The screens change over several frames, so the current screen is read only after the change
    // has had time to finish.
    Frames(30);
    EXPECT_NE(Current<UI::Screens::OptionsPopup>(), nullptr);
    UI::ScreenController::GoBack();
    Frames(30);
    // Comparing pointers checks that the same menu comes back, not a newly built one.
    EXPECT_EQ(Current<MainMenuScreen>(), menu) << "back from the options to the menu";
    menu->ShowSkins();  // no skins screen in this program: nothing opens, nothing breaks
    Frames(5);
    EXPECT_EQ(Current<MainMenuScreen>(), menu);
}

TEST_F(MainMenuTest, MoreReplacesRateOnceThePlayerHasRated) {
    struct Case {
        int stored;  // -1: never stored
        bool more;
    };
    // The 101 and 103 beside 102 show that More depends on that exact value and is not a
    // threshold. A stored 0 and a missing key must both leave Rate showing.
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{101, false}, Case{102, true}, Case{103, false}}) {
        if (c.stored >= 0) PlayerPrefs::SetInt(MainMenuScreen::kIsRatedKey, c.stored);
        // The value has to be saved before the restart, because the menu that is checked belongs
        // to the new run.
        PlayerPrefs::Save();
        Restart();
        MainMenuScreen* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Morebutton->active(), c.more) << c.stored;
        // Exactly one of the two buttons shows in each case.
        EXPECT_EQ(menu->RateButton->active(), !c.more) << c.stored;
        PlayerPrefs::DeleteKey(MainMenuScreen::kIsRatedKey);
    }
}

TEST_F(MainMenuTest, TheCoinBonusAddsExactlyAThousandToTheStoredBalance) {
    // Set before the menu opens, so 250 is the balance the menu starts with. It is changed behind
    // the menu's back further down.
    PlayerPrefs::SetInt(Services::CoinBalance::kKey, 250);
    MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->CleamPenal->SetActive(true);
    menu->WatchAdsDailycoin();  // no video is ever ready here: nothing changes
    EXPECT_TRUE(menu->Watchbtn->active());
    EXPECT_FALSE(menu->Cleam->active());
    // If the bonus were added to the balance seen on opening, the result would be 1250. The 1400
    // expected below means that the stored balance is read again at the moment of the claim.
    PlayerPrefs::SetInt(Services::CoinBalance::kKey, 400);  // the balance moved on since the menu opened
    auto* receiver = menu->gameObject().GetComponent<UI::MenuCoinBonusReceiver>();
    ASSERT_NE(receiver, nullptr);
    // Rewards are told apart by name, so the receiver must turn down one meant for another place.
    EXPECT_FALSE(receiver->TakesReward("run"));
    ASSERT_TRUE(receiver->TakesReward("dailycoin"));
    // The reward only swaps the watch button for the claim button. The coins are added by the
    // claim itself, a separate step below.
    receiver->ReceiveReward("dailycoin");
    EXPECT_FALSE(menu->Watchbtn->active());
    EXPECT_TRUE(menu->Cleam->active());
    menu->TowXCoinCleam();
    EXPECT_EQ(PlayerPrefs::GetInt(Services::CoinBalance::kKey), 1400);
    ASSERT_NE(menu->coins, nullptr);
    ASSERT_NE(menu->coins->Cointext, nullptr);
    EXPECT_EQ(menu->coins->Cointext->text(), "1400") << "the menu's counter shows the new balance";
    EXPECT_EQ(menu->coins->coin(), 1400);
    EXPECT_FALSE(menu->Cleam->active());
    EXPECT_TRUE(menu->Cleamd->active());
    // Closing the panel puts its three buttons back to their first state, ready for another offer.
    menu->ClosePenalReward();
    EXPECT_TRUE(menu->Watchbtn->active());
    EXPECT_FALSE(menu->Cleam->active());
    EXPECT_FALSE(menu->Cleamd->active());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt(Services::CoinBalance::kKey), 1400);
}

TEST_F(MainMenuTest, TheGiftsCoinsFlyOnTheMenuAndLandOnTheCounterWithoutTouchingTheMatchsDraws) {
    MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    UI::CoinsManager* flight = menu->coinFlight;
    ASSERT_NE(flight, nullptr);
    ASSERT_NE(flight->target, nullptr);
    const int pool = static_cast<int>(flight->coinsQueue.size());
    EXPECT_EQ(pool, flight->maxCoins) << "every coin of the pool is made";
    Engine::Random::InitState(7);
    // The first number after seeding with 7 is noted, then the generator is seeded with 7 again.
    // If launching the coins drew even one number from it, the draw after the launch would no
    // longer equal this one.
    const uint32_t matchDraw = Engine::Random::NextUInt();
    Engine::Random::InitState(7);

    ASSERT_TRUE(menu->coins->TakesReward("giftcoin"));
    menu->coins->ReceiveReward("giftcoin");
    // A launch can use no more coins than the pool has idle, so a pool smaller than the gift sends
    // what it has.
    EXPECT_EQ(flight->InFlight(), std::min(pool, UI::Player::kBonusCoins)) << "the gift's 30 coins, as many as idle";
    EXPECT_EQ(Engine::Random::NextUInt(), matchDraw) << "the flight draws nothing a match draws from";
    // No frame has run since the reward, so the counter shows the new balance at once and does not
    // wait for the coins to land.
    EXPECT_EQ(menu->coins->Cointext->text(), "500");

    // Where the coins land lies on the counter's coin picture.
    Engine::UI::Element* area = menu->View()->Find("FlyingCoins");
    ASSERT_NE(area, nullptr);
    // The target position is measured from the area's minimum corner, so that corner is added
    // before converting to canvas coordinates.
    const glm::vec2 landing =
        Engine::UI::TransformPoint(area->toCanvas(), area->localRect().min + flight->targetPosition);
    // The icon has its own place in the layout, so its corners go through its own transform. Only
    // in canvas coordinates can they be compared with the landing point.
    const glm::mat3 iconToCanvas = flight->target->toCanvas();
    const glm::vec2 iconMin = Engine::UI::TransformPoint(iconToCanvas, flight->target->localRect().min);
    const glm::vec2 iconMax = Engine::UI::TransformPoint(iconToCanvas, flight->target->localRect().max());
    EXPECT_GT(landing.x, iconMin.x);
    EXPECT_LT(landing.x, iconMax.x);
    EXPECT_GT(landing.y, iconMin.y);
    EXPECT_LT(landing.y, iconMax.y);

    Frames(70);  // past the longest flight
    EXPECT_EQ(flight->InFlight(), 0);
    // Each coin must return to the queue after landing, or later gifts would find fewer coins to
    // launch.
    ASSERT_EQ(static_cast<int>(flight->coinsQueue.size()), pool);
    for (const Engine::UI::Element* coin : flight->coinsQueue) {
        EXPECT_FALSE(coin->active()) << "a landed coin is put away";
        EXPECT_EQ(coin->rect.anchoredPosition, flight->targetPosition);
    }
}

TEST_F(MainMenuTest, TwoVisitsInFiveOfferTheCoinBonus) {
    MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    for (int visit = 0; visit < 40; ++visit) {
        // Closed before each visit, since a panel left open from the one before would look like a
        // new offer.
        menu->CleamPenal->SetActive(false);
        menu->gameObject().SetActive(false);
        // Switching the object off and on counts as a visit, so forty of them need no navigation
        // and no frames.
        menu->gameObject().SetActive(true);
        EXPECT_GE(menu->RandomValue, 0);
        EXPECT_LE(menu->RandomValue, 4);
        // The draw has five values, 0 to 4, and the panel opens on 2 and 3, which is where two in
        // five comes from. Each visit is held to its own draw; how often the bonus came up is not
        // counted.
        EXPECT_EQ(menu->CleamPenal->active(), menu->RandomValue == 2 || menu->RandomValue == 3) << menu->RandomValue;
    }
}

TEST_F(MainMenuTest, TheRankAndExperienceFollowTheUser) {
    MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->userStats, nullptr);
    Data::User* user = UI::LocalUser();
    const Data::Users* users = Data::Users::Instance();
    const int second = users->RankToExperience(2);
    // Covers no experience, a point partway to the second rank, its exact threshold, one past it,
    // and a value high enough to reach the top rank.
    for (const int experience : {0, second / 2, second, second + 1, 999999999}) {
        user->SetScore(Data::Score::Experience, experience);
        UI::UserStats& stats = *menu->userStats;
        EXPECT_EQ(stats.rank->text(), std::to_string(user->Rank())) << experience;
        const int delta = user->NextRankExperienceDelta();
        // A delta of zero or less means there is no next rank. The slider then runs to 1 and
        // stands at 1, a full bar, and the text is a word instead of a fraction.
        if (delta <= 0) {
            EXPECT_EQ(stats.vacantExperience->text(), "MAX") << experience;
            EXPECT_FLOAT_EQ(stats.rankProgress->maxValue, 1);
            EXPECT_FLOAT_EQ(stats.rankProgress->value(), 1);
        } else {
            EXPECT_EQ(stats.vacantExperience->text(),
                      std::to_string(user->VacantExperience()) + "/" + std::to_string(delta))
                << experience;
            // The slider works in experience points and not in fractions, so its maximum is the
            // whole delta and its value is the same number that stands before the slash in the
            // text.
            EXPECT_FLOAT_EQ(stats.rankProgress->maxValue, static_cast<float>(delta));
            EXPECT_FLOAT_EQ(stats.rankProgress->value(), static_cast<float>(user->VacantExperience()));
        }
    }
    // The last experience above left the user at the top rank, so the label still shows the word.
    // It must change with the language alone, with no new score to set it off.
    Brimlark::Localizator::SetLanguage(Brimlark::LanguageCode::Russian);
    EXPECT_EQ(menu->userStats->vacantExperience->text(), Brimlark::Utf8ToUpper(Brimlark::Localizator::s("full")))
        << "the top rank's word follows the language";
}

TEST_F(MainMenuTest, TheBestCrowdFollowsTheStatistic) {
    // Logged before the menu exists, so the label has to read the present value on opening. The
    // later changes reach it through updates, with no frame in between.
    UI::LocalUser()->Statistics().Log(Data::Statistics::UserStat::ScoreMax, 31);
    MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    auto* label = UI::FindElement<Engine::UI::Text>(*menu->View(), "TopScore");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "x 31");
    UI::LocalUser()->Statistics().Log(Data::Statistics::UserStat::ScoreMax, 57);
    EXPECT_EQ(label->text(), "x 57");
    // Being below the 57 already recorded, 12 leaves the statistic and its label as they were.
    UI::LocalUser()->Statistics().Log(Data::Statistics::UserStat::ScoreMax, 12);
    EXPECT_EQ(label->text(), "x 57") << "a maximum";
    UI::LocalUser()->Statistics().Log(Data::Statistics::UserStat::Kill, 3);
    EXPECT_EQ(label->text(), "x 57") << "other statistics are ignored";
}

// Points CROWD_CONFIG at a folder inside the test's data directory, so each case can supply its
// own store file. The variable belongs to the whole process and must be restored afterwards.
class StorePageTest : public TestSupport::MenuTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the folder below is built from its data directory.
        MenuTest::SetUp();
        folder = dataDir / "config";
        std::filesystem::create_directories(folder);
        const char* previous = std::getenv("CROWD_CONFIG");
        // Copied into a string at once, because the pointer from getenv may stop being valid when
        // setenv changes the variable.
        previousConfig = previous ? previous : "";
        ::setenv("CROWD_CONFIG", folder.c_str(), 1);
    }
    void TearDown() override {
        if (previousConfig.empty())
            ::unsetenv("CROWD_CONFIG");
        else
            ::setenv("CROWD_CONFIG", previousConfig.c_str(), 1);
        MenuTest::TearDown();
    }
    // The stream is a temporary, closed at the end of the statement, so the text is fully on disk
    // before the menu reads it. Opening it replaces any earlier content.
    void WriteStore(const std::string& text) const { std::ofstream(folder / "store.json") << text; }
    std::filesystem::path folder;
    std::string previousConfig;
};

TEST_F(StorePageTest, MoreOpensTheGamesPageOnlyFromAGoodStoreFile) {
    struct Case {
        const char* file;  // nullptr: no file
        const char* url;   // nullptr: nothing opens
        const char* error;
    };
    // The first two addresses differ in their trailing slash, yet both give a single slash before
    // the path. The id goes into the query string, where the & and = in x&y=z would start a
    // parameter of their own, so such an id is refused.
    const Case cases[] = {
        {R"({"storeAddress": "https://store.example.com", "packageId": "com.brimlark.crowd"})",
         "https://store.example.com/store/apps/details?id=com.brimlark.crowd", nullptr},
        {R"({"storeAddress": "http://store.example.com/", "packageId": "a_b.c9"})",
         "http://store.example.com/store/apps/details?id=a_b.c9", nullptr},
        {R"({"storeAddress": "ftp://store.example.com", "packageId": "com.brimlark.crowd"})", nullptr,
         "store.json: storeAddress: expected an http or https address"},
        {R"({"storeAddress": "javascript:void", "packageId": "com.brimlark.crowd"})", nullptr, "storeAddress"},
        {R"({"storeAddress": "https://store.example.com", "packageId": "x&y=z"})", nullptr, "store.json: packageId"},
        {R"({"storeAddress": "https://store.example.com", "packageId": ""})", nullptr, "packageId"},
        {R"({"storeAddress": "https://store.example.com"})", nullptr, "store.json: packageId: expected a string"},
        {R"({"storeAddress": 7, "packageId": "a"})", nullptr, "store.json: storeAddress: expected a string"},
        {R"(["https://store.example.com"])", nullptr, "store.json: expected an object"},
        {"{not json", nullptr, "store.json: not valid JSON"},
        {nullptr, nullptr, "store.json: cannot be read"},
    };
    for (const Case& c : cases) {
        // The folder is shared by all the cases and there is no restart between them, so the old
        // file must go first; the last case relies on there being none. Each new file also has to
        // be read afresh.
        std::filesystem::remove(folder / "store.json");
        if (c.file) WriteStore(c.file);
        // Addresses and log lines are emptied per case, since the checks below count what this one
        // press produced.
        opened.clear();
        logLines.clear();
        MainMenuScreen* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        menu->More();
        if (c.url) {
            EXPECT_EQ(opened, (std::vector<std::string>{c.url})) << c.file;
        } else {
            EXPECT_TRUE(opened.empty()) << (c.file ? c.file : "no file");
            int errors = 0;
            // Calling rfind with position 0 matches only at the start of the line, so the word for
            // the error level further along in a message is not counted.
            for (const std::string& line : logLines)
                errors += line.rfind(Engine::Log::LevelName(Engine::LogLevel::Error), 0) == 0 ? 1 : 0;
            // Exactly one error: a bad file must neither go unreported nor set off a chain of
            // further messages.
            EXPECT_EQ(errors, 1) << "one line";
            EXPECT_TRUE(Logged(c.error)) << c.error;
        }
    }
}

/// A run of its own, so that the recording opener goes with it before what it records into.
class UrlOpenerTest : public TestSupport::StoreTest {
protected:
    std::vector<std::string> opened;
};

TEST_F(UrlOpenerTest, OnlyWebAddressesAreHandedOn) {
    struct Case {
        const char* url;
        bool open;
    };
    const Case cases[] = {
        {"https://store.example.com/p?id=1", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://", false},
        {"https:///path", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.org", false},
        {"javascript:alert(1)", false},
        {"store.example.com", false},
        {"", false},
    };
    UI::UrlOpener::SetService(std::make_unique<TestSupport::RecordingUrlOpener>(&opened));
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(UI::UrlOpener::Open(c.url), c.open) << c.url;
        // The returned value alone is not enough: a refused address must also never reach the
        // service, and an accepted one must reach it exactly once.
        EXPECT_EQ(opened.size(), c.open ? 1u : 0u) << c.url;
    }
}

}  // namespace
