#pragma once
// CoinGrant: how the interface gives the player coins (the main menu's bonus). The coin balance belongs to the
// coins' own code, which installs its grant; until it does, coins are added to the stored preference "coin" directly.
#include <functional>

namespace UI {

class CoinGrant {
public:
    /// The stored preference that holds the balance.
    static constexpr const char* kCoinKey = "coin";
    using Grant = std::function<void(int amount)>;

    /// Gives `amount` coins through the installed grant.
    static void Give(int amount);
    /// Installs the grant (empty: back to adding to the stored balance).
    static void SetGrant(Grant grant);
    /// The default grant: reads the stored balance, adds `amount`, stores and saves it.
    static void AddToStoredBalance(int amount);
};

}  // namespace UI
