#pragma once
// GameConsentDialog: the consent service's dialog (services/consent_dialog.h) as a popup of the game's interface
// (ConsentPopup). A question asked before the interface is up waits, and is shown over the main menu when the menu
// first opens.
#include <optional>

#include "services/consent_dialog.h"

namespace UI {

class GameConsentDialog : public Services::ConsentDialog {
public:
    void Show(Services::ConsentRequest request) override;

    /// Shows the waiting question, if any, now that the interface is up (the HUD calls it after opening the menu).
    static void ShowWaiting();

private:
    static std::optional<Services::ConsentRequest>& Waiting();
};

}  // namespace UI
