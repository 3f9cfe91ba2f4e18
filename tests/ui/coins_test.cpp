// The coin display and the flying coins: a "giftcoin" reward reaches the display and adds exactly 500 to the stored
// balance with 30 coins in the air; a launch takes only the idle coins of the pool, and landed coins go back to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/element_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/coin_balance.h"
#include "services/rewarded_ad_unit.h"
#include "support/store_fixture.h"
#include "ui/coin_display.h"
#include "ui/coins_manager.h"
#include "ui/coins_player.h"
#include "ui/ui_canvas.h"
#include "ui/widget_object.h"

namespace {

using Services::CoinBalance;

// One simulated frame in seconds. The longest flight set up below lasts 1 second, which is 60 of
// these.
constexpr float kFrame = 1.0f / 60;

// Gives the tests a canvas with a known size. The coin objects are built by MakeDisplay and not in
// SetUp, because each test chooses its own pool size.
class CoinsTest : public TestSupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        canvas = &UI::UICanvas::Instance()->Canvas();
        // A fixed size makes positions predictable, such as the target's centre that one of the
        // tests calculates.
        canvas->Layout({1080, 1920});
    }

    /// A coin display with its text, a coins manager with a pool of `pool` coins over the screens' layer, and the
    /// launcher between them.
    void MakeDisplay(int pool) {
        Engine::UI::Element& layer = UI::UICanvas::Instance()->Layer(UI::UILayer::Screens);
        Engine::UI::Element& bar = layer.Add<Engine::UI::Element>("CoinBar");
        bar.Add<Engine::UI::Text>("CoinsText");
        Engine::GameObject* menu = Engine::GameObject::Create("Menu");
        display = UI::CreateWidget<UI::CoinDisplay>(*menu, "Coins", bar);

        Engine::UI::Element& flying = layer.Add<Engine::UI::Element>("FlyingCoins");
        flying.rect.StretchToParent();
        Engine::UI::Element& target = flying.Add<Engine::UI::Element>("Target");
        // Anchored to the top right corner and moved 40 inwards on both axes. On the 1080 x 1920
        // canvas the centre of this 80 x 80 square comes to (1000, 1840).
        target.rect.PinTo({1, 1}, {-40, -40}, {80, 80});
        // Laid out a second time because the target was added after the layout in SetUp and has no
        // worked-out place before this.
        canvas->Layout({1080, 1920});
        Engine::GameObject* object = Engine::GameObject::Create("FlyingCoins", &menu->transform());
        // Kept inactive while it is put together, so that its activation at the end finds the
        // elements, the pool size, the flight times and the coin maker already in place.
        object->SetActive(false);
        object->AddComponent<Engine::UI::ElementView>()->Bind(*canvas, flying);
        coins = object->AddComponent<UI::CoinsManager>();
        coins->BindElements(flying);
        coins->maxCoins = pool;
        coins->minAnimDuration = 0.5f;
        coins->maxAnimDuration = 1.0f;
        // Makes one coin for the pool as a child of the given parent. The element tree owns it;
        // the returned pointer is just for using it.
        coins->animatedCoinPrefab = [](Engine::UI::Element& parent) { return &parent.Add<Engine::UI::Image>("Coin"); };
        object->SetActive(true);

        launcher = Engine::GameObject::Create("Launcher", &menu->transform())->AddComponent<UI::Player>();
        launcher->coinsManager = coins;
        launcher->StartObj = &bar;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Frame(kFrame);
    }
    // Reads the number from the text on the screen and not from the stored balance, so tests can
    // tell the two apart. A text that does not start with a number throws and fails the test.
    int ShownCoins() const { return std::stoi(display->Cointext->text()); }

    Engine::UI::Canvas* canvas = nullptr;
    UI::CoinDisplay* display = nullptr;
    UI::CoinsManager* coins = nullptr;
    UI::Player* launcher = nullptr;
};

// Covers the two moments at which the display reads the balance: when it is first made, with
// nothing stored, and when it is activated again.
TEST_F(CoinsTest, AFreshInstallShowsNoCoinsAndAnActivatedDisplayShowsTheStoredBalance) {
    MakeDisplay(20);
    EXPECT_EQ(ShownCoins(), 0);
    display->gameObject().SetActive(false);
    Engine::PlayerPrefs::SetInt(CoinBalance::kKey, 1200);  // changed while the display was away
    display->gameObject().SetActive(true);
    EXPECT_EQ(ShownCoins(), 1200);
}

