// The ad events the placements send: a show of each kind and a rewarded video's reward, each logged and handed to
// the analytics hook with its action, kind, name and placement; closes and errors send nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "services/ad_analytics.h"
#include "services/ad_fixture.h"
#include "services/banner_ad_unit.h"
#include "services/interstitial_ad_unit.h"
#include "services/my_script.h"
#include "services/rewarded_ad_unit.h"

namespace {

using Services::AdAnalytics;
using Services::AdAnalyticsEvent;
using Services::AdEvent;

/// An analytics service that records what it is given.
class RecordingService : public Services::AdAnalyticsService {
public:
    // Both pointers are borrowed from the fixture, so the list and the counter can still be read
    // after the service has been disconnected.
    RecordingService(std::vector<std::string>* sent, int* starts) : _sent(sent), _starts(starts) {}
    void Initialize() override { ++*_starts; }
    void Send(const AdAnalyticsEvent& event) override {
        _sent->push_back(std::string(AdAnalytics::ActionName(event.action)) + "|" + AdAnalytics::TypeName(event.type) +
                         "|" + event.sdkName + "|" + event.placement);
    }

private:
    std::vector<std::string>* _sent;
    int* _starts;
};

// Connects a recording service straight to the ad events' hook and puts the three placements on
// one object. The tests raise events on the fake provider, run a frame so that the placements
// handle them, and compare what the service was sent. The fake is installed by the base SetUp
// before any placement is made, because a placement registers its listeners with the provider
// current at that time.
class AdAnalyticsTest : public TestSupport::AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        AdAnalytics::Connect(std::make_unique<RecordingService>(&sent, &starts));
        fake->interstitialReady = fake->rewardedReady = true;
        Engine::GameObject* ads = Engine::GameObject::Create("ads");
        rewarded = ads->AddComponent<Services::RewardedAdUnit>();
        inter = ads->AddComponent<Services::InterstitialAdUnit>();
        // No pointer is kept: the banner registers its listener when it is made, so the tests can
        // raise banner events without asking for a show.
        ads->AddComponent<Services::BannerAdUnit>();
    }
    std::vector<std::string> sent;
    // Counts Initialize calls over a whole test, not per scene.
    int starts = 0;
    Services::RewardedAdUnit* rewarded = nullptr;
    Services::InterstitialAdUnit* inter = nullptr;
};

struct AnalyticsCase {
    const char* name;
    std::function<void(TestSupport::FakeMediation&)> provider;
    std::vector<std::string> sent;
};

TEST_F(AdAnalyticsTest, ShowsAndRewardsAreSentAndNothingElseIs) {
    const std::vector<AnalyticsCase> cases = {
        {"rewarded opened",
         [](auto& f) { f.rewarded(AdEvent::Opened, {}); },
         {"shown|rewarded video|Rewarded_Show|Rewarded_Video"}},
        {"rewarded reward",
         [](auto& f) { f.rewarded(AdEvent::RewardEarned, {}); },
         {"reward received|rewarded video|skin|Rewarded_Video"}},
        {"interstitial opened",
         [](auto& f) { f.interstitial(AdEvent::Opened, {}); },
         {"shown|interstitial|Interstitial_Show|Interstitial_Video"}},
        {"banner opened", [](auto& f) { f.banner(AdEvent::Opened, {}); }, {"shown|banner|Banner_Show|Banner_Ads"}},
        {"closes and errors",
         [](auto& f) {
             // Four events are raised before a single frame, and the list must still be empty
             // after it.
             f.rewarded(AdEvent::Closed, {});
             f.rewarded(AdEvent::Error, {"x"});
             f.interstitial(AdEvent::Closed, {});
             f.banner(AdEvent::Error, {"y"});
         },
         {}},
    };
    // These two requests serve all the cases below: they register the rewarded and interstitial
    // listeners, and skin() sets the reward type that the reward case expects.
    rewarded->skin();
    inter->ShowInter();
    for (const AnalyticsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one service and one list, so what the case before sent has to go first.
        sent.clear();
        c.provider(*fake);
        Engine::Runtime::Frame(TestSupport::kFrame);
        EXPECT_EQ(sent, c.sent);
    }
    EXPECT_TRUE(Logged("[AdService] Ad event: reward received, rewarded video, skin, Rewarded_Video"));
}

TEST_F(AdAnalyticsTest, TheEngineResetDisconnectsTheService) {
    ResetEngine();
    // The units test's counterpart for the provider is a separate reset check; here an empty event
    // and a start are sent with no service connected, and both must return without reaching the
    // old recorder.
    AdAnalytics::Send({});
    AdAnalytics::Initialize();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(Logged("No analytics service is connected; ad events are only logged."));
}

TEST_F(AdAnalyticsTest, MyScriptStartsTheServiceOnceAcrossSceneLoads) {
    // The builder runs on each load, so the second load makes a second MyScript beside the one
    // that is already there.
    const auto build = [] { Engine::GameObject::Create("MyScript")->AddComponent<Services::MyScript>(); };
    Engine::SceneManager::Register("With my script", build);
    Engine::SceneManager::LoadSceneNow("With my script");
    Engine::Runtime::Advance(0.1f, TestSupport::kFrame);
    EXPECT_EQ(starts, 1);
    Engine::SceneManager::LoadSceneNow("With my script");
    Engine::Runtime::Advance(0.1f, TestSupport::kFrame);
    EXPECT_EQ(starts, 1) << "the copy in the next scene starts nothing";
    // One object left after two builds means the copy did not stay.
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<Services::MyScript>().size(), 1u);
}

}  // namespace
