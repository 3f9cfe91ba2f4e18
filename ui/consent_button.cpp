/*
 * Ties a button to the consent question: Attach settles its visibility once, at the call, and each
 * click opens the policy checker's dialog, whose answer is only logged here.
 */
#include "ui/consent_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "services/consent_answer.h"
#include "services/policy_checker.h"
#include "ui/graphic.h"

namespace UI {

bool ConsentButton::Shown() { return Services::PolicyChecker::IsEuUser() || Services::StoredConsent().has_value(); }

void ConsentButton::Attach(Engine::UI::Button& button) {
    button.SetActive(Shown());
    AddClickListener(button, [] { ShowConsentDialog(); });
}

void ConsentButton::ShowConsentDialog() {
    Services::PolicyChecker::ShowDialog(
        true, [](bool allowed) { Engine::Log::Info(std::string("On policy close: ") + (allowed ? "True" : "False")); });
}

}  // namespace UI
