// The ad events the placements send: a show of each kind and a rewarded video's reward, each logged and handed to
// the analytics hook with its action, kind, name and placement; closes and errors send nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "services/ad_analytics.h"
#include "services/ad_fixture.h"
#include "services/banner_ad_unit.h"
#include "services/interstitial_ad_unit.h"
#include "services/rewarded_ad_unit.h"

namespace {

using Services::AdAnalytics;
using Services::AdAnalyticsEvent;
using Services::AdEvent;

class AdAnalyticsTest : public TestSupport::AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        AdAnalytics::SetSink([this](const AdAnalyticsEvent& event) {
            sent.push_back(std::string(AdAnalytics::ActionName(event.action)) + "|" +
                           AdAnalytics::TypeName(event.type) + "|" + event.sdkName + "|" + event.placement);
        });
        fake->interstitialReady = fake->rewardedReady = true;
        Engine::GameObject* ads = Engine::GameObject::Create("ads");
        rewarded = ads->AddComponent<Services::RewardedAdUnit>();
        inter = ads->AddComponent<Services::InterstitialAdUnit>();
        ads->AddComponent<Services::BannerAdUnit>();
    }
    std::vector<std::string> sent;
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
             f.rewarded(AdEvent::Closed, {});
             f.rewarded(AdEvent::Error, {"x"});
             f.interstitial(AdEvent::Closed, {});
             f.banner(AdEvent::Error, {"y"});
         },
         {}},
    };
    rewarded->skin();
    inter->ShowInter();
    for (const AnalyticsCase& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        c.provider(*fake);
        Engine::Runtime::Frame(TestSupport::kFrame);
        EXPECT_EQ(sent, c.sent);
    }
    EXPECT_TRUE(Logged("[AdService] Ad event: reward received, rewarded video, skin, Rewarded_Video"));
}

TEST_F(AdAnalyticsTest, TheEngineResetDisconnectsTheHook) {
    ResetEngine();
    AdAnalytics::Send({});
    EXPECT_TRUE(sent.empty());
}

}  // namespace
