#pragma once
// CoinBalance: the coins, a soft currency kept as one int in the engine's stored preferences under "coin" (a missing
// key reads as 0). Every gain and spend reads the stored value, changes it and writes it back at once, so a change
// made by anyone else in between is kept; nothing holds the balance in memory. Each change is saved to disk before
// it returns: coins are the player's and must survive a crash.
//
//   Services::CoinBalance::Gain(500);                  // a rewarded video's bonus
//   if (Services::CoinBalance::Spend(1500)) Own(skin);  // false: too few coins, nothing changed
#include <optional>

namespace Services {

class CoinBalance {
public:
    /// The key of the engine's stored preferences that holds the balance.
    static constexpr const char* kKey = "coin";

    /// The stored balance (0 when nothing is stored).
    static int Stored();
    /// Adds `amount` (0 or more) to the stored balance, saturating at the largest int, stores and saves it. Returns
    /// the new balance.
    static int Gain(int amount);
    /// When the stored balance is at least `price` (0 or more): subtracts it, stores and saves the result, and
    /// returns it. Otherwise changes nothing and returns nullopt: a spend never takes the balance below 0.
    static std::optional<int> Spend(int price);
    /// Whether the stored balance covers `price`.
    static bool CanAfford(int price) { return Stored() >= price; }
};

}  // namespace Services
