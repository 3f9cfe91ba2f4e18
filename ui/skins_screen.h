#pragma once
// SkinsScreen: browse the skins kind by kind, preview one on the local player's crowd (which stands behind the menu
// in the match scene) and wear it. A skin not owned yet is unlocked by a rewarded video, by 1500 coins, or by its
// unlock condition, whose progress the screen shows. The screen also shows the current kind's perk, offers 500 coins
// for a rewarded video, and brings the gameplay camera closer while it is open: everything it changes on the crowd
// and the camera is put back when it closes, whether a new skin was worn or not.
//
// Elements: "KindName" (text), "PrevKind", "NextKind" (buttons), "SwipeArea" (with "LeftSwipeIndicator",
// "RightSwipeIndicator", which step back and forth when they are buttons), "SkinButtons" (whose toggle children are the
// skin cells, in order; without any, one packaged cell per skin of the largest kind is made there),
// "AbilityDescription" (text), "MissionDisplay" (with "MissionText", "SkinInfoCount" texts and "SkinProgress",
// "SkinProgressShadow" images), "SelectButton", "AdButton", "CoinButton", "BackButton" (buttons), "CoinsText",
// "CoinsTextTwo" (texts), "NotCoinPanel" (with "WatchCoinsButton", "ClaimCoinsButton", "ClaimedCoins",
// "CloseNotCoinPanel"). Every element is optional.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "foundation/game_state.h"
#include "ui/abstract_screen.h"
#include "ui/text_fitter.h"

namespace Data {
class User;
}
namespace Data::Skins {
class Kind;
class Skin;
}  // namespace Data::Skins
namespace Engine::UI {
class Button;
class Element;
class Image;
class Text;
}  // namespace Engine::UI

namespace UI {
class SkinButton;
class SwipeArea;
class CoinDisplay;
}  // namespace UI

namespace UI::Screens {

/// The exits through the skins screen's back advertisement that this run knows of: a slot of its game state.
struct BackAdExitCount {
    int exits = 0;
    bool operator==(const BackAdExitCount&) const = default;
};

class SkinsScreen : public AbstractScreen {
public:
    /// What a skin sold for coins costs.
    static constexpr int kSkinPrice = 1500;
    /// The coin bonus of the "skincoin" video.
    static constexpr int kBonusCoins = 500;
    /// The stored preference (engine preferences, int) counting the exits through SkinBackShowAds.
    static constexpr const char* kBackAdsKey = "ChackBackads";
    /// The packaged skin cell, and the grid the cells made from it fill (canvas units between cell centres).
    static constexpr const char* kCellLayout = "screens/skins/SkinCell";
    static constexpr int kCellColumns = 3;
    static constexpr glm::vec2 kCellSpacing{220, 220};
    /// A perk's speed ratio is shown when it differs from 1 by more than this.
    static constexpr float kSpeedShownAbove = 0.05f;

    Engine::UI::Text* abilityDescription = nullptr;
    Engine::UI::Element* MissionDisplay = nullptr;
    Engine::UI::Text* missionText = nullptr;
    Engine::UI::Button* SelectButton = nullptr;
    Engine::UI::Image* skinProgress = nullptr;
    Engine::UI::Image* skinProgressShadow = nullptr;
    Engine::UI::Text* skinInfoCount = nullptr;
    Engine::UI::Text* kindName = nullptr;
    /// The camera's extent is divided by this while the screen is open (1 or more).
    float cameraZoom = 2;
    /// The camera's aim point relative to the leader while the screen is open (the camera's frame: x right, y ahead):
    /// 10 units short of the leader along the street, so that the crowd stands in the open view between the kind's
    /// name and the panel of skins (the middle of the picture lies behind that panel), on a tall phone as on a
    /// landscape desktop window.
    glm::vec3 cameraOffset{0, -10, 0};
    /// The camera's view tilt while the screen is open.
    float cameraDirectionHeight = 1;
    /// The camera's values saved when the screen was shown.
    glm::vec3 cameraOffsetOld{0};
    float cameraDirectionHeightOld = 0;
    std::vector<SkinButton*> CharacterButtons;
    Data::User* localUser = nullptr;
    Engine::UI::Button* adbutton = nullptr;
    Engine::UI::Button* Coinbtn = nullptr;
    /// A fixed skin granted by NewRewardCleam.
    const Data::Skins::Skin* SelectedNewSkin = nullptr;
    Engine::UI::Text* Cointext = nullptr;
    Engine::UI::Text* CoinTextTwo = nullptr;
    Engine::UI::Element* NotCoinPenal = nullptr;
    Engine::UI::Button* btnwatch = nullptr;
    Engine::UI::Button* Cleam = nullptr;
    Engine::UI::Element* Cleamd = nullptr;
    /// The coin display whose balance the coin operations go through; optional.
    CoinDisplay* coinDisplay = nullptr;
    /// Exits through SkinBackShowAds, kept under kBackAdsKey (the old `ChackBackads`): the stored count once a skins
    /// screen has shown in this run, 0 before (the run's BackAdExits slot).
    static int BackAdExits() { return Brimlark::GameSlot<BackAdExitCount>().exits; }

