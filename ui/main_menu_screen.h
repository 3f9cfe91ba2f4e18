#pragma once
// MainMenuScreen: the full screen over the match scene before a match. The player edits their nickname, sees their
// rank, experience and best crowd, starts a match through a short staged search for opponents, opens the skins
// screen and the options, rates the game or (once rated) opens its store page, and on two visits in five is offered a
// coin bonus for a rewarded video.
//
// Elements of its layout, found by name (each optional): "nicknameField" (an input field), "UserStats" (with "Rank",
// "VacantExperience" texts and a "RankProgress" slider), "TopScore" (a text), "Container" (the menu's content),
// "multiPlayerPanel" with "MainPlayerName" and the slots "PlayerName<i>", "PlayerFlag<i>", "Loading<i>" (i from 0),
// "letsGoPanel", "FlagPictures" (hidden images whose sprites are the flags drawn), "LoadingFinish" (a hidden image:
// the filled slot's picture), "RatePanel" with "ReviewButton" and "RateBackButton", "RateButton", "Morebutton",
// "CleamPenal" with "Watchbtn", "Cleam", "Cleamd" and "CloseRewardButton", the buttons "StartButton",
// "SkinsButton", "OptionsButton", and "FlyingCoins" (over everything, with the launch point "CoinsLaunch"), where the
// gift's coins fly to the balance.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/ui/sprite_sheet.h"
#include "ui/abstract_screen.h"

namespace Data {
class Users;
}
namespace Engine::UI {
class Element;
class Image;
class InputField;
class Text;
}  // namespace Engine::UI

namespace UI {
class UserStats;
class CoinDisplay;
class CoinsManager;
}  // namespace UI

namespace UI::Screens {

class MainMenuScreen : public AbstractScreen {
public:
    /// The longest nickname, in characters.
    static constexpr size_t kNicknameLimit = 16;
    /// The "IsRated" value of a player who has been sent to rate the game.
    static constexpr int kRated = 102;
    static constexpr const char* kIsRatedKey = "IsRated";
    /// The coins the bonus gives.
    static constexpr int kBonusCoins = 1000;

    Engine::UI::InputField* nicknameField = nullptr;
    /// The coin balance with its gift button ("Coins"), made at Init.
    CoinDisplay* coins = nullptr;
    /// The coins that fly from "CoinsLaunch" to the balance's "CoinIcon" when the gift pays, over "FlyingCoins"; made
    /// at Init.
    CoinsManager* coinFlight = nullptr;
    /// One flying coin.
    static constexpr const char* kFlyingCoinLayout = "screens/coins/FlyingCoin";
    UserStats* userStats = nullptr;
    Engine::UI::Element* RatePanel = nullptr;
    Engine::UI::Element* RateButton = nullptr;
    Engine::UI::Element* Morebutton = nullptr;
    Engine::UI::Element* Container = nullptr;
    Engine::UI::Element* multiPlayerPanel = nullptr;
    Engine::UI::Element* letsGoPanel = nullptr;
    Engine::UI::Text* MainPlayerName = nullptr;
    std::vector<Engine::UI::Text*> PlayerNames;
    std::vector<Engine::UI::Image*> playerFlags;
    std::vector<Engine::UI::Image*> Loadingimages;
    std::vector<Engine::UI::SpriteId> Flags;
    Engine::UI::SpriteId LoadingFinish = Engine::UI::kNoSprite;
    Engine::UI::Element* CleamPenal = nullptr;
    Engine::UI::Element* Watchbtn = nullptr;
    Engine::UI::Element* Cleam = nullptr;
    Engine::UI::Element* Cleamd = nullptr;
    /// This visit's draw for the coin bonus (0..4; 2 and 3 open it).
    int RandomValue = 0;
    bool IsCrossPromoAvilable = false;
    /// Whether the characters typed into the nickname are ones the font can show; empty: the canvas's font decides.
    std::function<bool(char32_t)> fontHasCharacter;

    /// Finds the layout's elements, wires the buttons, fills the nickname and the stats.
    void Init() override;
    /// Back ends a nickname edit, closes the rating or coin-bonus panel, is ignored during the search, and only then
    /// goes back (which leaves the game when there is nothing to go back to).
    void OnBackPressed() override;
    void Start() override;
    void OnEnable() override;
    /// Once a visit, brings up the house ads' panel (while the coin-bonus panel is up, keeps it closed instead).
    void Update() override;

    // Button handlers.
    void SearchingPlayer();
    void StartGame();
    void ShowSkins();
    void ShowOptions();
    void Rate();
    void onReviewButtonClick();
    void OnClickBack();
    void More();
    void WatchAdsDailycoin();
    /// A "dailycoin" video has rewarded: the claim button replaces the watch button.
    void WatchAdsCallback();
    void TowXCoinCleam();
    void ClosePenalReward();
    /// The end of editing the nickname: the local user takes it, and the field shows what was kept.
    void OnNicknameChanged(const std::string& newNickname);

    /// Whether the searching sequence is under way.
    bool IsSearching() const { return _searching; }

private:
    void FindElements(Engine::UI::Element& view);
    void WireButtons(Engine::UI::Element& view);
    bool AcceptsCharacter(char32_t codepoint) const;
    /// The flying coins and their launcher over `area`.
    void MakeCoinFlight(Engine::UI::Element& area);
    /// Closes the house ads' panel (the search, the skins and the options leave no room for it).
    static void CloseCrossPromotion();
    Engine::Routine Searching();

    bool _searching = false;
};

}  // namespace UI::Screens
