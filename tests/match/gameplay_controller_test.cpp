// The match lifecycle: the state advancing once, the match clock, the initialisation progress, players and spawn
// points.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "match/gameplay_controller.h"
#include "match/map_info.h"
#include "match/players_controller.h"
#include "support/store_fixture.h"

using namespace Gameplay;
using Engine::GameObject;
using Engine::Runtime;

namespace {

// A store of its own: the initialisation delivers content to the local profile and saves it.
class GameplayControllerTest : public TestSupport::StoreTest {
protected:
    GameplayController* gameplay = nullptr;
    // The base SetUp runs first because the controller needs the engine and store it prepares.
    // Each test then gets its own controller, still in PreStart.
    void SetUp() override {
        StoreTest::SetUp();
        gameplay = GameObject::Create("gameplay")->AddComponent<GameplayController>();
    }
};

TEST_F(GameplayControllerTest, TheStateAdvancesOnceAndOnlyByOneStep) {
    int willStart = 0, started = 0, finished = 0;
    std::vector<std::string> order;
    gameplay->OnWillStart.AddListener([&] {
        ++willStart;
        order.push_back("will start");
    });
    gameplay->OnStarted.AddListener([&] {
        ++started;
        order.push_back("started");
    });
    gameplay->OnFinished.AddListener([&] { ++finished; });

    // Finished lies two steps from PreStart, so both ways of asking for it are refused and the
    // state stays put.
    gameplay->SetIsFinished(true);
    EXPECT_EQ(gameplay->State(), GameState::PreStart) << "finishing before the start is ignored";
    gameplay->SetState(GameState::Finished);
    EXPECT_EQ(gameplay->State(), GameState::PreStart);

    // Only the first call moves the state. The repeat must not fire the events again, and false
    // cannot take a started match back.
    gameplay->SetIsStarted(true);
    gameplay->SetIsStarted(true);
    gameplay->SetIsStarted(false);
    EXPECT_EQ(gameplay->State(), GameState::Started);
    EXPECT_EQ(willStart, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"will start", "started"}));

    // Once finished, requests for either earlier state are ignored. IsStarted stays true, so it
    // means the start has been passed, not that the match is running.
    gameplay->SetIsFinished(true);
    gameplay->SetState(GameState::Started);
    gameplay->SetState(GameState::PreStart);
    EXPECT_EQ(gameplay->State(), GameState::Finished);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(gameplay->IsStarted());
    EXPECT_TRUE(gameplay->IsFinished());
}

TEST_F(GameplayControllerTest, GameTimeIsZeroBeforeGrowsWhileRunningAndStopsAtTheFinish) {
    // Ten seconds pass in all: 2 before the start, 3 while running and 5 after the finish. Only
    // the middle 3 count as game time, while the start time keeps the 2.
    Runtime::Advance(2.0f);
    EXPECT_FLOAT_EQ(gameplay->GameTime(), 0);
    gameplay->SetIsStarted(true);
    Runtime::Advance(3.0f);
    EXPECT_NEAR(gameplay->GameTime(), 3.0f, 1e-3f);
    gameplay->SetIsFinished(true);
    Runtime::Advance(5.0f);
    EXPECT_NEAR(gameplay->GameTime(), 3.0f, 1e-3f);
    EXPECT_NEAR(gameplay->GameStartTime(), 2.0f, 1e-3f);
}

