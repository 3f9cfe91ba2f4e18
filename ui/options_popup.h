#pragma once
// OptionsPopup: the options over the main menu: sound (which flips the music with it), vibration, the language
// (the next one the translations have, every text of the interface following at once) and the camera that turns with
// the crowd. Every choice is stored at once and holds in the next run.
//
// Elements of its layout, found by name (each optional): "soundLabel", "musicLabel", "vibrationLabel",
// "cameraLabel" (texts that say the setting and whether it is on); "SoundON", "SoundOFF", "musicON", "musicOFF",
// "vibrationON", "vibrationOFF", "cameraON", "cameraOFF" (one of each pair shown); the buttons "SoundButton",
// "MusicButton", "VibrationButton", "LanguageButton", "CameraButton", "PrivacyButton" (the consent question again,
// ui/consent_button.h) and "CloseButton". Closing it brings back the house ads' panel that the menu closed for it.
#include "foundation/event.h"
#include "ui/abstract_screen.h"

namespace Engine::UI {
class Element;
class Text;
}  // namespace Engine::UI

namespace UI::Screens {

class OptionsPopup : public AbstractPopup {
public:
    /// A level above this counts as on.
    static constexpr float kOnLevel = 0.000001f;

    Engine::UI::Text* soundLabel = nullptr;
    Engine::UI::Text* vibrationLabel = nullptr;
    Engine::UI::Text* musicLabel = nullptr;
    Engine::UI::Text* cameraLabel = nullptr;
    Engine::UI::Element* SoundON = nullptr;
    Engine::UI::Element* SoundOFF = nullptr;
    Engine::UI::Element* musicON = nullptr;
    Engine::UI::Element* musicOFF = nullptr;
    Engine::UI::Element* vibrationON = nullptr;
    Engine::UI::Element* vibrationOFF = nullptr;
    Engine::UI::Element* cameraON = nullptr;
    Engine::UI::Element* cameraOFF = nullptr;

    void Init() override;
    /// Refreshes the texts and marks, then brings the popup in.
    void Show(const ScreenArgs& args) override;

    /// Shows the current settings in the labels and marks.
    void OnChange();
    /// Sound off when above 0.5, else full; then the music flips too.
    void SwitchSound();
    /// Music off when above 0, else full.
    void SwitchMusic();
    void SwitchVibration();
    /// The next language of the translations after the current one, wrapping around.
    void SwitchLanguage();
    /// The camera that turns with the crowd, on or off.
    void SwitchCameraTurning();
    /// Brings the house ads' panel back (ShowCrossPromoads): the menu closed it when it opened the options.
    void ShowCrossPromoAds();
    /// Closing the options (the close button or back) brings the house ads' panel back.
    void OnBackPressed() override;

    void Awake() override;

private:
    void FindElements(Engine::UI::Element& view);
    Brimlark::ScopedConnection _languageChanged;
    Engine::UI::Element* _privacy = nullptr;
};

}  // namespace UI::Screens
