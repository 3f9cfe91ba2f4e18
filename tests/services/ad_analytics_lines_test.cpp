// The placements' ad events reach the analytics service through the ad events' hook, each once with its type, SDK
// text and placement, and only after the run's start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "services/ad_fixture.h"
#include "services/analytics.h"
#include "services/banner_ad_unit.h"
#include "services/interstitial_ad_unit.h"
#include "services/rewarded_ad_unit.h"

namespace {

using Services::AdEvent;

// Plays provider events through the real ad placements and checks the exact lines that arrive at a
// recording analytics service. Each case starts from a reset engine, installs a fake provider and
// the recorder, connects the ad events, starts the service and only then plays its events. An
// event goes from the fake's listener to the placement and on through the ad events' hook to
// AdEvent here, which writes it as action|type|SDK text|placement. The whole list is compared, so
// order and repeats count too.
class RecordingAnalytics : public Services::AnalyticsService {
public:
    explicit RecordingAnalytics(std::shared_ptr<std::vector<std::string>> sent) : _sent(std::move(sent)) {}
    void Initialize() override { _sent->push_back("initialise"); }
    void DesignEvent(const std::string& name, float value) override {
        // The cast keeps the text short: 1.0f gives "1", where to_string on the float itself would
        // give "1.000000".
        _sent->push_back(name + " " + std::to_string(static_cast<int>(value)));
    }
    void AdEvent(Services::AdAction action, Services::AdType type, const std::string& sdkName,
                 const std::string& placement) override {
        _sent->push_back(std::string(Services::AdAnalytics::ActionName(action)) + "|" +
                         Services::AdAnalytics::TypeName(type) + "|" + sdkName + "|" + placement);
    }

private:
    // Shared with the test, which hands the service over by unique_ptr and keeps only this list to
    // read.
    std::shared_ptr<std::vector<std::string>> _sent;
};

class AdEventsToAnalyticsTest : public TestSupport::AdTest {};

TEST_F(AdEventsToAnalyticsTest, ShowsAndRewardsReachTheAnalyticsService) {
    struct Case {
        const char* name;
        void (*play)(TestSupport::FakeMediation&, Services::AdManager&);
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"interstitial shown and closed",
         [](TestSupport::FakeMediation& provider, Services::AdManager& ads) {
             ads.InterShow();
             provider.interstitial(AdEvent::Opened, {});
             provider.interstitial(AdEvent::Closed, {});
         },
         {"shown|interstitial|Interstitial_Show|Interstitial_Video"}},
        {"interstitial error",
         [](TestSupport::FakeMediation& provider, Services::AdManager& ads) {
             ads.InterShow();
             provider.interstitial(AdEvent::Error, {"no fill"});
         },
         {}},
        {"rewarded video shown and rewarded",
         [](TestSupport::FakeMediation& provider, Services::AdManager& ads) {
             // The request comes before the events because it registers the listener they are sent
             // to. It also sets the reward type, so the reward's line carries "skin" where the
             // show's line carries Rewarded_Show.
             ads.Rewarded->skin();
             provider.rewarded(AdEvent::Opened, {});
             provider.rewarded(AdEvent::RewardEarned, {});
             provider.rewarded(AdEvent::Closed, {});
         },
         {"shown|rewarded video|Rewarded_Show|Rewarded_Video", "reward received|rewarded video|skin|Rewarded_Video"}},
        {"banner shown",
         [](TestSupport::FakeMediation& provider, Services::AdManager&) { provider.banner(AdEvent::Opened, {}); },
         {"shown|banner|Banner_Show|Banner_Ads"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset has to come first: it drops the installed provider and the connected service,
        // so anything set up before it would be lost.
        ResetEngine();
        fake = &TestSupport::FakeMediation::InstallNew();
        fake->interstitialReady = fake->rewardedReady = true;
        auto sent = std::make_shared<std::vector<std::string>>();
        Services::Analytics::Install(std::make_unique<RecordingAnalytics>(sent));
        Services::Analytics::SetCollectionAllowed(true);
        Services::Analytics::ConnectAdEvents();
        Services::AdAnalytics::Initialize();  // what the starter does
        Services::AdManager* ads = Services::AdManager::Instance();
        ASSERT_NE(ads, nullptr);
        Engine::Runtime::Advance(1, TestSupport::kFrame);
        c.play(*fake, *ads);
        // Provider events wait for a frame before they are handled, so without these frames the
        // list would still hold only the start.
        Engine::Runtime::Advance(1, TestSupport::kFrame);
        std::vector<std::string> expected = {"initialise"};
        expected.insert(expected.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(*sent, expected);
    }
}

}  // namespace
