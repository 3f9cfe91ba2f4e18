#pragma once
// A fresh program with a profile of its own (the placements' counters are stored preferences, so a case never meets
// the moments another one counted) and a fake mediation provider installed (nothing ready until the test says so), and
// a receiver class that records the rewards it is given and the thread it is given them on.
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "services/ad_manager.h"
#include "services/fake_mediation.h"
#include "services/reward_receiver.h"
#include "support/store_fixture.h"

namespace TestSupport {

inline constexpr float kFrame = 1.0f / 60;

class RecordingReceiver : public Services::RewardReceiver {
public:
    explicit RecordingReceiver(std::set<std::string, std::less<>> takes) : _takes(std::move(takes)) {}
    bool TakesReward(std::string_view rewardType) const override { return _takes.contains(rewardType); }
    void ReceiveReward(std::string_view rewardType) override {
        received.emplace_back(rewardType);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> received;
    std::vector<std::thread::id> threads;

private:
    std::set<std::string, std::less<>> _takes;
};

class AdTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        fake = &FakeMediation::InstallNew();
    }
    /// A receiver on an object of its own, at the end of the active scene's objects.
    RecordingReceiver* AddReceiver(const std::string& name, std::set<std::string, std::less<>> takes) {
        return Engine::GameObject::Create(name)->AddComponent<RecordingReceiver>(std::move(takes));
    }
    FakeMediation* fake = nullptr;
};

}  // namespace TestSupport
