/*
 * Keeps at most one consent request in a shared slot until a ScreenController exists; a newer
 * request replaces one still waiting.
 */
#include "ui/game_consent_dialog.h"

#include <utility>

#include "engine/platform/engine_context.h"
#include "ui/consent_popup.h"
#include "ui/screen_controller.h"

namespace UI {

std::optional<Services::ConsentRequest>& GameConsentDialog::Waiting() {
    static std::optional<Services::ConsentRequest> waiting;
    Engine::EngineContext::AddReset("waiting consent question", [] { waiting.reset(); });
    return waiting;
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
