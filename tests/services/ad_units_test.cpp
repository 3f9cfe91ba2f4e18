// The three placements over a fake provider: a show happens only when an advertisement is ready, the banner's
// routine, the rewarded placement's instance rule, and the manager that survives scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "services/ad_fixture.h"
#include "services/ad_manager.h"
#include "services/banner_ad_unit.h"
#include "services/interstitial_ad_unit.h"
#include "services/rewarded_ad_unit.h"

namespace {

using Engine::GameObject;
using Engine::Runtime;
using Services::AdEvent;
using Services::AdManager;
using Services::RewardedAdUnit;
using TestSupport::kFrame;

// Drives the ad manager and its three placements against a fake provider whose readiness the tests
// switch. Requests go from the manager or a placement to the provider, which records the calls;
// events go back through the listeners that the placements registered and are handled in a later
// frame. That is why the tests run frames between raising an event and checking its effect.
// Instance rules, scene loads and destruction are checked on the same objects, with the provider
// installed before the placements are made.
class AdUnitsTest : public TestSupport::AdTest {};

struct RequestCase {
    const char* name;
    std::function<void(AdManager&)> request;
    // The single call expected when the advertisement is ready; when it is not, no show is
    // expected at all.
    const char* showWhenReady;
};

TEST_F(AdUnitsTest, ARequestShowsOnlyWhenItsAdvertisementIsReady) {
    // The three Game moments expect an interstitial because the profile is empty: the first moment
    // of each kind shows one, and the rewarded video comes only at a later count.
    const std::vector<RequestCase> cases = {
        {"InterShow", [](AdManager& m) { m.InterShow(); }, "ShowInterstitial"},
        {"GameImposterShowAds", [](AdManager& m) { m.GameImposterShowAds(); }, "ShowInterstitial"},
        {"GameWinShowAds", [](AdManager& m) { m.GameWinShowAds(); }, "ShowInterstitial"},
        {"GameLoseShowAds", [](AdManager& m) { m.GameLoseShowAds(); }, "ShowInterstitial"},
        {"Reward", [](AdManager& m) { m.Reward(); }, "ShowRewarded"},
        {"run", [](AdManager& m) { m.Rewarded->run(); }, "ShowRewarded"},
        {"skin", [](AdManager& m) { m.Rewarded->skin(); }, "ShowRewarded"},
    };
    for (const RequestCase& c : cases) {
        for (const bool ready : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (ready ? " ready" : " not ready"));
            // The reset puts the default provider back, so the fake has to be installed after it
            // and before the manager is made.
            ResetEngine();
            Engine::PlayerPrefs::DeleteAll();  // each case from an empty profile: the moments' counters are stored
            fake = &TestSupport::FakeMediation::InstallNew();
            fake->interstitialReady = fake->rewardedReady = ready;
            // Takes every reward type used here, "defult" included, so a reward granted by a mere
            // request would be recorded whichever type it had.
            auto* receiver = AddReceiver("every benefit", {"giftcoin", "run", "2xspeed", "cleamskin", "dailycoin",
                                                           "skin", "skincoin", "defult"});
            AdManager* manager = AdManager::Instance();
            ASSERT_NE(manager, nullptr);
            c.request(*manager);
            Runtime::Advance(1, kFrame);
            if (ready) {
                EXPECT_EQ(fake->Shows(), std::vector<std::string>{c.showWhenReady});
            } else {
                EXPECT_TRUE(fake->Shows().empty());
                // A listener left behind by a refused request could still grant a reward if the
                // provider raised an event later.
                EXPECT_FALSE(fake->rewarded) << "no listener is registered for a video that was not shown";
                EXPECT_FALSE(fake->interstitial);
            }
            EXPECT_TRUE(receiver->received.empty()) << "a request alone grants nothing";
        }
    }
}

TEST_F(AdUnitsTest, TheDefaultProviderIsNeverReadyAndAnEmptyInstallGoesBackToIt) {
    // All set to true, so the false answers below can only come from a different provider.
    fake->bannerReady = fake->interstitialReady = fake->rewardedReady = true;
    EXPECT_EQ(&Services::AdMediation::Current(), fake);
    Services::AdMediation::Install(nullptr);
    Services::AdMediation& current = Services::AdMediation::Current();
    // From here on fake serves only as an address to compare with; the provider it pointed to has
    // been replaced.
    EXPECT_NE(&current, fake);
    EXPECT_FALSE(current.IsBannerReady());
    EXPECT_FALSE(current.IsInterstitialReady());
    EXPECT_FALSE(current.IsRewardedReady());
    AdManager* manager = AdManager::Instance();
    manager->Rewarded->run();
    manager->InterShow();
    Runtime::Advance(3, kFrame);  // nothing to observe but that no call reaches a provider that is gone
    EXPECT_FALSE(manager->Rewarded->isLoaded);
}

