// The publisher's fan-out: names composed from their prefixes, each configured back-end's wrapper added once, events
// routed by the wrappers' network, and nothing sent for an empty list of targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "services/analytics_factory.h"
#include "services/analytics_manager.h"
#include "services/product_analytics.h"
#include "services/publisher_config.h"
#include "support/engine_fixture.h"

namespace {

using Brimlark::AbstractAnalytics;
using Brimlark::AnalyticsNetwork;
using Brimlark::AnalyticsProperties;

// Checks how the analytics manager builds event names and which wrappers receive them. Two
// recorders take the place of real back-ends and flatten each call into one string, with "|"
// between texts and the number of properties after a space, so a test can see which overload was
// reached and with what. The manager picks wrappers by their type field, so SetUp gives the
// recorders different networks. The last two tests use the factory's wrappers and the product
// wrapper instead, and both steer them through the shared publisher configuration.
class RecordingAnalytics : public AbstractAnalytics {
public:
    void Init() override { isInited = true; }
    void GetStatus() override {}
    void SessionStart(const AnalyticsProperties&) override {}
    void SetUserProperties(const AnalyticsProperties&) override { sent.push_back("user properties"); }
    void SendEvent(const std::string& p1) override { sent.push_back(p1); }
    void SendEvent(const std::string& p1, const AnalyticsProperties& properties) override {
        sent.push_back(p1 + " " + std::to_string(properties.size()));
    }
    void SendEvent(const std::string& p1, const std::string& p2) override { sent.push_back(p1 + "|" + p2); }
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3) override {
        sent.push_back(p1 + "|" + p2 + "|" + p3);
    }
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                   const std::string& p4) override {
        sent.push_back(p1 + "|" + p2 + "|" + p3 + "|" + p4);
    }
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                   const std::string& p5) override {
        sent.push_back(p1 + "|" + p2 + "|" + p3 + "|" + p4 + "|" + p5);
    }
    std::vector<std::string> sent;
};

class FanOutTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = Engine::GameObject::Create("Analytics")->AddComponent<Brimlark::AnalyticsManager>();
        product.type = AnalyticsNetwork::Product;
        attribution.type = AnalyticsNetwork::AttributionB;
        // These are pointers to the fixture's own members, so the fixture keeps ownership. The
        // assignment replaces the whole list, leaving the recorders as the only receivers.
        manager->analyticsNetworksWrappers = {&product, &attribution};
    }
    Brimlark::AnalyticsManager* manager = nullptr;
    RecordingAnalytics product, attribution;
};

