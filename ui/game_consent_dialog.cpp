#include "ui/game_consent_dialog.h"

#include <utility>

#include "foundation/game_state.h"
#include "ui/consent_popup.h"
#include "ui/screen_controller.h"

namespace UI {

namespace {

/// The question asked before the interface was up, until the menu shows it; a slot of the run's game state.
struct WaitingConsentQuestion {
    std::optional<Services::ConsentRequest> request;
    bool IsFresh() const { return !request; }  // a request holds its answer's callback: nothing to compare
};

}  // namespace

std::optional<Services::ConsentRequest>& GameConsentDialog::Waiting() {
    return Brimlark::GameSlot<WaitingConsentQuestion>().request;
}

void GameConsentDialog::Show(Services::ConsentRequest request) {
    Waiting() = std::move(request);
    if (ScreenController::GetInstance()) ShowWaiting();
}

void GameConsentDialog::ShowWaiting() {
    std::optional<Services::ConsentRequest>& waiting = Waiting();
    if (!waiting || !ScreenController::GetInstance()) return;
    Services::ConsentRequest request = std::move(*waiting);
    // Moving the value out leaves the optional engaged, so without this reset the next call would
    // show the emptied request.
    waiting.reset();
    ScreenController::Show<Screens::ConsentPopup>({request});
}

}  // namespace UI
