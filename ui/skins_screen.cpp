/*
 * Lets the player browse skins kind by kind, previews the chosen one on the local crowd and offers
 * a way to wear or unlock it. A tap on a cell runs through SetSelectedSkin and a change of kind
 * through SetCurrentKind; both refresh the display from two shared fields, _selectedSkin and
 * _currentKind. Previewing, owning and wearing are separate steps, and the worn skin changes in
 * ConfirmChanges alone. Elements have to be bound before the cells can be filled, and the camera
 * moved by Show is put back by Hide or OnDestroy.
 */
#include "ui/skins_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/localizator.h"
#include "foundation/localize_case.h"
#include "foundation/sound_manager.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "match/gameplay_camera.h"
#include "match/unit.h"
#include "match/unit_view.h"
#include "profile/content_controller.h"
#include "profile/skins.h"
#include "profile/user.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/banner_ad_unit.h"
#include "services/coin_balance.h"
#include "services/rewarded_ad_unit.h"
#include "ui/coin_display.h"
#include "ui/cross_prom_controller.h"
#include "ui/graphic.h"
#include "ui/local_user.h"
#include "ui/screen_files.h"
#include "ui/skin_button.h"
#include "ui/skin_place.h"
#include "ui/skins_reward_receiver.h"
#include "ui/swipe_area.h"
#include "ui/widget_object.h"

namespace UI::Screens {
namespace {

using Data::Skins::Kind;
using Data::Skins::Skin;

std::string Translated(const std::string& key) { return Brimlark::Localizator::s(key); }

/// Clicks of a screen's button go to the screen while it lives.
template <class F>
void OnClick(Engine::UI::Button* button, SkinsScreen* screen, F handler) {
    if (!button) return;
    // The listener holds a reference that can read as none instead of a bare pointer, so a click
    // that comes after the screen has gone does nothing.
    AddClickListener(*button, [ref = Engine::Ref<SkinsScreen>(screen), handler] {
        if (SkinsScreen* s = ref.Get()) handler(*s);
    });
}

/// The ratio with at most one decimal: 1.5 as "1.5", 2 as "2".
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    std::string shown = text;
    // Rounding comes before the cut, so 1.04 becomes "1.0" and then "1", and 10 becomes "10.0" and
    // then "10".
    if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, ".0") == 0) shown.resize(shown.size() - 2);
    return shown;
}

// Returns nullptr, with a warning logged, when no placement is open; callers then leave the screen
// as it is.
Services::RewardedAdUnit* Rewarded() {
    Services::RewardedAdUnit* rewarded = Services::RewardedAdUnit::Instance();
    if (!rewarded) Engine::Log::Warning("No rewarded placement is open; the video is not offered.");
    return rewarded;
}

}  // namespace

