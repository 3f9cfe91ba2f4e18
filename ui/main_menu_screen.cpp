/*
 * Runs the main menu: Init finds the layout's elements by name, wires the buttons to methods and
 * fills the nickname field, and the later methods mostly show and hide those elements. The start
 * button leads through a short staged search for opponents, drawn from local random names and
 * flags, before StartGame starts the match. _searching spans that sequence and blocks both a
 * second start and the back key. The reward panel steps from Watchbtn to Cleam to Cleamd, and the
 * cross promotion gives way while that panel is open.
 */
#include "ui/main_menu_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element_view.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/sound_manager.h"
#include "match/gameplay_controller.h"
#include "profile/user.h"
#include "profile/users.h"
#include "services/banner_ad_unit.h"
#include "services/coin_balance.h"
#include "services/rewarded_ad_unit.h"
#include "ui/coin_display.h"
#include "ui/coins_manager.h"
#include "ui/coins_player.h"
#include "ui/cross_prom_controller.h"
#include "ui/graphic.h"
#include "ui/layout_factory.h"
#include "ui/local_user.h"
#include "ui/menu_coin_bonus_receiver.h"
#include "ui/options_popup.h"
#include "ui/review_prompt.h"
#include "ui/screen_classes.h"
#include "ui/screen_controller.h"
#include "ui/store_page.h"
#include "ui/top_score.h"
#include "ui/user_stats.h"
#include "ui/widget_object.h"

