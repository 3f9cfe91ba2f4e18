#pragma once
// FinishScreen: the full screen after a match. It announces the result ("YOU WIN" for a win or a time-out, "YOU
// LOSE" for a loss), shows the experience the local player's place earned, fills the result table (every crowd after
// a win, the local player's row alone after a loss), counts the player's wins and losses (stored "Win" and "Lose"),
// and offers one skin the player does not own for a rewarded video; the button that declines the offer appears two
// seconds of game time after the screen opens. Its continue button lets the ad manager show the after-win
// advertisement (whatever the result) and loads the match scene again; the back key loads it at once, with no
// advertisement. A kill popup still open from the match's last seconds closes when the screen shows. When this match
// reached a new rank or unlocked a skin or a kind, the reward popups open over the screen one after the other.
//
// Elements: "Title", "RewardExperience" (texts), "Rows" (the rows' parent), "LoseVisible", "WinsCount",
// "LossesCount" (texts), "OfferPanel" with "OfferSkin" (an image tinted in the skin's colour), "OfferName" (text),
// "WatchButton" and "DeclineButton" (buttons), "NoThanks" (shown once the offer is closed), "ContinueButton".
#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "profile/skin.h"
#include "services/reward_receiver.h"
#include "ui/abstract_screen.h"
#include "ui/element_factory.h"
#include "ui/match_progress.h"
#include "ui/text_fitter.h"

namespace Engine::UI {
class Element;
class Image;
class Text;
}  // namespace Engine::UI
namespace Data {
class User;
}
namespace UI::Gameplay {
class LeaderboardRow;
}

namespace UI::Screens {

class FinishScreen : public AbstractScreen {
public:
    /// Stored preferences of the counters (ints, 0 when missing).
    static constexpr const char* KeyWin = "Win";
    static constexpr const char* KeyLose = "Lose";
    /// Seconds of game time before the decline button shows.
    static constexpr float kDeclineDelay = 2;

    Engine::UI::Text* title = nullptr;
    /// Parent of the result rows, made by rowPrefab.
    Engine::UI::Element* leaderboardPlace = nullptr;
    Engine::UI::Text* rewardExperience = nullptr;
    Engine::UI::Element* loseVisible = nullptr;
    Engine::UI::Text* winsCount = nullptr;
    Engine::UI::Text* lossesCount = nullptr;
    /// Makes one result row under leaderboardPlace.
    ElementFactory rowPrefab;
    /// The rows made so far, reused by the next show.
    std::vector<Gameplay::LeaderboardRow*> rows;

    /// The skins that can be offered: unless set before Init, the catalogue's skins the local user does not own.
    std::vector<const Data::Skins::Skin*> SelectedNewSkin;
    /// Index of the skin offered on this visit; -1 when there is nothing to offer.
    int count = -1;
    /// The offer's panel and its look of the offered skin.
    Engine::UI::Element* CleamPenal = nullptr;
    Engine::UI::Image* offerLook = nullptr;
    Engine::UI::Text* offerName = nullptr;
    /// Shown once the offer is closed.
    Engine::UI::Element* nthanks = nullptr;
    /// Declines the offer; shown kDeclineDelay seconds after the screen becomes active.
    Engine::UI::Element* BtnNothanks = nullptr;

    int Win = 0;
    int Lose = 0;

    void Awake() override;
    /// Binds the elements, draws the skin offered on this screen's life and loads the counters.
    void Init() override;
    void OnEnable() override;
    /// The base show, then the result, the counters, the experience and the table of the match that has finished;
    /// the reward popups of this match follow.
    void Show(const ScreenArgs& args) override;
    /// Loads the match scene again at once.
    void OnBackPressed() override { RestartMatch(); }

    /// Asks for a rewarded video that grants the offered skin.
    void WatchSkinCleam();
    /// The video has rewarded: the local user owns and wears the offered skin, and the offer closes.
    void WatchCallbackRewardCleam();
    /// Closes the offer.
    void Nothanks();
    /// The after-win advertisement moment.
    void WinAds();
    /// The continue button: the after-win advertisement moment, then the match scene again.
    void Continue();

    /// The skin offered on this visit; nullptr when there is none.
    const Data::Skins::Skin* OfferedSkin() const;
    /// Opens the next reward popup of this match; false when none is left.
    bool ShowNextReward();
    /// The local crowd's place (0 = first) in the rating's order, the one the match paid for; -1 without one.
    static int LocalPlaceIndex();
    /// The rewards of this match not yet shown.
    const std::deque<ScreenArgs>& PendingRewards() const { return _pendingRewards; }

    void Update() override;

private:
    void BindElements(Engine::UI::Element& view);
    void CloseKillPopup();
    void RestartMatch();
    void BuildLeaderboard(bool onlyLocal);
    void ShowCounters();
    void ShowOffer();
    void QueueRewards();
    Engine::Routine ShowDeclineLater();

    Engine::RoutineHandle _decline;
    TextFitter _headers;  ///< the table's column headers, shrunk where a language's words are longer than the column
    std::deque<ScreenArgs> _pendingRewards;
    bool _offerClosed = false;
};

/// Takes the finish screen's "cleamskin" video reward while the screen is open.
class FinishSkinReward : public Services::RewardReceiver {
public:
    Engine::Ref<FinishScreen> screen;

    bool TakesReward(std::string_view rewardType) const override;
    void ReceiveReward(std::string_view rewardType) override;
};

}  // namespace UI::Screens
