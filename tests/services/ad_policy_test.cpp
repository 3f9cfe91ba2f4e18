// The frequency policy: which moments get an interstitial and which a rewarded video that grants nothing, with the
// counters kept in the stored preferences so that the pattern carries on where the previous launch left it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "services/ad_manager.h"
#include "services/fake_mediation.h"
#include "services/rewarded_ad_unit.h"
#include "support/store_fixture.h"

namespace {

using Engine::PlayerPrefs;
using Services::AdManager;

class AdPolicyTest : public TestSupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Start();
    }
    /// A launch of the program: everything in memory gone, a fresh provider with everything ready.
    void Restart() {
        NewRun();
        Start();
    }
    void Start() {
        fake = &TestSupport::FakeMediation::InstallNew();
        fake->interstitialReady = fake->rewardedReady = true;
    }
    /// Runs one moment and answers what it showed: "inter", "video <type>" or "nothing".
    std::string Moment(const std::function<void(AdManager&)>& moment) {
        fake->calls.clear();
        AdManager* manager = AdManager::Instance();
        moment(*manager);
        Engine::Runtime::Advance(1, 1.0f / 60);
        const std::vector<std::string> shows = fake->Shows();
        if (shows.empty()) return "nothing";
        if (shows.size() > 1) return "several shows";
        if (shows[0] == "ShowInterstitial") return "inter";
        return "video " + manager->Rewarded->RewardType;
    }
    TestSupport::FakeMediation* fake = nullptr;
};

constexpr const char* kRestart = "restart";

struct PolicyCase {
    const char* name;
    std::function<void(AdManager&)> moment;
    const char* key;
    /// Each step is kRestart or what the next moment shows.
    std::vector<const char*> steps;
    int storedAtEnd;
};

TEST_F(AdPolicyTest, EachKindOfMomentFollowsItsPatternAcrossRestarts) {
    const auto win = [](AdManager& m) { m.GameWinShowAds(); };
    const auto lose = [](AdManager& m) { m.GameLoseShowAds(); };
    const auto half = [](AdManager& m) { m.GameImposterShowAds(); };
    const std::vector<PolicyCase> cases = {
        {"win", win, "gamewinadcount", {"inter", "video defult", "inter"}, 1},
        {"win with a restart between",
         win,
         "gamewinadcount",
         {"inter", kRestart, "video defult", kRestart, "inter"},
         1},
        {"loss", lose, "gameloseadcount", {"inter", "inter", "video defult", "inter"}, 1},
        {"loss with restarts", lose, "gameloseadcount", {"inter", kRestart, "inter", kRestart, "video defult"}, 0},
        {"half time",
         half,
         "gameimposteradcount",
         {"inter", "inter", "inter", "video defult", "inter", "inter", "inter", "video defult"},
         0},
        {"half time with a restart",
         half,
         "gameimposteradcount",
         {"inter", "inter", kRestart, "inter", "video defult", kRestart, "inter"},
         1},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        Restart();
        std::vector<std::string> seen;
        for (const char* step : c.steps)
            seen.emplace_back(std::string(step) == kRestart ? (Restart(), kRestart) : Moment(c.moment));
        EXPECT_EQ(seen, std::vector<std::string>(c.steps.begin(), c.steps.end()));
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.storedAtEnd);
    }
}

TEST_F(AdPolicyTest, TheKindsCountApartAndAMomentWithNothingReadyStillCounts) {
    fake->interstitialReady = fake->rewardedReady = false;
    EXPECT_EQ(Moment([](AdManager& m) { m.GameWinShowAds(); }), "nothing");
    EXPECT_EQ(Moment([](AdManager& m) { m.GameImposterShowAds(); }), "nothing");
    fake->interstitialReady = fake->rewardedReady = true;
    // The win count is at 1 and the half-time count at 1: the next win is the video, the next half time is not.
    EXPECT_EQ(Moment([](AdManager& m) { m.GameImposterShowAds(); }), "inter");
    EXPECT_EQ(Moment([](AdManager& m) { m.GameWinShowAds(); }), "video defult");
    EXPECT_EQ(PlayerPrefs::GetInt(AdManager::kImposterCountKey), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(AdManager::kWinCountKey), 0);
}

TEST_F(AdPolicyTest, AStoredCountAtOrPastItsThresholdGivesTheVideoAndStartsAgain) {
    for (const int stored : {1, 3, 7}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetInt(AdManager::kLoseCountKey, stored);
        PlayerPrefs::Save();
        Restart();
        EXPECT_EQ(Moment([](AdManager& m) { m.GameLoseShowAds(); }), stored == 1 ? "inter" : "video defult");
        EXPECT_EQ(PlayerPrefs::GetInt(AdManager::kLoseCountKey), stored == 1 ? 2 : 0);
    }
}

TEST_F(AdPolicyTest, ShowingAndRewardingOnlyAskForTheirOwnKindAndCountNothing) {
    EXPECT_EQ(Moment([](AdManager& m) { m.InterShow(); }), "inter");
    EXPECT_EQ(Moment([](AdManager& m) { m.Reward(); }), "video defult");
    for (const char* key : {AdManager::kWinCountKey, AdManager::kLoseCountKey, AdManager::kImposterCountKey})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

}  // namespace