namespace UI::Screens {

namespace {

/// The skins screen's class, named rather than included: it is opened through the class registry.
constexpr const char* kSkinsScreenClass = "UI.Screens.SkinsScreen";

// Collects prefix0, prefix1 and so on, stopping at the first number not found. The numbering must
// therefore start at 0 without gaps: with 0, 1 and 3 in the layout, only the first two are
// collected.
template <class T>
void CollectSlots(Engine::UI::Element& view, const std::string& prefix, std::vector<T*>& out) {
    out.clear();
    for (int i = 0;; ++i) {
        T* element = FindElement<T>(view, prefix + std::to_string(i));
        if (!element) return;
        out.push_back(element);
    }
}

/// The name as a rich text shows it literally (a player may type a colour tag).
std::string Shown(const std::string& name) { return Engine::UI::EscapeRichText(name); }

}  // namespace

// Fills only the fields that are still empty, so a reference set beforehand is kept and a second
// call adds no second UserStats, TopScore or MenuCoinBonusReceiver. An element the layout lacks
// leaves its field empty, which is why the other methods test before use.
void MainMenuScreen::FindElements(Engine::UI::Element& view) {
    if (!nicknameField) nicknameField = FindElement<Engine::UI::InputField>(view, "nicknameField");
    if (!RatePanel) RatePanel = view.Find("RatePanel");
    if (!RateButton) RateButton = view.Find("RateButton");
    if (!Morebutton) Morebutton = view.Find("Morebutton");
    if (!Container) Container = view.Find("Container");
    if (!multiPlayerPanel) multiPlayerPanel = view.Find("multiPlayerPanel");
    if (!letsGoPanel) letsGoPanel = view.Find("letsGoPanel");
    if (!MainPlayerName) MainPlayerName = FindElement<Engine::UI::Text>(view, "MainPlayerName");
    if (PlayerNames.empty()) CollectSlots(view, "PlayerName", PlayerNames);
    if (playerFlags.empty()) CollectSlots(view, "PlayerFlag", playerFlags);
    if (Loadingimages.empty()) CollectSlots(view, "Loading", Loadingimages);
    // The children of FlagPictures serve only as a source of sprites: Searching picks from this
    // list for the opponents' flags.
    if (Flags.empty())
        if (Engine::UI::Element* pictures = view.Find("FlagPictures"))
            for (size_t i = 0; i < pictures->childCount(); ++i)
                if (auto* image = dynamic_cast<Engine::UI::Image*>(&pictures->child(i))) Flags.push_back(image->sprite);
    if (LoadingFinish == Engine::UI::kNoSprite)
        if (auto* picture = FindElement<Engine::UI::Image>(view, "LoadingFinish")) LoadingFinish = picture->sprite;
    if (!CleamPenal) CleamPenal = view.Find("CleamPenal");
    if (!Watchbtn) Watchbtn = view.Find("Watchbtn");
    if (!Cleam) Cleam = view.Find("Cleam");
    if (!Cleamd) Cleamd = view.Find("Cleamd");
    if (!userStats)
        if (Engine::UI::Element* stats = view.Find("UserStats")) {
            userStats = gameObject().AddComponent<UserStats>();
            userStats->rank = FindElement<Engine::UI::Text>(*stats, "Rank");
            userStats->vacantExperience = FindElement<Engine::UI::Text>(*stats, "VacantExperience");
            userStats->rankProgress = FindElement<Engine::UI::Slider>(*stats, "RankProgress");
        }
    if (auto* best = FindElement<Engine::UI::Text>(view, "TopScore"); best && !gameObject().GetComponent<TopScore>())
        gameObject().AddComponent<TopScore>()->scoreLabel = best;
    if (!gameObject().GetComponent<MenuCoinBonusReceiver>()) gameObject().AddComponent<MenuCoinBonusReceiver>();
}

void MainMenuScreen::WireButtons(Engine::UI::Element& view) {
    // The listeners hold a Ref and look the screen up at each click, so a click arriving after the
    // screen is gone does nothing.
    const Engine::Ref<MainMenuScreen> self(this);
    const auto wire = [&](const char* name, void (MainMenuScreen::*handler)()) {
        if (auto* button = FindElement<Engine::UI::Button>(view, name))
            AddClickListener(*button, [self, handler] {
                if (MainMenuScreen* screen = self.Get()) (screen->*handler)();
            });
    };
    wire("StartButton", &MainMenuScreen::SearchingPlayer);
    wire("SkinsButton", &MainMenuScreen::ShowSkins);
    wire("OptionsButton", &MainMenuScreen::ShowOptions);
    wire("RateButton", &MainMenuScreen::Rate);
    wire("ReviewButton", &MainMenuScreen::onReviewButtonClick);
    wire("RateBackButton", &MainMenuScreen::OnClickBack);
    wire("Morebutton", &MainMenuScreen::More);
    wire("Watchbtn", &MainMenuScreen::WatchAdsDailycoin);
    wire("Cleam", &MainMenuScreen::TowXCoinCleam);
    // Closing needs two steps, hiding the panel and resetting its buttons, so it has its own
    // listener. OnBackPressed does the same pair for the back key.
    if (auto* close = FindElement<Engine::UI::Button>(view, "CloseRewardButton"))
        AddClickListener(*close, [self] {
            if (MainMenuScreen* screen = self.Get()) {
                SetActive(screen->CleamPenal, false);
                screen->ClosePenalReward();
            }
        });
}

void MainMenuScreen::MakeCoinFlight(Engine::UI::Element& area) {
    Engine::GameObject* object = Engine::GameObject::Create("FlyingCoins", &gameObject().transform());
    object->SetActive(false);  // the fields are in place before the flight fills its pool
    if (Engine::UI::Canvas* canvas = area.canvas())
        object->AddComponent<Engine::UI::ElementView>()->Bind(*canvas, area);
    coinFlight = object->AddComponent<CoinsManager>();
    coinFlight->animatedCoinPrefab = LayoutFactory(kFlyingCoinLayout);
    // The coins' target is the icon in the balance display, which is looked up from the screen's
    // view because it lies outside the flight's own area.
    if (Engine::UI::Element* display = View() ? View()->Find("Coins") : nullptr)
        coinFlight->target = display->Find("CoinIcon");
    auto* launcher = object->AddComponent<Player>();
    launcher->coinsManager = coinFlight;
    launcher->StartObj = area.Find("CoinsLaunch");
    object->SetActive(true);
}

// Decides for each typed character whether the nickname field takes it. Control characters are
// refused before fontHasCharacter is asked, so that hook cannot let a tab (0x09) through. With
// neither the hook nor a canvas to ask, the character is accepted.
bool MainMenuScreen::AcceptsCharacter(char32_t codepoint) const {
    if (codepoint < 0x20 || codepoint == 0x7F) return false;  // control characters never make a name
    if (fontHasCharacter) return fontHasCharacter(codepoint);
    Engine::UI::Canvas* canvas = nicknameField ? nicknameField->canvas() : nullptr;
    if (!canvas) return true;
    // A font that cannot be opened draws no text at all: it refuses nothing.
    return canvas->glyphs().HasGlyph(codepoint) || canvas->glyphs().failed();
}

void MainMenuScreen::Init() {
    AbstractScreen::Init();
    if (Engine::UI::Element* view = View()) {
        FindElements(*view);
        WireButtons(*view);
        // The balance with its gift button: a "giftcoin" video adds 500 coins.
        if (Engine::UI::Element* element = view->Find("Coins"))
            coins = CreateWidget<CoinDisplay>(gameObject(), "Coins", *element);
        if (Engine::UI::Element* area = view->Find("FlyingCoins")) MakeCoinFlight(*area);
    }
    if (nicknameField) {
        nicknameField->characterLimit = kNicknameLimit;
        nicknameField->acceptsCharacter = [self = Engine::Ref<MainMenuScreen>(this)](char32_t codepoint) {
            const MainMenuScreen* screen = self.Get();
            return screen && screen->AcceptsCharacter(codepoint);
        };
        // The stored name goes in before onEndEdit is attached, so this first fill cannot come
        // back through OnNicknameChanged as an edit.
        if (Data::User* user = LocalUser()) nicknameField->SetText(user->Name());
        nicknameField->onEndEdit = [self = Engine::Ref<MainMenuScreen>(this)](const std::string& text) {
            if (MainMenuScreen* screen = self.Get()) screen->OnNicknameChanged(text);
        };
    }
    // Comes after FindElements, which creates userStats and binds its texts and slider.
    if (userStats) userStats->Init();
}

// Each press undoes one thing, the innermost first: it ends the nickname edit, else closes the
// rating panel, else the reward panel, and only then falls to the base behaviour. During the
// opponent search, a press that finds none of these open is swallowed, so the screen stays until
// the match starts.
void MainMenuScreen::OnBackPressed() {
    if (nicknameField && nicknameField->isFocused()) {
        nicknameField->EndEdit();
    } else if (RatePanel && RatePanel->active()) {
        OnClickBack();
    } else if (CleamPenal && CleamPenal->active()) {
        CleamPenal->SetActive(false);
        ClosePenalReward();
    } else if (!_searching) {
        AbstractScreen::OnBackPressed();
    }
}

void MainMenuScreen::Start() {
    // Exactly one of the two buttons is shown: Morebutton once the stored flag equals kRated,
    // RateButton before that. A missing key reads as 0.
    const bool rated = Engine::PlayerPrefs::GetInt(kIsRatedKey, 0) == kRated;
    SetActive(Morebutton, rated);
    SetActive(RateButton, !rated);
}

void MainMenuScreen::OnEnable() {
    IsCrossPromoAvilable = false;
    // The upper bound is excluded, as the flag pick in Searching also relies on, so the values are
    // 0 to 4 and two of the five open the reward panel.
    RandomValue = Engine::Random::SideRange(0, 5);
    if (RandomValue == 2 || RandomValue == 3) SetActive(CleamPenal, true);
}

// Asks for one cross-promotion ad per enabling; IsCrossPromoAvilable records that it has been
// asked for. Until then each frame tries again, so a controller created late is still picked up.
void MainMenuScreen::Update() {
    if (IsCrossPromoAvilable || !CrossPromController::IsInstanced()) return;
    CrossPromController* panel = CrossPromController::Instance();
    // While the reward panel is open the promotion is closed every frame and the flag stays false,
    // so the ad is requested on the first frame after the panel closes.
    if (CleamPenal && CleamPenal->active()) {
        panel->OnQuitClick();
        return;
    }
    panel->setwidth();
    panel->InvokeNewAd();
    IsCrossPromoAvilable = true;
}

void MainMenuScreen::SearchingPlayer() {
    if (_searching) return;
    // Set before the coroutine starts, so a second click on the start button cannot run two
    // searches side by side.
    _searching = true;
    CloseCrossPromotion();
    StartCoroutine(Searching());
}

Engine::Routine MainMenuScreen::Searching() {
    SetActive(multiPlayerPanel, true);
    SetActive(Container, false);
    if (MainPlayerName)
        if (Data::User* user = LocalUser()) MainPlayerName->SetText(Shown(user->Name()));
    Data::Users* users = Data::Users::Instance();
    // One step per opponent slot. playerFlags sets the number of steps; PlayerNames and
    // Loadingimages are matched by index and may be shorter. Without the users asset the names
    // stay as they were.
    for (size_t i = 0; i < playerFlags.size(); ++i) {
        if (i < PlayerNames.size() && PlayerNames[i] && users) PlayerNames[i]->SetText(Shown(users->RandomNickname()));
        if (playerFlags[i] && !Flags.empty())
            playerFlags[i]->sprite =
                Flags[static_cast<size_t>(Engine::Random::SideRange(0, static_cast<int>(Flags.size())))];
        if (i < Loadingimages.size() && Loadingimages[i]) Loadingimages[i]->sprite = LoadingFinish;
        // The random pause makes opponents appear one by one: five slots take between 0.5 and 2
        // seconds, and the half second of letsGoPanel follows.
        co_await Engine::Wait::Seconds(Engine::Random::SideRange(0.1f, 0.4f));
    }
    SetActive(multiPlayerPanel, false);
    SetActive(letsGoPanel, true);
    co_await Engine::Wait::Seconds(0.5f);
    SetActive(letsGoPanel, false);
    // Cleared before StartGame, so the back key and the start button work again once the menu's
    // Container is back.
    _searching = false;
    SetActive(Container, true);
    StartGame();
}

void MainMenuScreen::StartGame() {
    if (::Gameplay::GameplayController::IsInstanced()) {
        ::Gameplay::GameplayController* gameplay = ::Gameplay::GameplayController::Instance();
        // Only a match still in PreStart is started; in any other state, or with no gameplay
        // controller, just the click sounds.
        if (gameplay->State() == ::Gameplay::GameState::PreStart) gameplay->SetIsStarted(true);
    }
    Brimlark::SoundManager::PlayClick();
}

void MainMenuScreen::ShowSkins() {
    if (ScreenController* controller = ScreenController::GetInstance())
        if (const auto type = ScreenClasses::TypeOf(kSkinsScreenClass)) controller->ShowOfType(*type, {}, std::nullopt);
    Brimlark::SoundManager::PlayClick();
    CloseCrossPromotion();
    if (auto* banner = Engine::SceneManager::FindObjectOfType<Services::BannerAdUnit>()) banner->HideBanner();
}

void MainMenuScreen::ShowOptions() {
    ScreenController::Show<OptionsPopup>();
    Brimlark::SoundManager::PlayClick();
    CloseCrossPromotion();
}

void MainMenuScreen::CloseCrossPromotion() {
    if (CrossPromController::IsInstanced()) CrossPromController::Instance()->OnQuitClick();
}

void MainMenuScreen::Rate() { ReviewPrompt::Service().Open(RatePanel); }

void MainMenuScreen::onReviewButtonClick() { ReviewPrompt::Service().SendToStore(); }

void MainMenuScreen::OnClickBack() { SetActive(RatePanel, false); }

void MainMenuScreen::More() { StorePage::OpenGamePage(); }

void MainMenuScreen::WatchAdsDailycoin() {
    if (Services::RewardedAdUnit* ads = Services::RewardedAdUnit::Instance()) ads->dailycoin();
}

// Swaps the watch button for the claim button. No coins are paid here; they come when the player
// presses Cleam and TowXCoinCleam runs.
void MainMenuScreen::WatchAdsCallback() {
    SetActive(Watchbtn, false);
    SetActive(Cleam, true);
}

void MainMenuScreen::TowXCoinCleam() {
    // Through the coin display, so that its counter shows the new balance at once.
    if (coins)
        coins->Gain(kBonusCoins);
    else
        Services::CoinBalance::Gain(kBonusCoins);
    // Hiding the claim button right after paying keeps a second press from paying again.
    // ClosePenalReward brings back the watch button for the next round.
    SetActive(Cleam, false);
    SetActive(Cleamd, true);
}

void MainMenuScreen::ClosePenalReward() {
    SetActive(Watchbtn, true);
    SetActive(Cleam, false);
    SetActive(Cleamd, false);
}

void MainMenuScreen::OnNicknameChanged(const std::string& newNickname) {
    if (!nicknameField) return;
    Data::User* user = LocalUser();
    // The limit counts characters while substr counts bytes, so it is converted first. Cutting at
    // the raw number could split a multi-byte character: with a limit of 3, four two-byte letters
    // are cut at byte 6, not 3.
    if (!user) return;
    // What was typed is already within the limit; a name set from elsewhere is cut the same way.
    const std::string kept = newNickname.substr(0, Engine::UI::ByteOffsetOfCodepoint(newNickname, kNicknameLimit));
    user->SetName(kept);
    // The field is refilled from the user rather than from the cut text, so it shows the name as
    // actually stored.
    nicknameField->SetText(user->Name());
}

}  // namespace UI::Screens
