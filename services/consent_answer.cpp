/*
 * Keeps the answer as an int in PlayerPrefs. The fallback -1 lands in the default case, so a value
 * that cannot be read never passes for an answer.
 */
#include "services/consent_answer.h"

#include "engine/core/player_prefs.h"

namespace Services {

std::optional<bool> StoredConsent() {
    if (!Engine::PlayerPrefs::HasKey(kConsentKey)) return std::nullopt;
    switch (Engine::PlayerPrefs::GetInt(kConsentKey, -1)) {
        case 1: return true;
        case 0: return false;
        default: return std::nullopt;
    }
}

bool StoreConsent(bool allowed) {
    Engine::PlayerPrefs::SetInt(kConsentKey, allowed ? 1 : 0);
    return Engine::PlayerPrefs::Save();
}

}  // namespace Services
