/*
 * Passes coins to the installed function or, while none is set, adds them to the saved preference.
 */
#include "ui/coin_grant.h"

#include "engine/core/player_prefs.h"

namespace UI {

namespace {
CoinGrant::Grant& Installed() {
    // Created on first use, so a grant can be installed even during static initialisation.
    static CoinGrant::Grant grant;
    return grant;
}
}  // namespace

void CoinGrant::Give(int amount) {
    if (const Grant& grant = Installed())
        grant(amount);
    else
        AddToStoredBalance(amount);
}

void CoinGrant::SetGrant(Grant grant) { Installed() = std::move(grant); }

void CoinGrant::AddToStoredBalance(int amount) {
    // A missing preference counts as 0.
    Engine::PlayerPrefs::SetInt(kCoinKey, Engine::PlayerPrefs::GetInt(kCoinKey, 0) + amount);
    Engine::PlayerPrefs::Save();
}

}  // namespace UI
