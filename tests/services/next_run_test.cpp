// What one run installs in the services or learns from the player is gone at the next run (a restart of the program):
// every service is back at its default while what was saved stays saved.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "services/ad_analytics.h"
#include "services/ad_mediation.h"
#include "services/analytics.h"
#include "services/analytics_fixture.h"
#include "services/consent_answer.h"
#include "services/fake_mediation.h"
#include "services/in_app_review.h"
#include "services/policy_checker.h"
#include "services/publisher_config.h"
#include "services/rewarded_ad_unit.h"

namespace {

using Services::Analytics;

// Changes each service in one run, restarts with NewRun and asks whether the change is gone. The
// classes here are replacements that betray themselves if they survive: one answers a review
// request with success, the others add to a counter in the fixture. A table pairs an install step
// with an isBack check, and a single loop runs them all. Covering another service means adding an
// entry whose install proves that it took effect.
class ReadyReview : public Services::InAppReview {
public:
    void RequestReviewFlow(std::function<void(int, std::optional<Services::ReviewInfo>)> done) override {
        done(0, Services::ReviewInfo{7});
    }
    void LaunchReviewFlow(const Services::ReviewInfo&) override {}
};

class CountingAnalytics : public Services::AnalyticsService {
public:
    // Points at the fixture's counter without owning it, so the count can still be read after the
    // restart has dropped this service.
    explicit CountingAnalytics(int* events) : _events(events) {}
    void Initialize() override {}
    void DesignEvent(const std::string&, float) override { ++*_events; }
    void AdEvent(Services::AdAction, Services::AdType, const std::string&, const std::string&) override { ++*_events; }

private:
    int* _events;
};

// Counts into the same kind of borrowed counter. The loop zeroes it for each case, so the two
// counting services do not disturb each other.
class CountingAdAnalytics : public Services::AdAnalyticsService {
public:
    explicit CountingAdAnalytics(int* events) : _events(events) {}
    void Initialize() override {}
    void Send(const Services::AdAnalyticsEvent&) override { ++*_events; }

private:
    int* _events;
};

class NextRunTest : public TestSupport::AnalyticsTest {
protected:
    static Services::PolicyChecker* StartChecker() {
        auto* checker = Engine::GameObject::Create("PolicyChecker")->AddComponent<Services::PolicyChecker>();
        Engine::Runtime::Frame(1.0f / 60);
        return checker;
    }
    int events = 0;
};

struct ServiceCase {
    const char* name;
    /// What the first run does; it checks that it took.
    std::function<void()> install;
    /// Whether the next run is back at the default.
    std::function<bool()> isBack;
};

TEST_F(NextRunTest, EachServiceIsBackAtItsDefaultInTheNextRun) {
    // NewRun keeps saved preferences, so order matters: the dialog case needs a player without an
    // answer and must stay ahead of the case that stores one.
    const std::vector<ServiceCase> cases = {
        {"the mediation provider",
         [] {
             TestSupport::FakeMediation::InstallNew().rewardedReady = true;
             ASSERT_TRUE(Services::AdMediation::Current().IsRewardedReady());
         },
         [] { return !Services::AdMediation::Current().IsRewardedReady(); }},
        {"the consent dialog",
         [this] {
             InstallDialog();
             StartChecker();
             ASSERT_EQ(dialog->requests.size(), 1u);
         },
         [this] {
             // No dialog is installed this time, but the fixture still holds the old log. The
             // question was never answered, so this start asks again, and a surviving dialog would
             // raise the count to 2.
             StartChecker();
             return dialog->requests.size() == 1u;
         }},
        {"the in-app review",
         [] { Services::InAppReview::InstallMaker([] { return std::make_unique<ReadyReview>(); }); },
         [] {
             // Starts at the code ReadyReview gives, so a surviving maker and a callback that
             // never comes both fail. The value is read right after the call, so the client must
             // answer before returning.
             int error = 0;
             Services::InAppReview::MakeClient()->RequestReviewFlow(
                 [&](int code, std::optional<Services::ReviewInfo>) { error = code; });
             return error == Services::InAppReview::kNotAvailable;
         }},
        {"the analytics provider and its permission",
         [this] {
             Analytics::Install(std::make_unique<CountingAnalytics>(&events));
             Analytics::Initialize();
             Analytics::SetCollectionAllowed(true);
             Analytics::DesignEvent("Game_Win", 1);
             ASSERT_EQ(events, 1);
         },
         [this] {
             // Taken before the lines below switch both back on. They are then enabled on purpose,
             // so that only a missing provider can keep the count at 1; a surviving one would make
             // it 2.
             const bool quiet = !Analytics::IsInitialized() && !Analytics::CollectionAllowed();
             Analytics::Initialize();
             Analytics::SetCollectionAllowed(true);
             Analytics::DesignEvent("Game_Win", 1);
             return quiet && events == 1;
         }},
        {"the ad events' analytics service",
         [this] {
             Services::AdAnalytics::Connect(std::make_unique<CountingAdAnalytics>(&events));
             Services::AdAnalytics::Send({});
             ASSERT_EQ(events, 1);
         },
         [this] {
             Services::AdAnalytics::Send({});
             return events == 1;
         }},
        {"the publisher's configuration",
         [] {
             Brimlark::PublisherConfig::Current().analyticsNetworks = {0, 4};
             // Two fields are changed, and the check compares the whole configuration with a fresh
             // one, so neither can linger unnoticed.
             Brimlark::PublisherConfig::Current().tokens[Brimlark::AnalyticsNetwork::Product] = "token";
         },
         [] { return Brimlark::PublisherConfig::Current() == Brimlark::PublisherConfig{}; }},
        {"the consent answer and the started checker",
         [] {
             ASSERT_TRUE(Services::StoreConsent(true));
             StartChecker();
             ASSERT_TRUE(Services::PolicyChecker::CanShowPersonalizedAds());
             ASSERT_NE(Services::PolicyChecker::StartedInstance(), nullptr);
         },
         [] {
             // Has to be read before StartChecker, which sets both again from the saved answer.
             const bool back =
                 !Services::PolicyChecker::CanShowPersonalizedAds() && !Services::PolicyChecker::StartedInstance();
             StartChecker();
             return back && Services::PolicyChecker::CanShowPersonalizedAds();  // the saved answer is read again
         }},
        {"the rewarded placement",
         [] {
             // No frame runs here: the instance is expected as soon as the component is added.
             Engine::GameObject::Create("ads")->AddComponent<Services::RewardedAdUnit>();
             ASSERT_NE(Services::RewardedAdUnit::Instance(), nullptr);
         },
         [] { return Services::RewardedAdUnit::Instance() == nullptr; }},
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous isBack left behind, such as analytics that are initialised and
        // allowed.
        NewRun();
        events = 0;
        // A failed ASSERT inside install leaves only that lambda, so the loop still goes on to the
        // restart and the check.
        c.install();
        NewRun();
        EXPECT_TRUE(c.isBack());
    }
}

}  // namespace