void SkinsScreen::BindElements(Engine::UI::Element& view) {
    // Awake and Init both bind when this is still false. Binding twice would add every click
    // listener a second time, and one tap would then step two kinds.
    _bound = true;
    abilityDescription = FindElement<Engine::UI::Text>(view, "AbilityDescription");
    MissionDisplay = view.Find("MissionDisplay");
    missionText = FindElement<Engine::UI::Text>(view, "MissionText");
    SelectButton = FindElement<Engine::UI::Button>(view, "SelectButton");
    skinProgress = FindElement<Engine::UI::Image>(view, "SkinProgress");
    skinProgressShadow = FindElement<Engine::UI::Image>(view, "SkinProgressShadow");
    skinInfoCount = FindElement<Engine::UI::Text>(view, "SkinInfoCount");
    kindName = FindElement<Engine::UI::Text>(view, "KindName");
    adbutton = FindElement<Engine::UI::Button>(view, "AdButton");
    Coinbtn = FindElement<Engine::UI::Button>(view, "CoinButton");
    Cointext = FindElement<Engine::UI::Text>(view, "CoinsText");
    CoinTextTwo = FindElement<Engine::UI::Text>(view, "CoinsTextTwo");
    NotCoinPenal = view.Find("NotCoinPanel");
    btnwatch = FindElement<Engine::UI::Button>(view, "WatchCoinsButton");
    Cleam = FindElement<Engine::UI::Button>(view, "ClaimCoinsButton");
    Cleamd = view.Find("ClaimedCoins");

    OnClick(SelectButton, this, [](SkinsScreen& s) { s.ConfirmChanges(); });
    OnClick(adbutton, this, [](SkinsScreen& s) { s.OnAd(); });
    OnClick(Coinbtn, this, [](SkinsScreen& s) { s.CoinCleam(); });
    OnClick(btnwatch, this, [](SkinsScreen& s) { s.WatchAdsCleamCoin(); });
    OnClick(Cleam, this, [](SkinsScreen& s) { s.CleamedCoin(); });
    OnClick(FindElement<Engine::UI::Button>(view, "CloseNotCoinPanel"), this,
            [](SkinsScreen& s) { s.CloseNotCoinPenal(); });
    OnClick(FindElement<Engine::UI::Button>(view, "PrevKind"), this, [](SkinsScreen& s) { s.SwitchKind(true); });
    OnClick(FindElement<Engine::UI::Button>(view, "NextKind"), this, [](SkinsScreen& s) { s.SwitchKind(false); });
    // The swipe's arrows are buttons too: a tap steps as the swipe toward them would not (the left one points back).
    OnClick(FindElement<Engine::UI::Button>(view, "LeftSwipeIndicator"), this,
            [](SkinsScreen& s) { s.SwitchKind(true); });
    OnClick(FindElement<Engine::UI::Button>(view, "RightSwipeIndicator"), this,
            [](SkinsScreen& s) { s.SwitchKind(false); });
    // The ads and the exit count belong to this button: ConfirmChanges also leaves through
    // OnBackPressed, but without them.
    OnClick(FindElement<Engine::UI::Button>(view, "BackButton"), this, [](SkinsScreen& s) {
        s.SkinBackShowAds();
        s.ShowCrossPromoAds();
        s.OnBackPressed();
    });

    if (Engine::UI::Element* cells = view.Find("SkinButtons")) {
        // The order of the toggles matters: cell i shows skin i of the current kind, in Rebuild as
        // in SetSelectedSkin. Children that are not toggles take no number.
        CharacterButtons.clear();
        for (size_t i = 0; i < cells->childCount(); ++i)
            if (auto* toggle = dynamic_cast<Engine::UI::Toggle*>(&cells->child(i)))
                CharacterButtons.push_back(
                    CreateWidget<SkinButton>(gameObject(), "SkinButton" + std::to_string(i), *toggle));
        // A layout without cells of its own gets the packaged cell, on a grid as large as the largest kind needs.
        if (CharacterButtons.empty()) MakeCells(*cells);
    }
    // Update fits these captions every frame, so the list is filled only after the cells exist,
    // whether they came from the layout or from MakeCells.
    _captions.Clear();
    for (SkinButton* button : CharacterButtons)
        if (button->infoText) _captions.Add(*button->infoText);
    if (Engine::UI::Element* swipe = view.Find("SwipeArea")) {
        _swipe = CreateWidget<SwipeArea>(gameObject(), "SwipeArea", *swipe);
        const Engine::Ref<SkinsScreen> ref(this);
        // Swiping toward the left brings the next kind, as turning a page does.
        _swipe->OnSwipeLeft.AddListener([ref] {
            if (ref) ref->SwitchKind(false);
        });
        _swipe->OnSwipeRight.AddListener([ref] {
            if (ref) ref->SwitchKind(true);
        });
    }
}

// Makes as many cells as the kind with the most skins has, so that changing kind needs no new
// ones; Rebuild hides the spare ones. Without a catalogue the count is 0 and no cell is made. The
// first cell that fails to load ends the work, and those already made stay in use.
void SkinsScreen::MakeCells(Engine::UI::Element& cells) {
    const Data::Skins::Skins* catalogue = Data::Skins::Skins::Instance();
    size_t largest = 0;
    if (catalogue)
        for (const Kind* kind : catalogue->Kinds())
            if (const auto* skins = catalogue->OfKind(kind)) largest = std::max(largest, skins->size());
    // The row count is rounded up: with 3 columns, 7 skins would give (7 + 2) / 3 = 3 rows, the
    // last one holding a single cell.
    const glm::ivec2 grid(kCellColumns, static_cast<int>((largest + kCellColumns - 1) / kCellColumns));
    for (size_t i = 0; i < largest; ++i) {
        Engine::GameObject* object = InstantiateLayout(kCellLayout, cells, &transform());
        auto* toggle = object ? object->GetComponent<Engine::UI::ElementView>() : nullptr;
        auto* cell = toggle ? dynamic_cast<Engine::UI::Toggle*>(toggle->element()) : nullptr;
        if (!cell) return;  // told by the layout's loading, naming the file
        cell->rect.anchoredPosition = glm::vec2(SkinPlace::CellPosition(static_cast<int>(i), grid, kCellSpacing));
        auto* button = object->AddComponent<SkinButton>();
        button->BindElements(*cell);
        CharacterButtons.push_back(button);
    }
}

