// A rewarded video's benefit: it goes by reward type to the first active receiver that takes it, only on the reward
// event, and always on the main thread, whichever thread the provider calls from.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "services/ad_fixture.h"
#include "services/rewarded_ad_unit.h"

namespace {

using Engine::GameObject;
using Engine::Runtime;
using Services::AdEvent;
using Services::RewardedAdUnit;
using TestSupport::kFrame;
using TestSupport::RecordingReceiver;

// Drives a RewardedAdUnit against a fake provider: a test asks for a video, then calls the
// listener the fake was handed, as the provider would, and runs a frame. Grants are read back from
// the recording receivers and outcomes from the captured log. Listener calls have no effect on
// receivers until a frame runs, so each check of a grant follows one.
class RewardDispatchTest : public TestSupport::AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        fake->rewardedReady = true;
        unit = GameObject::Create("ads")->AddComponent<RewardedAdUnit>();
    }
    RewardedAdUnit* unit = nullptr;
};

// One receiver to set up for a row. The two flags are separate ways to be passed over: "inactive"
// has its object switched off, while "disabled" keeps an active object but a disabled component.
struct PlacedReceiver {
    const char* name;
    std::set<std::string, std::less<>> takes;
    bool objectActive = true;
    bool componentEnabled = true;
};
// The order of `receivers` matters, as they are added in that order and the first fit wins. With
// "run", the inactive one is passed over, "first active" gets the reward and "second active" gets
// nothing although it takes the type too.
struct DispatchCase {
    const char* rewardType;
    std::vector<PlacedReceiver> receivers;
    const char* expectedReceiver;  // nullptr: nothing granted
    const char* expectedLine;      // a log line of the outcome
};

TEST_F(RewardDispatchTest, TheBenefitGoesToTheFirstActiveReceiverThatTakesTheType) {
    // The last two rows have a willing receiver and still grant nothing: "defult" only logs Hello,
    // and "2xSpeed" differs from the known "2xspeed" by its capital letter, so types are matched
    // by case.
    const std::vector<DispatchCase> cases = {
        {"run",
         {{"inactive", {"run"}, false}, {"first active", {"run", "2xspeed"}}, {"second active", {"run"}}},
         "first active",
         "The reward \"run\" goes to first active."},
        {"2xspeed", {{"coins", {"giftcoin"}}, {"ability", {"run", "2xspeed"}}}, "ability", nullptr},
        {"skin",
         {{"disabled", {"skin"}, true, false}, {"skins screen", {"skin", "skincoin"}}},
         "skins screen",
         nullptr},
        {"cleamskin",
         {{"finish screen left", {"cleamskin"}, false}},
         nullptr,
         "No active receiver takes the reward \"cleamskin\"; nothing granted."},
        {"dailycoin", {}, nullptr, "No active receiver takes the reward \"dailycoin\""},
        {"defult", {{"greedy", {"defult"}}}, nullptr, "info: [AdService] Hello"},
        {"2xSpeed", {{"loose", {"2xSpeed"}}}, nullptr, "The reward type \"2xSpeed\" is none of the game's"},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.rewardType);
        // Clears away the receivers of the row before, which could otherwise take this row's
        // reward. The fake and the unit are then made again in the order SetUp uses.
        ResetEngine();
        fake = &TestSupport::FakeMediation::InstallNew();
        fake->rewardedReady = true;
        unit = GameObject::Create("ads")->AddComponent<RewardedAdUnit>();
        std::vector<RecordingReceiver*> receivers;
        for (const PlacedReceiver& placed : c.receivers) {
            RecordingReceiver* receiver = AddReceiver(placed.name, placed.takes);
            receiver->SetEnabled(placed.componentEnabled);
            receiver->gameObject().SetActive(placed.objectActive);
            receivers.push_back(receiver);
        }
        // Without this, the line about giving rewards, logged in an earlier row, would satisfy the
        // check in this one.
        logLines.clear();
        unit->ShowVideoAds(c.rewardType);
        ASSERT_TRUE(fake->rewarded);
        fake->rewarded(AdEvent::Opened, {});
        // The video closes before the reward event is sent, so each row also shows that a reward
        // coming after the close is still granted.
        fake->rewarded(AdEvent::Closed, {});
        Runtime::Frame(kFrame);
        for (RecordingReceiver* receiver : receivers)
            EXPECT_TRUE(receiver->received.empty()) << "only the reward event grants a benefit";

        fake->rewarded(AdEvent::RewardEarned, {});
        Runtime::Frame(kFrame);
        for (size_t i = 0; i < receivers.size(); ++i) {
            // Made a std::string so that the names are compared by their text and not by pointer.
            const bool chosen = c.expectedReceiver && c.receivers[i].name == std::string(c.expectedReceiver);
            // Comparing the whole list also catches a second grant or a wrong type. For "2xspeed",
            // "coins" must hold nothing and "ability" exactly one "2xspeed".
            EXPECT_EQ(receivers[i]->received,
                      chosen ? std::vector<std::string>{c.rewardType} : std::vector<std::string>{})
                << c.receivers[i].name;
        }
        if (c.expectedLine) {
            EXPECT_TRUE(Logged(c.expectedLine)) << c.expectedLine;
        }
        EXPECT_TRUE(Logged("Reward video ad reward, give rewards to the player."));
        EXPECT_EQ(Logged("Hello"), c.rewardType == std::string("defult"));
    }
}