TEST_F(GameplayControllerTest, NotifyInfiniteInitProgressApproachesOneWithoutReachingIt) {
    std::vector<float> progress;
    gameplay->OnInitProgress.AddListener([&](float p) { progress.push_back(p); });
    for (int i = 0; i < 8; ++i) gameplay->NotifyInfiniteInitProgress();
    // Call n reports 1 - 1 / (0.25n + 1): the first gives 1 - 1/1.25 = 0.2, the fourth 1 - 1/2 =
    // 0.5 and the eighth 1 - 1/3 = 0.6667.
    const std::vector<float> expected{0.2f, 1 / 3.0f, 0.4285714f, 0.5f, 0.5555556f, 0.6f, 0.6363636f, 0.6666667f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << i;
}

TEST_F(GameplayControllerTest, InitialisationReportsZeroThenEachStepThenOneAndFiresInitializedOnce) {
    std::vector<float> progress;
    int initialized = 0;
    // The listeners are added before any frame runs, otherwise the opening zero could be missed.
    gameplay->OnInitProgress.AddListener([&](float p) { progress.push_back(p); });
    gameplay->OnInitialized.AddListener([&](GameplayController* g) {
        EXPECT_EQ(g, gameplay);
        ++initialized;
    });
    for (int i = 0; i < 20; ++i) Runtime::Frame(1.0f / 60);
    // Stops the test here, since front() and back() on an empty vector are undefined.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 1);
    // Skips the leading 0 and the closing 1. Index i matches the call number, so progress[1] is
    // 0.2 and progress[2] is 1/3.
    for (size_t i = 1; i + 1 < progress.size(); ++i) {
        EXPECT_NEAR(progress[i], 1 - 1 / (0.25f * static_cast<float>(i) + 1), 1e-6f);
    }
    EXPECT_EQ(initialized, 1);
    ASSERT_NE(PlayersController::Instance(), nullptr);
    EXPECT_TRUE(PlayersController::Instance()->LocalPlayer()->IsLocal);
}

TEST_F(GameplayControllerTest, BotsJoinAtTheStartAndTheLocalPlayerLandsInADrawnSlot) {
    std::set<int> localSlots;
    for (int seed = 0; seed < 200; ++seed) {
        // Each round starts from a reset engine and builds its own controllers; the fixture's
        // gameplay pointer must not be used after this.
        Engine::Runtime::Reset();
        Engine::Random::InitState(static_cast<uint64_t>(seed));
        auto* g = GameObject::Create("g")->AddComponent<GameplayController>();
        auto* players = GameObject::Create("p")->AddComponent<PlayersController>();
        players->Init(*g);
        int joined = 0;
        // The listener has to be in place before the start, because the players join during
        // SetIsStarted, with no frame run in between.
        players->OnPlayersJoined.AddListener(
            [&](std::span<const PlayersController::Player* const> list) { joined = static_cast<int>(list.size()); });
        g->SetIsStarted(true);
        ASSERT_EQ(joined, 15);
        int locals = 0;
        for (int slot = 0; slot < 15; ++slot)
            if (players->Players()[static_cast<size_t>(slot)]->IsLocal) {
                ++locals;
                localSlots.insert(slot);
            }
        EXPECT_EQ(locals, 1);
    }
    // With even draws, a given slot is missed by all 200 rounds with a chance of (14/15)^200,
    // about one in a million. Fixed seeds keep the result repeatable.
    EXPECT_EQ(localSlots.size(), 15u) << "every slot 0..14 is drawn over 200 seeds";
}

class MapInfoTest : public TestSupport::EngineTest {};

TEST_F(MapInfoTest, NextSpawnPointCyclesFromPositionOne) {
    GameObject* map = GameObject::Create("map");
    // Kept inactive until the points are tagged and the component is added, so MapInfo comes up
    // with its children in place.
    map->SetActive(false);
    for (int i = 0; i < 4; ++i) GameObject::Create("point", &map->transform())->SetTag("Respawn");
    // An untagged child, so the count of 4 below shows that the tag decides.
    GameObject::Create("not a point", &map->transform());
    auto* info = map->AddComponent<MapInfo>();
    map->SetActive(true);
    const auto& points = info->SpawnPoints();
    ASSERT_EQ(points.size(), 4u);
    // The index moves on before a point is returned, so points[0] comes last in each round.
    for (int expected : {1, 2, 3, 0, 1}) EXPECT_EQ(info->NextSpawnPoint(), points[static_cast<size_t>(expected)]);
}

TEST_F(MapInfoTest, OneSpawnPointIsAlwaysReturnedAndNoneIsAnErrorNotACrash) {
    GameObject* single = GameObject::Create("single");
    single->SetActive(false);
    GameObject::Create("point", &single->transform())->SetTag("Respawn");
    auto* one = single->AddComponent<MapInfo>();
    single->SetActive(true);
    EXPECT_EQ(one->NextSpawnPoint(), one->SpawnPoints()[0]);
    EXPECT_EQ(one->NextSpawnPoint(), one->SpawnPoints()[0]);

    // Without children the call returns null and logs an error, so callers have to expect null.
    auto* empty = GameObject::Create("empty")->AddComponent<MapInfo>();
    EXPECT_EQ(empty->NextSpawnPoint(), nullptr);
    EXPECT_TRUE(Logged("error: MapInfo has no spawn points"));
}

TEST_F(MapInfoTest, SizeIsAtLeastOneInEachAxis) {
    auto* info = GameObject::Create("map")->AddComponent<MapInfo>();
    // One value is a small fraction and the other negative; each axis is raised to 1 separately.
    info->SetSize({0.2f, -5});
    EXPECT_EQ(info->Size(), glm::vec2(1, 1));
}

}  // namespace