void SkinsScreen::Awake() {
    if (!_bound)
        if (Engine::UI::Element* view = View()) BindElements(*view);
    // The check keeps a receiver that is already on the object from being joined by a second one,
    // which could take the same reward too.
    if (!gameObject().GetComponent<SkinsRewardReceiver>())
        gameObject().AddComponent<SkinsRewardReceiver>()->screen = Engine::Ref<SkinsScreen>(this);
    if (Cointext) SetNumber(*Cointext, Services::CoinBalance::Stored());
    SetActive(Cleam, false);
    SetActive(Cleamd, false);
    SetActive(btnwatch, true);
    SetActive(NotCoinPenal, false);
    // Loads the count kept from earlier runs. SkinBackShowAds raises this slot and writes it back,
    // so without the load the stored count would start again from 1.
    Brimlark::GameSlot<BackAdExitCount>().exits = Engine::PlayerPrefs::GetInt(kBackAdsKey, 0);
}

void SkinsScreen::Init() {
    if (!_bound)
        if (Engine::UI::Element* view = View()) BindElements(*view);
    AbstractScreen::Init();
}

// Reads the balance every frame, so a change made anywhere, such as a bonus or a purchase, appears
// without a notification.
void SkinsScreen::Update() {
    const int stored = Services::CoinBalance::Stored();
    if (Cointext) SetNumber(*Cointext, stored);
    if (CoinTextTwo) SetNumber(*CoinTextTwo, stored);
    _captions.Fit();
}

// Caches the user once one is found. A null result is not kept, so the next call asks again.
Data::User* SkinsScreen::User() {
    if (!localUser) localUser = LocalUser();
    return localUser;
}

// Selects the worn skin first and its kind second: SetCurrentKind rebuilds the cells and marks the
// one whose skin equals _selectedSkin. The rebuild also gives the cells their callbacks again,
// which Hide took away.
void SkinsScreen::Show(const ScreenArgs& args) {
    AbstractScreen::Show(args);
    if (IsGone()) return;
    MoveCameraCloser();
    // Drops the user cached during an earlier showing, so that User() looks it up afresh.
    localUser = nullptr;
    if (Data::User* user = User()) {
        SetSelectedSkin(user->Skin());
        SetCurrentKind(_selectedSkin ? _selectedSkin->Kind() : nullptr);
    }
}

void SkinsScreen::Hide(Action onHideCallback) {
    AbstractScreen::Hide(std::move(onHideCallback));
    RestoreCamera();
    // Ends the preview by putting the worn skin back on the crowd; a skin tried on but not
    // confirmed does not stay.
    if (Data::User* user = User()) SetSelectedSkin(user->Skin());
    for (SkinButton* button : CharacterButtons) button->Deinit();
}

// Covers a screen destroyed while still open. After a Hide the flag is already down and this
// changes nothing.
void SkinsScreen::OnDestroy() { RestoreCamera(); }

void SkinsScreen::MoveCameraCloser() {
    // A second Show without a Hide between must not save again: it would record the moved values
    // as the old ones, and the camera could no longer return.
    if (_cameraMoved || !::Gameplay::GameplayCamera::IsInstanced()) return;
    ::Gameplay::GameplayCamera* camera = ::Gameplay::GameplayCamera::Instance();
    cameraOffsetOld = camera->targetOffsetLocal;
    camera->targetOffsetLocal = cameraOffset;
    _initialDimensionOld = camera->InitialDimension;
    // A larger zoom gives a smaller extent: 10 with a zoom of 2 becomes 5. A zoom of 0 or less
    // leaves the extent alone and avoids dividing by zero.
    if (cameraZoom > 0) camera->InitialDimension /= cameraZoom;
    cameraDirectionHeightOld = camera->TargetHeight;
    camera->TargetHeight = cameraDirectionHeight;
    _cameraMoved = true;
}

void SkinsScreen::RestoreCamera() {
    if (!_cameraMoved) return;  // a hide of a screen that was never shown leaves the camera alone
    // Lowered before the camera is looked for, so that if the camera has gone, the next Show still
    // saves and moves a new one.
    _cameraMoved = false;
    if (!::Gameplay::GameplayCamera::IsInstanced()) return;
    ::Gameplay::GameplayCamera* camera = ::Gameplay::GameplayCamera::Instance();
    camera->targetOffsetLocal = cameraOffsetOld;
    // The saved extent itself, not the zoom multiplied back: the camera comes back exactly where it was.
    camera->InitialDimension = _initialDimensionOld;
    camera->TargetHeight = cameraDirectionHeightOld;
}

