/*
 * Reads and changes the player's sound, music, vibration, language and camera settings. The values
 * live outside the popup, in SoundManager, Localizator and PlayerPrefs: a switch writes there, and
 * OnChange then reads the values back into the labels and marks, so the popup keeps no copy that
 * could go stale. Init finds the elements and wires the buttons, and Show refreshes everything
 * before the popup comes in. A language change takes a longer way round, through Localizator's
 * event.
 */
#include "ui/options_popup.h"

#include <algorithm>

#include "engine/core/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "foundation/localize_text.h"
#include "foundation/sound_manager.h"
#include "match/gameplay_camera.h"
#include "ui/consent_button.h"
#include "ui/cross_prom_controller.h"
#include "ui/graphic.h"
#include "ui/screen_controller.h"

namespace UI::Screens {

namespace {

// Capitalises after joining, so the whole line gets one capital: "sound" and "on" become "Sound
// on".
std::string OnOffLine(const char* key, bool on) {
    return Brimlark::LocalizeText::FirstLetterToUpper(Brimlark::Localizator::s(key) + " " +
                                                      Brimlark::Localizator::s(on ? "on" : "off"));
}

void ShowPair(Engine::UI::Element* onMark, Engine::UI::Element* offMark, bool on) {
    SetActive(onMark, on);
    SetActive(offMark, !on);
}

}  // namespace

void OptionsPopup::Awake() {
    // The lambda holds a bare this, so the connection is kept as a member and goes away with the
    // popup. The event may come before Init has found the labels, which is why OnChange tests them
    // for null.
    _languageChanged = Brimlark::Localizator::OnLanguageChanged().AddListener([this] { OnChange(); });
}

void OptionsPopup::FindElements(Engine::UI::Element& view) {
    // A pointer that is already set is kept; only empty ones are looked up by name.
    if (!soundLabel) soundLabel = FindElement<Engine::UI::Text>(view, "soundLabel");
    if (!vibrationLabel) vibrationLabel = FindElement<Engine::UI::Text>(view, "vibrationLabel");
    if (!cameraLabel) cameraLabel = FindElement<Engine::UI::Text>(view, "cameraLabel");
    if (!musicLabel) musicLabel = FindElement<Engine::UI::Text>(view, "musicLabel");
    if (!SoundON) SoundON = view.Find("SoundON");
    if (!SoundOFF) SoundOFF = view.Find("SoundOFF");
    if (!musicON) musicON = view.Find("musicON");
    if (!musicOFF) musicOFF = view.Find("musicOFF");
    if (!vibrationON) vibrationON = view.Find("vibrationON");
    if (!vibrationOFF) vibrationOFF = view.Find("vibrationOFF");
    if (!cameraON) cameraON = view.Find("cameraON");
    if (!cameraOFF) cameraOFF = view.Find("cameraOFF");
}

void OptionsPopup::Init() {
    AbstractPopup::Init();
    Engine::UI::Element* view = View();
    if (!view) return;
    FindElements(*view);
    const Engine::Ref<OptionsPopup> self(this);
    const auto wire = [&](const char* name, void (OptionsPopup::*handler)()) {
        if (auto* button = FindElement<Engine::UI::Button>(*view, name))
            AddClickListener(*button, [self, handler] {
                // The reference is resolved at the click, so a click that outlives the popup does
                // nothing.
                if (OptionsPopup* popup = self.Get()) {
                    (popup->*handler)();
                    // Played after the handler, so a press on the sound button is heard, or not,
                    // at the level just set.
                    Brimlark::SoundManager::PlayClick();
                }
            });
    };
    wire("SoundButton", &OptionsPopup::SwitchSound);
    wire("MusicButton", &OptionsPopup::SwitchMusic);
    wire("VibrationButton", &OptionsPopup::SwitchVibration);
    wire("LanguageButton", &OptionsPopup::SwitchLanguage);
    wire("CameraButton", &OptionsPopup::SwitchCameraTurning);
    if (auto* privacy = FindElement<Engine::UI::Button>(*view, "PrivacyButton")) {
        // Kept because Show decides anew at each opening whether the button is visible.
        _privacy = privacy;
        ConsentButton::Attach(*privacy);
    }
    if (auto* close = FindElement<Engine::UI::Button>(*view, "CloseButton"))
        AddClickListener(*close, [self] {
            if (OptionsPopup* popup = self.Get()) popup->OnBackPressed();
        });
}

void OptionsPopup::Show(const ScreenArgs& args) {
    OnChange();
    SetActive(_privacy, ConsentButton::Shown());
    AbstractPopup::Show(args);
}

void OptionsPopup::OnChange() {
    const bool sound = Brimlark::SoundManager::GetSoundLevel() > kOnLevel;
    const bool music = Brimlark::SoundManager::GetMusicLevel() > kOnLevel;
    const bool vibration = Brimlark::SoundManager::GetVibration();
    const bool turning = ::Gameplay::GameplayCamera::TurningChosen();
    if (soundLabel) soundLabel->SetText(OnOffLine("sound", sound));
    if (vibrationLabel) vibrationLabel->SetText(OnOffLine("vibration", vibration));
    if (cameraLabel) cameraLabel->SetText(OnOffLine("camera_turning", turning));
    if (musicLabel) musicLabel->SetText(OnOffLine("music", music));
    ShowPair(SoundON, SoundOFF, sound);
    ShowPair(musicON, musicOFF, music);
    ShowPair(vibrationON, vibrationOFF, vibration);
    ShowPair(cameraON, cameraOFF, turning);
}

void OptionsPopup::SwitchSound() {
    Brimlark::SoundManager::SetSoundLevel(Brimlark::SoundManager::GetSoundLevel() > 0.5f ? 0.0f : 1.0f);
    OnChange();
    // The music flips from its own level and does not copy the sound's: from sound 1 and music 0,
    // one press gives sound 0 and music 1.
    SwitchMusic();
}

void OptionsPopup::SwitchMusic() {
    Brimlark::SoundManager::SetMusicLevel(Brimlark::SoundManager::GetMusicLevel() > 0 ? 0.0f : 1.0f);
    OnChange();
}

void OptionsPopup::SwitchVibration() {
    Brimlark::SoundManager::SetVibration(!Brimlark::SoundManager::GetVibration());
    OnChange();
}

void OptionsPopup::SwitchLanguage() {
    const std::vector<Brimlark::LanguageCode>& languages = Brimlark::Localizator::Languages();
    if (languages.empty()) return;
    const auto it = std::find(languages.begin(), languages.end(), Brimlark::Localizator::GetLanguage());
    // A current language that is not in the list starts over at the first. Otherwise the remainder
    // wraps the index: with three languages, index 2 gives 3 % 3 = 0.
    const size_t next = it == languages.end() ? 0 : static_cast<size_t>(it - languages.begin() + 1) % languages.size();
    // There is no OnChange here: the listener added in Awake redraws the labels.
    Brimlark::Localizator::SetLanguage(languages[next]);
}

void OptionsPopup::SwitchCameraTurning() {
    Engine::PlayerPrefs::SetInt(::Gameplay::GameplayCamera::TurningKey,
                                ::Gameplay::GameplayCamera::TurningChosen() ? 0 : 1);
    // Saved at once, so the choice does not depend on a later save.
    Engine::PlayerPrefs::Save();
    OnChange();
}

void OptionsPopup::ShowCrossPromoAds() {
    // The instance is asked for only when one exists, so closing the options without house ads
    // does nothing here.
    if (CrossPromController::IsInstanced()) CrossPromController::Instance()->InvokeNewAd();
}

void OptionsPopup::OnBackPressed() {
    // The close button also comes through this method, so both ways of closing bring the panel
    // back.
    ShowCrossPromoAds();
    AbstractPopup::OnBackPressed();
}

}  // namespace UI::Screens