TEST_F(CoinsTest, AGiftVideoRewardReachesTheDisplayAndAddsExactly500WithThirtyCoinsFlying) {
    // A pool larger than the 30 coins expected, so that the number in the air comes from the
    // reward and is not cut down by the pool.
    MakeDisplay(40);
    // Written past the display, which still shows 0. The reward must add to the stored balance:
    // 250 + 500 = 750, where adding to the shown number would give 500.
    Engine::PlayerPrefs::SetInt(CoinBalance::kKey, 250);
    auto* rewarded = Engine::GameObject::Create("Ads")->AddComponent<Services::RewardedAdUnit>();
    rewarded->RewardType = "giftcoin";
    // Gives the reward directly, with no video shown. All the checks follow without a frame, so
    // the balance changes at once and does not wait for the coins to land.
    rewarded->RewerdNew();
    EXPECT_EQ(CoinBalance::Stored(), 750);
    EXPECT_EQ(display->coin(), 750);
    EXPECT_EQ(ShownCoins(), 750);
    EXPECT_EQ(coins->InFlight(), 30);

    // Another reward type is not the display's.
    rewarded->RewardType = "skincoin";
    rewarded->RewerdNew();
    EXPECT_EQ(CoinBalance::Stored(), 750);
}

// The number in the air is the smaller of the pool and the sum of the launches. With a pool of 20
// and two launches of 15, the second gets the 5 coins left; an empty pool launches none and must
// not fail.
TEST_F(CoinsTest, ALaunchTakesOnlyTheIdleCoinsAndLandedCoinsGoBackToThePool) {
    struct Case {
        int pool;
        std::vector<int> launches;
        int inFlight;
    };
    const std::vector<Case> cases = {
        {20, {7}, 7}, {20, {25}, 20}, {20, {15, 15}, 20}, {5, {7}, 5}, {0, {7}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pool " + std::to_string(c.pool) + ", " + std::to_string(c.launches.size()) + " launches");
        // Each row starts from a new run, so the canvas pointer taken in SetUp has to be fetched
        // again before anything is built on it.
        NewRun();
        Engine::MainLoop::InstallHeadless();
        canvas = &UI::UICanvas::Instance()->Canvas();
        MakeDisplay(c.pool);
        for (int amount : c.launches) coins->AddCoins({540, 100}, amount);
        EXPECT_EQ(coins->InFlight(), c.inFlight);
        // The queue holds the idle coins. Together with those in flight they must make up the
        // whole pool: a coin is in one of the two groups, neither lost nor counted twice.
        EXPECT_EQ(static_cast<int>(coins->coinsQueue.size()), c.pool - c.inFlight);
        Frames(70);  // past the longest flight
        EXPECT_EQ(coins->InFlight(), 0);
        EXPECT_EQ(static_cast<int>(coins->coinsQueue.size()), c.pool) << "every coin landed and is idle again";
        EXPECT_EQ(CoinBalance::Stored(), 0) << "the effect never changes the balance";
    }
}

TEST_F(CoinsTest, ACoinLandsExactlyOnTheTargetEvenWithAnOvershootingEase) {
    MakeDisplay(1);
    const glm::vec2 goal = coins->targetPosition;
    EXPECT_NEAR(goal.x, 1080 - 40 - 40, 0.01f) << "the centre of the 80 x 80 target 40 in from the top right";
    EXPECT_NEAR(goal.y, 1920 - 40 - 40, 0.01f);
    coins->spread = 0;
    // Equal limits fix the flight at 0.5 seconds, or 30 frames, so the 40 frames run below are
    // sure to be past the landing.
    coins->minAnimDuration = coins->maxAnimDuration = 0.5f;
    coins->easeType = UI::CoinsManager::Ease::Out;
    coins->easeJump = 2;
    coins->AddCoins({100, 100}, 1);
    EXPECT_TRUE(coins->coinsQueue.empty()) << "the only coin is in flight";
    Frames(40);
    // Must hold before the next lines, which take the last coin of the queue.
    ASSERT_EQ(coins->coinsQueue.size(), 1u);
    EXPECT_FALSE(coins->coinsQueue.back()->active());
    // An exact comparison on purpose. The last eased position may lie a little off the goal, so
    // the coin has to be put on the target itself when it lands.
    EXPECT_EQ(coins->coinsQueue.back()->rect.anchoredPosition, goal);
}

}  // namespace