// Previews a skin without owning or wearing it. The crowd, the cells and the offer follow in one
// call, so callers use it again after a purchase to refresh the offer. Null only clears the
// selection: the crowd and the cells keep what they showed.
void SkinsScreen::SetSelectedSkin(const Skin* skin) {
    _selectedSkin = skin;
    if (!skin) return;

    // The preview on the local crowd.
    if (::Gameplay::CrowdController::IsInstanced())
        if (::Gameplay::Crowd* crowd = ::Gameplay::CrowdController::Instance()->LocalPlayerCrowd())
            for (::Gameplay::Units::Unit* unit : crowd->Units())
                if (auto* view = unit->gameObject().GetComponentInChildren<::Gameplay::Units::UnitView>(true))
                    view->SetSkin(skin);

    // The skin's cell is the one on (when the skin is of the kind shown).
    const Data::Skins::Skins* catalogue = Data::Skins::Skins::Instance();
    // The condition reads as (catalogue && _currentKind) ? list : nullptr. The loop stops at the
    // shorter of cells and skins, and SetOn calls no listener, so a tapped cell does not lead back
    // here.
    if (const auto* skins = catalogue && _currentKind ? catalogue->OfKind(_currentKind) : nullptr)
        for (size_t i = 0; i < CharacterButtons.size() && i < skins->size(); ++i)
            CharacterButtons[i]->SetOn((*skins)[i] == skin);

    ShowOffer(*skin);
}

// Chooses between wearing and unlocking. With no user the skin counts as not owned, so the select
// button stays hidden.
void SkinsScreen::ShowOffer(const Skin& skin) {
    Data::User* user = User();
    const bool owned = user && user->IsOwned(&skin);
    SetActive(SelectButton, owned);
    SetActive(MissionDisplay, !owned);
    // Both purchase buttons go off first; ShowUnlock then turns on at most one, so none is left
    // over from the skin before.
    SetActive(Coinbtn, false);
    SetActive(adbutton, false);
    if (!owned) ShowUnlock(skin);
}

void SkinsScreen::ShowUnlock(const Skin& skin) {
    // Nothing of the skin shown before stays on the display.
    if (missionText) missionText->SetText("");
    if (skinInfoCount) skinInfoCount->SetText("");
    if (skinProgress) skinProgress->fillAmount = 0;
    if (skinProgressShadow) skinProgressShadow->fillAmount = 0;

    // The ways to unlock are tried in a fixed order: video, coins, then condition. A skin marked
    // for both video and coins is therefore offered for the video only.
    if (skin.isAdReward) {
        SetActive(adbutton, true);
        SetActive(MissionDisplay, false);
        SetActive(SelectButton, false);
        SetActive(Coinbtn, false);
        return;
    }
    if (skin.CoinClem) {
        SetActive(Coinbtn, true);
        SetActive(SelectButton, false);
        if (missionText)
            missionText->SetText(::Gameplay::ContentController::FormatMessage(Brimlark::Localizator::s("unlock_coins"),
                                                                              {std::to_string(kSkinPrice)}));
        return;
    }
    const ::Gameplay::ContentController::DeliveryCondition* condition =
        ::Gameplay::ContentController::Instance()->GetCondition(&skin);
    if (!condition) return;
    // The bar shows progress as a share of the maximum: 3 of 4 fills 0.75, and 6 of 4 is held at 1
    // while the count reads "6/4". The casts to float matter, since whole-number division would
    // give 0 for 3 of 4.
    const int progress = condition->Progress();
    const int progressMax = condition->ProgressMax();
    if (missionText) missionText->SetText(Brimlark::Utf8FirstLetterToUpper(condition->Message(Translated)));
    if (skinInfoCount)
        skinInfoCount->SetText(::Gameplay::ContentController::FormatMessage(
            "{0}/{1}", {std::to_string(progress), std::to_string(progressMax)}));
    // A condition that can never be met (a threshold of 0) shows an empty bar rather than a division by zero.
    const float fill =
        progressMax > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(progressMax), 0.0f, 1.0f) : 0.0f;
    if (skinProgress) skinProgress->fillAmount = fill;
    if (skinProgressShadow) skinProgressShadow->fillAmount = fill;
}