TEST_F(AdUnitsTest, TheEngineResetPutsTheNeverReadyProviderBack) {
    // Set so that the false answer after the reset proves the provider was exchanged.
    fake->rewardedReady = true;
    ResetEngine();
    EXPECT_FALSE(Services::AdMediation::Current().IsRewardedReady());
}

// Times are in seconds from the first frame of the test's loop, which begins one frame after the
// start was reported.
struct BannerCase {
    const char* name;
    bool initialized;         // what the service's start reports
    bool shownFlag;           // isBannerShown before the start is reported
    float readyFromSecond;    // seconds after the start from which a banner is ready (negative: never)
    float expectShownAround;  // the look at which it is shown (negative: never)
};

TEST_F(AdUnitsTest, TheBannerIsShownAtTheBottomCentreAtTheFirstTwoSecondLookThatFindsOneReady) {
    // The banner looks every two seconds. With one ready from second 5, the looks at 2 and 4 find
    // nothing and the look at 6 shows it; with one ready from 0, the look at 2 does.
    const std::vector<BannerCase> cases = {
        {"ready at once", true, false, 0, 2},         {"ready after five seconds", true, false, 5, 6},
        {"never ready", true, false, -1, -1},         {"the service failed to start", false, false, 0, -1},
        {"the shown flag is set", true, true, 0, -1},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        fake = &TestSupport::FakeMediation::InstallNew();
        auto* banner = GameObject::Create("ads")->AddComponent<Services::BannerAdUnit>();
        ASSERT_TRUE(fake->initialization) << "the start's listener is registered when the banner is made";
        EXPECT_EQ(fake->calls.back(), "Initialize") << "the listeners go in before the start";
        // Set between making the banner and reporting the start, so the flag is already in place
        // when the report is handled.
        banner->isBannerShown = c.shownFlag;
        fake->initialization(c.initialized, {c.initialized ? "" : "no network"});
        // The report is handled in this frame, not in the call above.
        Runtime::Frame(kFrame);
        EXPECT_TRUE(Logged(std::string("InitializeDelegate, success:") + (c.initialized ? "True" : "False")));

        float shownAt = -1;
        // Twelve seconds go well past the latest expected show at 6, and the loop does not stop at
        // a show, so a second one would be caught as well.
        for (int frame = 0; frame < 12 * 60; ++frame) {
            const float now = frame * kFrame;
            // The check for a negative value is needed: with -1, now >= -1 would hold from the
            // first frame. Readiness is set before the frame so that a look in that frame already
            // sees it.
            fake->bannerReady = c.readyFromSecond >= 0 && now >= c.readyFromSecond;
            Runtime::Frame(kFrame);
            if (shownAt < 0 && !fake->Shows().empty()) shownAt = now;
        }
        if (c.expectShownAround < 0) {
            EXPECT_TRUE(fake->Shows().empty());
        } else {
            EXPECT_EQ(fake->Shows(), std::vector<std::string>{"ShowBanner(34,10,10)"}) << "shown once, then no more";
            // The tolerance of 0.1 s is about six frames, room for the frame in which the report
            // was handled and for rounding in the wait.
            EXPECT_NEAR(shownAt, c.expectShownAround, 0.1f);
        }
    }
}

TEST_F(AdUnitsTest, HidingTheBannerDismissesItAndStopsAPendingShow) {
    fake->bannerReady = true;
    auto* banner = GameObject::Create("ads")->AddComponent<Services::BannerAdUnit>();
    fake->initialization(true, {});
    Runtime::Advance(1, kFrame);
    // One second in, the first look has not come yet, so this cancels a show that is still
    // pending. The dismissal reaches the provider even though no banner was up.
    banner->HideBanner();
    Runtime::Advance(5, kFrame);
    EXPECT_TRUE(fake->Shows().empty());
    EXPECT_EQ(fake->calls.back(), "DismissBanner");

    banner->ShowBanner();
    banner->ShowBanner();  // one routine at a time
    Runtime::Advance(5, kFrame);
    // The list was empty after the hide, so this one entry comes from the two calls above, and the
    // second of them added no show.
    EXPECT_EQ(fake->Shows(), std::vector<std::string>{"ShowBanner(34,10,10)"});
}

