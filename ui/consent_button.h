#pragma once
// ConsentButton: the options' "PrivacyButton", which asks the consent question again. It shows for a player in the
// consent region, and for every player who has been asked (on the desktop every player is asked at the first start,
// so every one of them can change the answer).
namespace Engine::UI {
class Button;
}

namespace UI {

class ConsentButton {
public:
    /// Whether the button shows.
    static bool Shown();
    /// Shows or hides `button` and makes its tap ask the question again.
    static void Attach(Engine::UI::Button& button);
    /// Asks again (forceAsk), logging the answer "On policy close: True" or "False".
    static void ShowConsentDialog();
};

}  // namespace UI