TEST_F(RewardDispatchTest, NotReadyRunLeavesTheReceiverUnchangedEvenWhenAnOldVideoRewardsLater) {
    // Takes both types, so what it receives shows which request was remembered and not merely
    // which one it could take.
    auto* ability = AddReceiver("ability", {"run", "2xspeed"});
    unit->TwoxSpeed();
    fake->rewardedReady = false;
    unit->run();
    EXPECT_EQ(fake->Shows(), std::vector<std::string>{"ShowRewarded"}) << "only the 2x video was shown";
    Runtime::Advance(1, kFrame);
    EXPECT_TRUE(ability->received.empty());
    // The only remembered type is the latest request's: the 2x video's reward now grants "run".
    fake->rewarded(AdEvent::RewardEarned, {});
    Runtime::Frame(kFrame);
    EXPECT_EQ(ability->received, std::vector<std::string>{"run"});
}

TEST_F(RewardDispatchTest, AProviderThatAnswersInsideTheShowStillRewards) {
    // The reward event now comes while run() is still showing the video, before the call returns.
    fake->rewardOnShow = true;
    auto* ability = AddReceiver("ability", {"run"});
    unit->run();
    Runtime::Frame(kFrame);
    EXPECT_EQ(ability->received, std::vector<std::string>{"run"});
    EXPECT_TRUE(Logged("Reward video ad has shown successful."));
}

TEST_F(RewardDispatchTest, EventsFromAnotherThreadAreHandledOnTheMainThreadBetweenFrames) {
    auto* ability = AddReceiver("ability", {"run"});
    unit->run();
    // A copy, so the other threads call the listener without touching the fixture's fake.
    const Services::AdListener listener = fake->rewarded;
    ASSERT_TRUE(listener);

    std::thread early([&] {
        listener(AdEvent::Opened, {});
        listener(AdEvent::RewardEarned, {});
    });
    // Joined before the checks, so both events have surely been sent and an empty list means they
    // are waiting for a frame.
    early.join();
    EXPECT_TRUE(ability->received.empty()) << "nothing runs on the provider's thread";
    EXPECT_FALSE(Logged("RewardVideoDelegate:"));
    Runtime::Frame(kFrame);
    ASSERT_EQ(ability->received.size(), 1u);

    // Many rewards posted while the main thread runs frames: each is handled once, in order, on the main thread.
    constexpr int kRewards = 500;
    // Set after the last post; until then the main thread keeps running frames, so posting and
    // handling overlap.
    std::atomic<bool> posted{false};
    std::thread provider([&] {
        for (int i = 0; i < kRewards; ++i) listener(AdEvent::RewardEarned, {});
        posted = true;
    });
    while (!posted) Runtime::Frame(kFrame);
    provider.join();
    // The provider may post its last rewards after the loop's final frame has taken its events, so
    // one more frame after the join handles what is left.
    Runtime::Frame(kFrame);
    // One reward from the early thread plus 500 from the provider: 501, with none lost or granted
    // twice.
    EXPECT_EQ(ability->received.size(), 1u + kRewards);
    for (const std::thread::id id : ability->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
