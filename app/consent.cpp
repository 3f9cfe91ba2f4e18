/*
 * Carries out one consent verb and returns its exit code: results go to `out`, failures to `err`,
 * and only accept and refuse store an answer.
 */
#include "app/consent.h"

#include <optional>
#include <ostream>

#include "engine/core/player_prefs.h"
#include "services/consent_answer.h"
#include "services/policy_checker.h"

namespace App {

int RunConsent(const std::string& verb, std::ostream& out, std::ostream& err) {
    if (verb == "accept" || verb == "refuse") {
        const bool allowed = verb == "accept";
        // The answer is stored before anything is announced, so a failed save never prints that
        // consent was given or refused.
        if (!Services::StoreConsent(allowed)) {
            err << "crowd: the consent answer was not saved in " << Engine::PlayerPrefs::FilePath() << "\n";
            return 1;
        }
        out << (allowed ? "consent given: personalised advertising and analytics are allowed\n"
                        : "consent refused: no personalised advertising and no analytics\n");
        return 0;
    }
    if (verb == "show") {
        const std::optional<bool> stored = Services::StoredConsent();
        // Presence is tested before the value, because an empty optional must not be dereferenced
        // and a stored false is a real answer, not a missing one.
        out << "consent: "
            << (!stored   ? "not answered yet (private until the player answers)"
                : *stored ? "given (1)"
                          : "refused (0)")
            << "\n";
        out << "consent region: " << (Services::PolicyChecker::IsEuUser() ? "yes" : "no") << "\n";
        const std::string policy = Services::PolicyChecker::GetPolicyUrl();
        out << "policy: " << (policy.empty() ? "(the consent settings cannot be read)" : policy) << "\n";
        return 0;
    }
    err << "crowd: consent: \"" << verb << "\" is not a verb of consent; use accept, refuse or show\n";
    return 2;
}

}  // namespace App
