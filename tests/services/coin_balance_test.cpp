// The coin balance: gains and spends read the stored value each time, a spend never goes below 0, a refused spend
// changes nothing, and every change is on disk at once.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/player_prefs.h"
#include "services/coin_balance.h"
#include "support/store_fixture.h"

namespace {

using Engine::PlayerPrefs;
using Services::CoinBalance;

// Runs each test on the store that StoreTest provides. The tests set the balance directly through
// PlayerPrefs to prepare a state, and call NewRun to see what a restart would find.
class CoinBalanceTest : public TestSupport::StoreTest {};

TEST_F(CoinBalanceTest, AFreshInstallHoldsNoCoins) { EXPECT_EQ(CoinBalance::Stored(), 0); }

TEST_F(CoinBalanceTest, ASpendTakesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int stored;
        int price;
        std::optional<int> left;  // nullopt: refused
    };
    // A price of 0 is still refused at -20, since a balance below 0 does not cover it, while 0 - 0
    // succeeds with 0 left. That success differs from nullopt, so callers must test for a value
    // and not for a nonzero one.
    const std::vector<Case> cases = {
        {1500, 1500, 0}, {1499, 1500, std::nullopt}, {4000, 1500, 2500},        {0, 1500, std::nullopt},
        {0, 0, 0},       {-20, 0, std::nullopt},     {-20, 1500, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " - " + std::to_string(c.price));
        PlayerPrefs::SetInt(CoinBalance::kKey, c.stored);
        EXPECT_EQ(CoinBalance::Spend(c.price), c.left);
        EXPECT_EQ(CoinBalance::Stored(), c.left.value_or(c.stored)) << "a refused spend leaves the balance";
    }
}

TEST_F(CoinBalanceTest, AGainSaturatesInsteadOfWrappingAround) {
    struct Case {
        int stored;
        int amount;
        int after;
    };
    const int max = std::numeric_limits<int>::max();
    // max - 100 + 500 does not fit in an int and would be undefined behaviour if added plainly;
    // the expected result stops at max. A negative balance is added to as it stands: -100 + 500
    // gives 400.
    const std::vector<Case> cases = {
        {0, 500, 500}, {1000, 500, 1500}, {max - 100, 500, max}, {max, 1, max}, {-100, 500, 400}, {7, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.amount));
        PlayerPrefs::SetInt(CoinBalance::kKey, c.stored);
        EXPECT_EQ(CoinBalance::Gain(c.amount), c.after);
        EXPECT_EQ(CoinBalance::Stored(), c.after);
    }
}

TEST_F(CoinBalanceTest, AChangeMadeBySomeoneElseBetweenTwoGainsIsKept) {
    CoinBalance::Gain(500);
    // Writes past CoinBalance. A Gain working from a remembered 500 would give 1000 here instead
    // of 2500.
    PlayerPrefs::SetInt(CoinBalance::kKey, 2000);  // another screen wrote the balance in the meantime
    EXPECT_EQ(CoinBalance::Gain(500), 2500);
    PlayerPrefs::SetInt(CoinBalance::kKey, 1600);
    EXPECT_EQ(CoinBalance::Spend(1500), 100);
    EXPECT_EQ(CoinBalance::Gain(500), 600);
}

TEST_F(CoinBalanceTest, EveryChangeSurvivesARestart) {
    CoinBalance::Gain(500);
    // The test makes no Save call before the new run, so Gain itself must have put the 500 on
    // disk.
    NewRun();
    EXPECT_EQ(CoinBalance::Stored(), 500);
    CoinBalance::Gain(1000);
    NewRun();
    ASSERT_EQ(CoinBalance::Spend(1500), 0);
    NewRun();
    EXPECT_EQ(CoinBalance::Stored(), 0);
    // Tests whether the optional holds a value: with 0 coins a price of 1 is refused. The
    // successful spend before it holds 0, which would pass a check for a value.
    EXPECT_FALSE(CoinBalance::Spend(1));
    NewRun();
    EXPECT_EQ(CoinBalance::Stored(), 0);
}

}  // namespace
