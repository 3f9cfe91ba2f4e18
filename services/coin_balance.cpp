#include "services/coin_balance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/contract.h"
#include "engine/core/player_prefs.h"

namespace Services {
namespace {

/// Stores the balance and writes the preferences file; a failed write has been told in one line by the save.
int Store(int balance) {
    Engine::PlayerPrefs::SetInt(CoinBalance::kKey, balance);
    Engine::PlayerPrefs::Save();
    return balance;
}

}  // namespace

int CoinBalance::Stored() { return Engine::PlayerPrefs::GetInt(kKey, 0); }

int CoinBalance::Gain(int amount) {
    CROWD_EXPECT_OR_RETURN(amount >= 0, Stored(), "CoinBalance::Gain: the amount must be 0 or more");
    const int64_t sum = int64_t{Stored()} + amount;
    return Store(static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max())));
}

std::optional<int> CoinBalance::Spend(int price) {
    CROWD_EXPECT_OR_RETURN(price >= 0, std::nullopt, "CoinBalance::Spend: the price must be 0 or more");
    const int stored = Stored();
    if (stored < price) return std::nullopt;
    return Store(stored - price);
}

}  // namespace Services
