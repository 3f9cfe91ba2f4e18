/*
 * Reports a finished match and runs the skin offer. Init binds the layout, picks the skin and
 * loads the stored counters; Show then reads the outcome from the match mode, raises and stores
 * one counter, fills the table and queues the reward popups, so Init has to come first. The offer
 * runs beside this: a delayed routine, the decline button and the video reward all meet in the
 * _offerClosed flag. The reward arrives through a small receiver component on the same object,
 * which passes it back to the screen.
 */
#include "ui/finish_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "foundation/localize_case.h"
#include "foundation/scenes_controller.h"
#include "match/crowd_controller.h"
#include "match/game_mode_controller.h"
#include "profile/content_controller.h"
#include "profile/skins.h"
#include "profile/user.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/reward_types.h"
#include "services/rewarded_ad_unit.h"
#include "ui/graphic.h"
#include "ui/hud_controller.h"
#include "ui/kill_popup.h"
#include "ui/layout_factory.h"
#include "ui/leaderboard_row.h"
#include "ui/local_user.h"
#include "ui/reward_popup.h"
#include "ui/screen_controller.h"
#include "ui/widget_object.h"

namespace UI::Screens {
namespace {

::Gameplay::GameModeController* Mode() {
    return ::Gameplay::GameModeController::IsInstanced() ? ::Gameplay::GameModeController::Instance() : nullptr;
}

::Gameplay::CrowdController* Crowds() {
    return ::Gameplay::CrowdController::IsInstanced() ? ::Gameplay::CrowdController::Instance() : nullptr;
}

// False without a mode too, so Show counts a missing mode, a None result and a time-out on the win
// side.
bool IsLost(const ::Gameplay::GameModeController* mode) {
    return mode && mode->GameResult == ::Gameplay::Outcome::Lose;
}

/// The result's name, as its title key begins ("Win" of "Win_title").
const char* ResultName(::Gameplay::Outcome result) {
    switch (result) {
        case ::Gameplay::Outcome::None: return "None";
        case ::Gameplay::Outcome::TimeOut: return "TimeOut";
        case ::Gameplay::Outcome::Win: return "Win";
        case ::Gameplay::Outcome::Lose: return "Lose";
    }
    // Reached only by a value outside the enumerators; the switch has no default case.
    return "None";
}

/// A kind's name as the player reads it: its translation, first letter upper case.
std::string KindName(const Data::Skins::Kind& kind) {
    // The first letter is raised after the translation, so the lookup key keeps the kind's own
    // spelling.
    return Brimlark::Utf8FirstLetterToUpper(Brimlark::Localizator::s("kind_" + kind.Name()));
}

// Wires one button to one member function; a layout without that button is skipped. The listener
// holds a Ref instead of a bare pointer and tests it at each click, so a click that comes after
// the screen is gone does nothing.
void OnClick(Engine::UI::Element& root, std::string_view name, FinishScreen& screen, void (FinishScreen::*handler)()) {
    if (auto* button = FindElement<Engine::UI::Button>(root, name))
        AddClickListener(*button, [ref = Engine::Ref<FinishScreen>(&screen), handler] {
            if (FinishScreen* live = ref.Get()) (live->*handler)();
        });
}

}  // namespace

void FinishScreen::Awake() {
    Engine::Time::SetTimeScale(1);
    // Added only when the object has no receiver yet, so one video reward is not taken twice.
    if (!gameObject().GetComponent<FinishSkinReward>())
        gameObject().AddComponent<FinishSkinReward>()->screen = Engine::Ref<FinishScreen>(this);
}

void FinishScreen::BindElements(Engine::UI::Element& view) {
    title = FindElement<Engine::UI::Text>(view, "Title");
    leaderboardPlace = view.Find("Rows");
    rewardExperience = FindElement<Engine::UI::Text>(view, "RewardExperience");
    loseVisible = view.Find("LoseVisible");
    winsCount = FindElement<Engine::UI::Text>(view, "WinsCount");
    lossesCount = FindElement<Engine::UI::Text>(view, "LossesCount");
    CleamPenal = view.Find("OfferPanel");
    offerLook = FindElement<Engine::UI::Image>(view, "OfferSkin");
    offerName = FindElement<Engine::UI::Text>(view, "OfferName");
    nthanks = view.Find("NoThanks");
    BtnNothanks = view.Find("DeclineButton");
    OnClick(view, "WatchButton", *this, &FinishScreen::WatchSkinCleam);
    OnClick(view, "DeclineButton", *this, &FinishScreen::Nothanks);
    OnClick(view, "ContinueButton", *this, &FinishScreen::Continue);
    // Emptied first, so that binding again does not keep header texts of an earlier view.
    _headers.Clear();
    for (const char* name : {"PlaceHeader", "ScoreHeader", "KillsHeader", "ExperienceHeader"})
        if (auto* header = FindElement<Engine::UI::Text>(view, name)) _headers.Add(*header);
}

void FinishScreen::Update() { _headers.Fit(); }

// A rowPrefab or a skin list set beforehand is kept. The elements are bound before ShowOffer,
// which writes to them.
void FinishScreen::Init() {
    if (!rowPrefab) rowPrefab = LayoutFactory("screens/marks/LeaderboardRow");
    if (Engine::UI::Element* view = View()) BindElements(*view);
    AbstractScreen::Init();
    // Here rather than at the first frame: the screen is shown at once after its registration.
    if (SelectedNewSkin.empty())
        if (const Data::Skins::Skins* skins = Data::Skins::Skins::Instance())
            if (Data::User* user = LocalUser())
                for (const Data::Skins::Skin* skin : skins->AllSkins())
                    if (!user->IsOwned(skin)) SelectedNewSkin.push_back(skin);
    // OfferedSkin checks this index against the list, so -1 is enough to mean that there is no
    // offer.
    count = SelectedNewSkin.empty() ? -1 : Engine::Random::Range(0, static_cast<int>(SelectedNewSkin.size()));
    // Show increments these members and writes them back: a stored 4 becomes 5. Without this load
    // it would overwrite the stored total with 1.
    Win = Engine::PlayerPrefs::GetInt(KeyWin, 0);
    Lose = Engine::PlayerPrefs::GetInt(KeyLose, 0);
    ShowOffer();
}

void FinishScreen::OnEnable() {
    SetActive(BtnNothanks, false);
    // Ends a wait left from an earlier enable; otherwise it could show the button before the new
    // delay has passed.
    StopCoroutine(_decline);
    _decline = StartCoroutine(ShowDeclineLater());
}

Engine::Routine FinishScreen::ShowDeclineLater() {
    co_await Engine::Wait::Seconds(kDeclineDelay);
    // The offer may have closed during the wait, and the button must then stay hidden.
    if (!_offerClosed) SetActive(BtnNothanks, true);
}

const Data::Skins::Skin* FinishScreen::OfferedSkin() const {
    if (count < 0 || count >= static_cast<int>(SelectedNewSkin.size())) return nullptr;
    return SelectedNewSkin[static_cast<size_t>(count)];
}

void FinishScreen::ShowOffer() {
    const Data::Skins::Skin* skin = OfferedSkin();
    if (!skin) {
        // Every skin is owned already: nothing to offer.
        _offerClosed = true;
        SetActive(CleamPenal, false);
        SetActive(nthanks, true);
        return;
    }
    // The panel and the closed-offer element are opposites: one shows exactly when the other is
    // hidden.
    SetActive(CleamPenal, !_offerClosed);
    SetActive(nthanks, _offerClosed);
    // Only the colour's three channels are used; alpha is fixed at 1.
    if (offerLook) offerLook->color = glm::vec4(glm::vec3(skin->Color()), 1);
    if (offerName && skin->Kind()) offerName->SetText(KindName(*skin->Kind()));
}

void FinishScreen::Show(const ScreenArgs& args) {
    AbstractScreen::Show(args);
    CloseKillPopup();
    ::Gameplay::GameModeController* mode = Mode();
    const bool lost = IsLost(mode);
    if (title) {
        // The key stays on the text, so that a change of language shows this result's title again.
        title->translationKey = std::string(ResultName(mode ? mode->GameResult : ::Gameplay::Outcome::None)) + "_title";
        title->SetText(Brimlark::Localizator::s(title->translationKey));
    }
    if (lost) {
        // Incremented before it is stored, so the preference, the analytics event and the counter
        // text carry the same new total.
        Engine::PlayerPrefs::SetInt(KeyLose, ++Lose);
        Services::Analytics::DesignEvent("Game_Lose", static_cast<float>(Lose));
        BuildLeaderboard(true);
    } else {
        Engine::PlayerPrefs::SetInt(KeyWin, ++Win);
        Services::Analytics::DesignEvent("Game_Win", static_cast<float>(Win));
        BuildLeaderboard(false);
    }
    ShowCounters();
    if (rewardExperience) {
        const int place = LocalPlaceIndex();
        // Zero when there is no mode or the local crowd has no place in the rating.
        SetNumber(*rewardExperience, mode && place >= 0 ? mode->GetRewardExperience(place) : 0);
    }
    SetActive(loseVisible, lost);
    // The queue is filled before the first popup is taken from it.
    QueueRewards();
    ShowNextReward();
}

void FinishScreen::CloseKillPopup() {
    // A kill in the match's last seconds leaves its popup open over the match; the finish screen opened under it.
    // Closed now, it makes this screen the current one, which the reward popups open over and go back to.
    if (ScreenController::CurrentOfType<KillPopup>()) ScreenController::GoBack();
}

int FinishScreen::LocalPlaceIndex() {
    // The place the experience was paid for: the crowd's position in the rating's order. (A search by size would
    // land on any of several crowds of the same size.)
    ::Gameplay::CrowdController* crowds = Crowds();
    const ::Gameplay::Crowd* local = crowds ? crowds->LocalPlayerCrowd() : nullptr;
    if (!local) return -1;
    int index = 0;
    for (const ::Gameplay::Crowd* crowd : crowds->RatedCrowds()) {
        if (crowd == local) return index;
        ++index;
    }
    // The local crowd exists but is not in the rating.
    return -1;
}

void FinishScreen::ShowCounters() {
    if (winsCount) SetNumber(*winsCount, Win);
    if (lossesCount) SetNumber(*lossesCount, Lose);
}

// Reuses the rows of earlier shows and makes new ones only when they run out. After five rows, a
// show that needs one refills the first and hides the other four; without a crowd controller all
// are hidden.
void FinishScreen::BuildLeaderboard(bool onlyLocal) {
    if (!leaderboardPlace) return;
    ::Gameplay::CrowdController* crowds = Crowds();
    const ::Gameplay::GameModeController* mode = Mode();
    size_t n = 0;
    if (crowds) {
        int placeIndex = -1;
        for (const ::Gameplay::Crowd* crowd : crowds->RatedCrowds()) {
            // Counted before the filter, so a lone local row keeps its true place: third of five
            // gives index 2 although it is the first row filled.
            ++placeIndex;
            const auto* player = crowd->Player();
            if (onlyLocal && !(player && player->IsLocal)) continue;
            if (n == rows.size()) {
                Engine::UI::Element* element = rowPrefab ? rowPrefab(*leaderboardPlace) : nullptr;
                // The table stops at the rows it has.
                if (!element) break;
                rows.push_back(CreateWidget<Gameplay::LeaderboardRow>(gameObject(), "LeaderboardRow", *element));
            }
            Gameplay::LeaderboardRow* row = rows[n++];
            // A row hidden by the last show (an emptied crowd) may show another crowd now.
            row->gameObject().SetActive(true);
            // The row's object and its element are switched separately, here and when hiding.
            SetActive(row->row, true);
            row->Init(*crowd, mode ? mode->GetRewardExperience(placeIndex) : 0, placeIndex);
        }
    }
    for (size_t i = n; i < rows.size(); ++i) {
        rows[i]->gameObject().SetActive(false);
        SetActive(rows[i]->row, false);
    }
}

void FinishScreen::QueueRewards() {
    _pendingRewards.clear();
    Data::User* user = LocalUser();
    if (!user) return;
    // A rank reached in this match may unlock content now rather than at the next match's set-up.
    if (::Gameplay::ContentController* content = ::Gameplay::ContentController::Instance())
        while (content->CheckAndDeliver()) {
        }
    const HUDController* hud = HUDController::IsInstanced() ? HUDController::Instance() : nullptr;
    if (!hud || !hud->progressAtStart) return;
    // Compared after the delivery above, so that content unlocked by it is part of the difference.
    for (ScreenArgs& args : CompareProgress(*hud->progressAtStart, *user).PopupArgs(*user))
        _pendingRewards.push_back(std::move(args));
}

bool FinishScreen::ShowNextReward() {
    if (_pendingRewards.empty()) return false;
    // Taken out of the queue before the popup opens, so a call made while it opens gets the next
    // reward, not this one again.
    ScreenArgs args = std::move(_pendingRewards.front());
    _pendingRewards.pop_front();
    ScreenController::Show<RewardPopup>(args);
    return true;
}

void FinishScreen::WatchSkinCleam() {
    if (Services::RewardedAdUnit* rewarded = Services::RewardedAdUnit::Instance()) rewarded->cleamskin();
}

// Without an offered skin or a user nothing is granted and the offer stays open. The skin is owned
// before it is put on. Closing the offer leaves the list and the index alone, so OfferedSkin still
// returns this skin afterwards.
void FinishScreen::WatchCallbackRewardCleam() {
    const Data::Skins::Skin* skin = OfferedSkin();
    Data::User* localUser = LocalUser();
    if (!skin || !localUser) return;
    localUser->Own(skin);
    Nothanks();
    localUser->SetSkin(skin);
}

// Serves both the decline button and the granted reward, and may run twice without harm. The flag
// is not cleared again, so the offer stays closed for the rest of this screen's life.
void FinishScreen::Nothanks() {
    _offerClosed = true;
    SetActive(CleamPenal, false);
    SetActive(BtnNothanks, false);
    SetActive(nthanks, true);
}

void FinishScreen::WinAds() {
    if (Services::AdManager* ads = Services::AdManager::Instance()) ads->GameWinShowAds();
}

void FinishScreen::Continue() {
    // The after-match moment is the after-win one whatever the result: the after-loss moment is kept for later.
    WinAds();
    // Requested as soon as WinAds returns; no result of the advertisement is waited for here.
    RestartMatch();
}

void FinishScreen::RestartMatch() {
    if (auto* loader = ::Scenes::ScenesController::Instance()) loader->Restart();
}

bool FinishSkinReward::TakesReward(std::string_view rewardType) const {
    return screen.Get() && rewardType == Services::kRewardCleamSkin;
}

// The type is ignored because TakesReward has already matched it. The screen is looked up again,
// as it may have gone since that check.
void FinishSkinReward::ReceiveReward(std::string_view /*rewardType*/) {
    if (FinishScreen* live = screen.Get()) live->WatchCallbackRewardCleam();
}

}  // namespace UI::Screens