void SkinsScreen::SetCurrentKind(const Kind* kind) {
    _currentKind = kind;
    if (kindName)
        kindName->SetText(kind ? Brimlark::Utf8FirstLetterToUpper(Brimlark::Localizator::s("kind_" + kind->Name()))
                               : std::string());
    // Reads _currentKind, so the field has to be set before this call.
    Rebuild();
    if (!_selectedSkin) return;
    // The unlock note speaks of a cell of the kind shown: browsing another kind, none of its cells is the skin's.
    ShowOffer(*_selectedSkin);
    // Must come after ShowOffer, which turns the display on for a skin that is not owned.
    if (_selectedSkin->Kind() != kind) SetActive(MissionDisplay, false);
}

// Builds at most two lines. A speed ratio counts by its distance from 1, so a slower kind is
// listed as well as a faster one: 1.5 ends in "x1.5", 0.5 in "x0.5". With neither ability the
// result is empty, which clears the description.
std::string SkinsScreen::AbilityLines(const Kind& kind) {
    const Data::Perk& perk = kind.Ability();
    std::string lines;
    if (std::abs(perk.speedRatio - 1) > kSpeedShownAbove)
        lines = Brimlark::Utf8FirstLetterToUpper(::Gameplay::ContentController::FormatMessage(
            "{0} x{1}", {Brimlark::Localizator::s("ability_speed"), OneDecimal(perk.speedRatio)}));
    if (perk.noclipMode) {
        if (!lines.empty()) lines += "\n";
        lines += Brimlark::Utf8FirstLetterToUpper(Brimlark::Localizator::s("ability_noclip"));
    }
    return lines;
}

// Fills the cells for the current kind and gives each used one its callback. It has to run again
// whenever the kind or the ownership of a skin changes, because the unlock messages are set only
// here. Without a catalogue or a kind the count is 0 and every cell is hidden.
void SkinsScreen::Rebuild() {
    const Data::Skins::Skins* catalogue = Data::Skins::Skins::Instance();
    const std::vector<const Skin*>* skins = catalogue && _currentKind ? catalogue->OfKind(_currentKind) : nullptr;
    const size_t count = skins ? skins->size() : 0;
    // A count above 0 means _currentKind is set, so its name can be read below. The flag limits
    // the warning to one for this screen.
    if (count > CharacterButtons.size() && !_missingCellsTold) {
        _missingCellsTold = true;
        Engine::Log::Warning("The skins screen has " + std::to_string(CharacterButtons.size()) +
                             " skin cells; the kind " + _currentKind->Name() + " has " + std::to_string(count) +
                             " skins, and the last ones are not shown.");
    }
    Data::User* user = User();
    for (size_t i = 0; i < CharacterButtons.size(); ++i) {
        SkinButton* button = CharacterButtons[i];
        // A cell without a skin of this kind is hidden, so that it cannot offer a skin of the kind seen before.
        button->gameObject().SetActive(i < count);
        if (i >= count) continue;
        const Skin* skin = (*skins)[i];
        // An owned skin gets no condition, and with it no message on its cell.
        const bool owned = user && user->IsOwned(skin);
        const ::Gameplay::ContentController::DeliveryCondition* condition =
            owned ? nullptr : ::Gameplay::ContentController::Instance()->GetCondition(skin);
        button->ShowSkin(skin);
        button->Init(
            skin == _selectedSkin,
            [ref = Engine::Ref<SkinsScreen>(this), skin] {
                if (SkinsScreen* screen = ref.Get()) screen->SetSelectedSkin(skin);
            },
            condition);
    }
    if (abilityDescription) abilityDescription->SetText(_currentKind ? AbilityLines(*_currentKind) : std::string());
}

void SkinsScreen::SwitchKind(bool prev) {
    const Data::Skins::Skins* catalogue = Data::Skins::Skins::Instance();
    if (!catalogue || catalogue->Kinds().empty()) return;
    const std::vector<const Kind*>& kinds = catalogue->Kinds();
    const auto found = std::find(kinds.begin(), kinds.end(), _currentKind);
    const int count = static_cast<int>(kinds.size());
    const int index = found == kinds.end() ? 0 : static_cast<int>(found - kinds.begin());
    // Wraps at both ends. With 3 kinds, stepping back from 0 gives -1 % 3 = -1, then (-1 + 3) % 3
    // = 2; stepping on from 2 gives 0. Adding count is needed because % keeps the sign in C++.
    const int next = ((index + (prev ? -1 : 1)) % count + count) % count;
    SetCurrentKind(kinds[static_cast<size_t>(next)]);
}