TEST_F(FanOutTest, NamedOperationsComposeTheirNamesForTheProductWrappers) {
    struct Case {
        void (*send)(Brimlark::AnalyticsManager&);
        const char* sent;
    };
    const std::vector<Case> cases = {
        {[](Brimlark::AnalyticsManager& m) { m.LevelReached(3); }, "ReachLevel_3"},
        {[](Brimlark::AnalyticsManager& m) { m.RewardRequested("run"); }, "RequestReward_run"},
        {[](Brimlark::AnalyticsManager& m) { m.RewardReceived("skin"); }, "ReceiveReward_skin"},
        {[](Brimlark::AnalyticsManager& m) { m.NewCreatureWasOpened("cat"); }, "Open creature_cat"},
        {[](Brimlark::AnalyticsManager& m) {
             // Two properties give "Session_Start 2". The manager sends this as an ordinary event
             // with properties; the recorder's own SessionStart records nothing, so a call to it
             // would leave the list empty.
             m.SessionStart({{"a", 1}, {"b", 2}});
         },
         "Session_Start 2"},
        {[](Brimlark::AnalyticsManager& m) { m.setUserProperties({}); }, "user properties"},
        {[](Brimlark::AnalyticsManager& m) { m.SendEvent("a", "b", "c", "d", "e"); }, "a|b|c|d|e"},
        {[](Brimlark::AnalyticsManager& m) { m.SendEventForced("a", AnalyticsProperties{}); }, "a 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        // Both recorders live through the whole loop, so they are emptied to keep one row's events
        // out of the next comparison.
        product.sent.clear();
        attribution.sent.clear();
        c.send(*manager);
        EXPECT_EQ(product.sent, std::vector<std::string>{c.sent});
        EXPECT_TRUE(attribution.sent.empty());
    }
}

TEST_F(FanOutTest, EventsGoToTheWrappersOfTheirTargetsInOrder) {
    // The repeated target is deliberate: delivery follows the entries of the list without merging
    // duplicates, so the attribution recorder gets the event twice and the product recorder once.
    const std::vector<AnalyticsNetwork> both = {AnalyticsNetwork::AttributionB, AnalyticsNetwork::Product,
                                                AnalyticsNetwork::AttributionB};
    manager->SendEvent("x", "y", both);
    EXPECT_EQ(product.sent, std::vector<std::string>{"x|y"});
    EXPECT_EQ(attribution.sent, (std::vector<std::string>{"x|y", "x|y"}));

    product.sent.clear();
    attribution.sent.clear();
    // The explicit type selects the overload with a list of targets. An empty list means no
    // receiver, not a default one.
    manager->SendEvent("x", std::vector<AnalyticsNetwork>{});
    // Neither recorder has this network, so the event is dropped without an error.
    manager->SendEvent("x", AnalyticsNetwork::Social);
    EXPECT_TRUE(product.sent.empty());
    EXPECT_TRUE(attribution.sent.empty());

    // This form with two texts arrives at the attribution recorder, while the form with properties
    // in the test above arrives at the product one, so the two must not be assumed to share a
    // target.
    manager->SendEventForced("install", "1");
    EXPECT_TRUE(product.sent.empty());
    EXPECT_EQ(attribution.sent, std::vector<std::string>{"install|1"});
}

TEST_F(FanOutTest, SetValuesAddsEachConfiguredWrapperOnce) {
    struct Case {
        std::vector<int> networks;
        size_t wrappers;
    };
    // 0 gives one wrapper, and 1, 4 and 5 together give one more, so {0, 1, 4, 5, 0} ends with 2.
    // The numbers 2, 3, 9 and -1 add nothing.
    const std::vector<Case> cases = {
        {{0}, 1}, {{1, 4, 5}, 1}, {{0, 1, 4, 5, 0}, 2}, {{2, 3}, 0}, {{}, 0}, {{9, -1}, 0},
    };
    for (const Case& c : cases) {
        // SetValues adds to what is already in the list, so the recorders and the previous row's
        // wrappers have to go first.
        manager->analyticsNetworksWrappers.clear();
        Brimlark::PublisherConfig::Current().analyticsNetworks = c.networks;
        manager->SetValues();
        // The second call must find the wrappers already present: the row that expects 2 would
        // otherwise end with 4.
        manager->SetValues();
        EXPECT_EQ(manager->analyticsNetworksWrappers.size(), c.wrappers);
    }
    EXPECT_EQ(Brimlark::AnalyticsFactory::GetWrapperFor(1), Brimlark::AnalyticsFactory::GetWrapperFor(5));
    EXPECT_NE(Brimlark::AnalyticsFactory::GetWrapperFor(0), Brimlark::AnalyticsFactory::GetWrapperFor(4));
}

TEST_F(FanOutTest, TheProductWrapperIsInitialisedByItsToken) {
    for (const char* token : {"", "abc"}) {
        SCOPED_TRACE(token);
        // The token has to be in the configuration before Init runs; only "abc" is expected to
        // leave the wrapper initialised.
        Brimlark::PublisherConfig::Current().tokens[AnalyticsNetwork::Product] = token;
        Brimlark::ProductAnalytics wrapper;
        wrapper.Init();
        EXPECT_EQ(wrapper.isInited, std::string(token) == "abc");
    }
}

}  // namespace