    /// Finds the elements of `view` and wires the buttons.
    void BindElements(Engine::UI::Element& view);

    const Data::Skins::Skin* SelectedSkin() const { return _selectedSkin; }
    /// Previews the skin on the local crowd and shows how it is worn or unlocked.
    void SetSelectedSkin(const Data::Skins::Skin* skin);
    const Data::Skins::Kind* CurrentKind() const { return _currentKind; }
    /// Makes the kind current and rebuilds; the selected skin's unlock note shows only while its own kind is shown.
    void SetCurrentKind(const Data::Skins::Kind* kind);
    /// The kind's skins on the cells and its perk's lines.
    void Rebuild();
    /// The perk's lines: "Speed x1.5" when the ratio differs from 1 by more than 0.05, the passing-through line when
    /// it has one; empty with neither.
    static std::string AbilityLines(const Data::Skins::Kind& kind);

    // Button handlers.
    /// Wears the selected skin and goes back.
    void ConfirmChanges();
    /// The next kind (the previous one with `prev`), wrapping around at both ends.
    void SwitchKind(bool prev = false);
    /// Asks for a "skin" rewarded video.
    void OnAd();
    /// Buys the selected skin for 1500 coins, or shows NotCoinPenal when the balance is short.
    void CoinCleam();
    /// Asks for a "skincoin" rewarded video.
    void WatchAdsCleamCoin();
    /// Claims the coin bonus: 500 coins.
    void CleamedCoin();
    /// Closes NotCoinPenal and resets the coin bonus's buttons.
    void CloseNotCoinPenal();
    /// Owns SelectedNewSkin and selects the selected skin again.
    void NewRewardCleam();
    /// Leaving with advertising: an interstitial, one more exit counted, the banner back.
    void SkinBackShowAds();
    /// Brings the house ads' panel back (ShowCrossPromoAds): the menu closed it when it opened this screen.
    void ShowCrossPromoAds();

    // Rewards.
    /// A "skin" video rewarded: the selected skin is owned and selected again.
    void OnAdComplete();
    /// A "skincoin" video rewarded: the claim button replaces the watch button.
    void WatchVideoCallback();

    void Init() override;
    void Show(const ScreenArgs& args) override;
    void Hide(Action onHideCallback) override;
    void Hide() override { Hide(nullptr); }

    void Awake() override;
    /// The balance texts follow the stored balance.
    void Update() override;
    /// A screen taken away while open still gives the camera back.
    void OnDestroy() override;

private:
    /// Brings the camera closer (saving its values); puts them back. Each only once per opening.
    void MoveCameraCloser();
    void RestoreCamera();
    /// The local user (looked up when not set).
    Data::User* User();
    /// Select for an owned skin, else how it is unlocked.
    void ShowOffer(const Data::Skins::Skin& skin);
    void ShowUnlock(const Data::Skins::Skin& skin);
    /// One packaged cell per skin of the largest kind, under `cells`.
    void MakeCells(Engine::UI::Element& cells);

    const Data::Skins::Skin* _selectedSkin = nullptr;
    const Data::Skins::Kind* _currentKind = nullptr;
    SwipeArea* _swipe = nullptr;
    bool _cameraMoved = false;
    float _initialDimensionOld = 0;
    bool _bound = false;
    /// A "skincoin" video has rewarded and its bonus is not claimed yet.
    bool _bonusClaimable = false;
    bool _missingCellsTold = false;
    /// A cell's unlock caption, with its layout's font size and what it was last fitted to.
    TextFitter _captions;  ///< the cells' unlock captions, shrunk to fit their strips
};

}  // namespace UI::Screens