void SkinsScreen::ConfirmChanges() {
    Data::User* user = User();
    // Only an owned skin is worn: the button shows only for one, and nothing else may give a skin away.
    if (!user || !_selectedSkin || !user->IsOwned(_selectedSkin)) return;
    // Must precede OnBackPressed: Hide puts the user's skin back on the crowd, and would restore
    // the old one if this had not been set.
    user->SetSkin(_selectedSkin);
    Brimlark::SoundManager::PlayClick();
    OnBackPressed();
}

// Only asks for the video; the skin becomes owned in OnAdComplete.
void SkinsScreen::OnAd() {
    if (Services::RewardedAdUnit* rewarded = Rewarded()) rewarded->skin();
}

void SkinsScreen::OnAdComplete() {
    Data::User* user = User();
    if (!user || !_selectedSkin) return;
    // Owning comes first: SetSelectedSkin then offers the select button in place of the unlock,
    // and Rebuild drops the message from the cell.
    user->Own(_selectedSkin);
    SetSelectedSkin(_selectedSkin);
    Rebuild();
}

// Takes payment before giving the skin. Too small a balance opens the panel, and a failed payment
// ends here with nothing owned.
void SkinsScreen::CoinCleam() {
    Data::User* user = User();
    // An owned skin is never paid for again.
    if (!user || !_selectedSkin || user->IsOwned(_selectedSkin)) return;
    if (!Services::CoinBalance::CanAfford(kSkinPrice)) {
        SetActive(NotCoinPenal, true);
        return;
    }
    // Just one of the two spends, so the price is taken once: the coin display when there is one,
    // else the balance directly.
    const bool paid =
        coinDisplay ? coinDisplay->Spend(kSkinPrice) : Services::CoinBalance::Spend(kSkinPrice).has_value();
    if (!paid) return;
    if (Cointext) SetNumber(*Cointext, Services::CoinBalance::Stored());
    user->Own(_selectedSkin);
    SetSelectedSkin(_selectedSkin);
    Rebuild();
}

void SkinsScreen::WatchAdsCleamCoin() {
    if (Services::RewardedAdUnit* rewarded = Rewarded()) rewarded->skincoin();
}

// Pays nothing yet: it only allows one claim and swaps the watch button for the claim button.
// CleamedCoin adds the coins.
void SkinsScreen::WatchVideoCallback() {
    _bonusClaimable = true;
    SetActive(btnwatch, false);
    SetActive(Cleam, true);
}

void SkinsScreen::CleamedCoin() {
    // The bonus is paid once per rewarded video.
    if (!_bonusClaimable) return;
    // Cleared before the coins are added, so a further click on the claim button finds nothing to
    // pay.
    _bonusClaimable = false;
    if (coinDisplay)
        coinDisplay->Gain(kBonusCoins);
    else
        Services::CoinBalance::Gain(kBonusCoins);
    if (CoinTextTwo) SetNumber(*CoinTextTwo, Services::CoinBalance::Stored());
    SetActive(Cleam, false);
    SetActive(Cleamd, true);
}

void SkinsScreen::CloseNotCoinPenal() {
    SetActive(NotCoinPenal, false);
    SetActive(btnwatch, true);
    SetActive(Cleam, false);
    SetActive(Cleamd, false);
}

void SkinsScreen::NewRewardCleam() {
    Data::User* user = User();
    if (user && SelectedNewSkin) user->Own(SelectedNewSkin);
    SetSelectedSkin(_selectedSkin);
}

void SkinsScreen::SkinBackShowAds() {
    if (Services::AdManager::IsInstanced()) Services::AdManager::Instance()->InterShow();
    // Counts this exit even when there is no ad manager. With 4 stored, the slot goes to 5, and 5
    // is both saved and reported.
    const int exits = ++Brimlark::GameSlot<BackAdExitCount>().exits;
    Engine::PlayerPrefs::SetInt(kBackAdsKey, exits);
    Engine::PlayerPrefs::Save();
    Services::Analytics::DesignEvent("ShopBackAds", static_cast<float>(exits));
    if (Services::AdManager::IsInstanced())
        if (Services::BannerAdUnit* banner = Services::AdManager::Instance()->Banner) banner->ShowBanner();
}

void SkinsScreen::ShowCrossPromoAds() {
    if (CrossPromController::IsInstanced()) CrossPromController::Instance()->InvokeNewAd();
}

}  // namespace UI::Screens