TEST_F(AdUnitsTest, TheBannerAndInterstitialEventsAreLoggedWithTheTag) {
    fake->interstitialReady = true;
    AdManager* manager = AdManager::Instance();
    // Registers the interstitial listener used below; the banner's was registered when the manager
    // made its units.
    manager->InterShow();
    fake->interstitial(AdEvent::Opened, {});
    fake->interstitial(AdEvent::Error, {"timeout"});
    fake->banner(AdEvent::Closed, {});
    EXPECT_FALSE(Logged("Interstital ad has been shown.")) << "events wait for the main thread's frame";
    Runtime::Frame(kFrame);
    // The first line of each event holds its name, a line break and the error text, which is empty
    // unless an error was given. An error's second line is a warning, the others are info.
    for (const char* line :
         {"info: [AdService] InterstitialAdDelegate:Opened\n",
          "info: [AdService] Interstital ad "
          "has been shown.",
          "info: [AdService] InterstitialAdDelegate:Error\ntimeout",
          "warning: [AdService] Interstital ad error, timeout", "info: [AdService] BannerdDelegate:Closed\n",
          "info: [AdService] Banner ad has been closed."})
        EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(AdUnitsTest, TheFirstRewardedUnitIsTheInstanceUntilItIsDestroyed) {
    EXPECT_EQ(RewardedAdUnit::Instance(), nullptr);
    auto* first = GameObject::Create("first")->AddComponent<RewardedAdUnit>();
    auto* second = GameObject::Create("second")->AddComponent<RewardedAdUnit>();
    EXPECT_EQ(RewardedAdUnit::Instance(), first);
    // Destruction is completed by a later frame, but the instance has to change at once, so it is
    // checked both before and after the frame.
    GameObject::Destroy(&first->gameObject());
    EXPECT_EQ(RewardedAdUnit::Instance(), second) << "a unit being destroyed no longer answers";
    Runtime::Frame(kFrame);
    EXPECT_EQ(RewardedAdUnit::Instance(), second);
    auto* third = GameObject::Create("third")->AddComponent<RewardedAdUnit>();
    // A new unit does not displace the one that answers now; it gets its turn only when that one
    // is destroyed.
    EXPECT_EQ(RewardedAdUnit::Instance(), second);
    GameObject::Destroy(&second->gameObject());
    Runtime::Frame(kFrame);
    EXPECT_EQ(RewardedAdUnit::Instance(), third);
    GameObject::Destroy(&third->gameObject());
    Runtime::Frame(kFrame);
    EXPECT_EQ(RewardedAdUnit::Instance(), nullptr);
}

TEST_F(AdUnitsTest, TheManagerSurvivesSceneLoadsWithItsUnitsAndACopyRemovesItself) {
    // The scene builds a manager of its own, which meets the surviving one when it is loaded.
    Engine::SceneManager::Register("Next", [] { GameObject::Create("copy")->AddComponent<AdManager>(); });
    AdManager* manager = AdManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->Rewarded, nullptr);
    ASSERT_NE(manager->Banner, nullptr);
    ASSERT_NE(manager->Inter, nullptr);
    // The units sit on the manager's own object, so whatever keeps that object through a load
    // keeps them too.
    EXPECT_EQ(&manager->Rewarded->gameObject(), &manager->gameObject());
    EXPECT_EQ(RewardedAdUnit::Instance(), manager->Rewarded);

    Engine::SceneManager::LoadSceneNow("Next");
    Runtime::Frame(kFrame);
    EXPECT_EQ(AdManager::Instance(), manager);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<AdManager>(true).size(), 1u);
    // The copy's units must be gone along with the copy, or a second rewarded unit would be found
    // here.
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<RewardedAdUnit>(true).size(), 1u);
    EXPECT_EQ(RewardedAdUnit::Instance(), manager->Rewarded);
    fake->interstitialReady = true;
    // Half time is a first moment in this profile, so it asks for an interstitial, and the
    // provider installed before the load still receives it.
    manager->GameImposterShowAds();
    EXPECT_EQ(fake->Shows(), std::vector<std::string>{"ShowInterstitial"});
}

TEST_F(AdUnitsTest, ACallAfterItsUnitIsGoneIsDropped) {
    fake->rewardedReady = true;
    AdManager* manager = AdManager::Instance();
    manager->Rewarded->run();
    // Makes sure there is a listener to call below, since the fake keeps it after the unit is
    // destroyed.
    ASSERT_TRUE(fake->rewarded);
    GameObject::Destroy(&manager->gameObject());
    Runtime::Frame(kFrame);
    fake->rewarded(AdEvent::RewardEarned, {});
    // Events are handled in a frame, so without this one the missing log line would prove nothing.
    Runtime::Frame(kFrame);
    EXPECT_FALSE(Logged("RewardVideoDelegate:"));
}

}  // namespace
