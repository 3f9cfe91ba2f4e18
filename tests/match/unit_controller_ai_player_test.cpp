// The bots: waiting for the start, the boldness drawn per bot and the autopilot's, the in-sight box, the point targets
// are searched around, the ladder of target searches, the off-screen cheats (at most two a cycle, never a unit in
// sight, never the leader), and the ability never fired in the first five seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "match/game_mode_controller.h"
#include "match/layers.h"
#include "match/unit_controller_ai_player.h"
#include "match/unit_controller_input.h"
#include "population_fixture.h"
#include "profile/users.h"

using Gameplay::GameState;
using Gameplay::Units::UnitControllerAIPlayer;
using Gameplay::Units::UnitControllerInput;

namespace {

class BotTest : public TestSupport::PopulationTest {
protected:
    void SetUp() override {
        PopulationTest::SetUp();
        units->addBotController = &UnitControllerAIPlayer::AddTo;
    }

    static UnitControllerAIPlayer* BotOf(const Crowd& crowd) {
        return crowd.Master()->gameObject().GetComponent<UnitControllerAIPlayer>();
    }

    /// A started match with a bot crowd whose thinking is stopped, so a test drives its routines one by one.
    UnitControllerAIPlayer* QuietBot(int size, glm::vec2 at, float difficulty) {
        if (!gameplay->IsStarted()) gameplay->SetIsStarted(true);
        Crowd* crowd = Bot(size, at);
        UnitControllerAIPlayer* bot = BotOf(*crowd);
        bot->StopAllCoroutines();
        bot->difficulty = difficulty;
        return bot;
    }

    /// Runs a routine of the bot to its end (or for at most `limit` frames); returns whether it ended.
    static bool RunToEnd(UnitControllerAIPlayer& bot, Engine::Routine routine, int limit = 500) {
        Engine::RoutineHandle handle = bot.StartCoroutine(std::move(routine));
        for (int i = 0; i < limit && handle.IsRunning(); ++i) Steps(1);
        return !handle.IsRunning();
    }

    /// Where the camera sees the viewport point on the ground.
    static glm::vec2 GroundAt(const Engine::Camera& camera, glm::vec2 viewport) {
        glm::vec3 hit(0);
        EXPECT_TRUE(camera.ViewportPointToRay(glm::vec3(viewport, 0)).IntersectPlaneZ(hit));
        return glm::vec2(hit.x, hit.y);
    }

    Unit* Creep(glm::vec2 at) {
        units->SpawnCreeps(1, glm::vec3(at, 0));
        return units->Units().back();
    }

    static void Wall(glm::vec2 at, glm::vec2 size) {
        Engine::GameObject* wall = Engine::GameObject::Create("wall");
        wall->SetLayer(Gameplay::Units::Layers::Default);
        wall->transform().SetPosition(glm::vec3(at, 0));
        wall->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
    }
};

// ---- lifecycle ----------------------------------------------------------------------------------------------------

TEST_F(BotTest, ABotWaitsForTheStartThenDrawsAWholeBoldness) {
    Crowd* crowd = Bot(1, {300, 0});
    UnitControllerAIPlayer* bot = BotOf(*crowd);
    ASSERT_NE(bot, nullptr);
    EXPECT_FALSE(bot->enabled()) << "disabled until the match starts";
    EXPECT_EQ(bot->startTime, FLT_MAX);

    Steps(10);
    gameplay->SetIsStarted(true);
    EXPECT_TRUE(bot->enabled());
    EXPECT_FLOAT_EQ(bot->TimeSinceControllerStart(), 0);
    EXPECT_GE(bot->difficulty, 0);
    EXPECT_LE(bot->difficulty, 4);
    EXPECT_EQ(bot->difficulty, std::floor(bot->difficulty));
    EXPECT_EQ(bot->experienceDifficulty, Gameplay::GameModeController::ExperienceDifficulty());

    gameplay->SetIsFinished(true);
    EXPECT_EQ(bot->difficulty, 0) << "bots go on timidly after the finish";
}

TEST_F(BotTest, BoldnessDrawsCoverZeroToFour) {
    gameplay->SetIsStarted(true);
    std::set<float> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(BotOf(*Bot(1, {300.0f + 10.0f * static_cast<float>(i), 0}))->difficulty);
    EXPECT_EQ(drawn, (std::set<float>{0, 1, 2, 3, 4}));
}

TEST_F(BotTest, TheAutopilotReplacesTheInputControllerAndRunsAtOne) {
    localLeader->gameObject().AddComponent<UnitControllerInput>();
    UnitControllerAIPlayer* autopilot = UnitControllerAIPlayer::AddAutopilot(*localLeader);
    EXPECT_FALSE(autopilot->enabled()) << "added before the start it waits like every bot";
    gameplay->SetIsStarted(true);
    Steps(1);
    EXPECT_EQ(localLeader->gameObject().GetComponent<UnitControllerInput>(), nullptr);
    EXPECT_TRUE(autopilot->enabled());
    EXPECT_EQ(autopilot->difficulty, 1);
    EXPECT_EQ(autopilot->experienceDifficulty, 1);
    EXPECT_EQ(UnitControllerAIPlayer::AddAutopilot(*localLeader), autopilot) << "one autopilot";
    gameplay->SetIsFinished(true);
    EXPECT_EQ(autopilot->difficulty, 1) << "the autopilot keeps its boldness after the finish";
}

TEST_F(BotTest, AtTheFinishTheLocalCrowdGoesOnUnderTheBotController) {
    gameplay->SetIsStarted(true);
    Steps(1);
    gameplay->SetIsFinished(true);
    Steps(1);
    auto* autopilot = localLeader->gameObject().GetComponent<UnitControllerAIPlayer>();
    ASSERT_NE(autopilot, nullptr);
    EXPECT_TRUE(autopilot->enabled());
    EXPECT_EQ(autopilot->difficulty, 1);
    EXPECT_EQ(autopilot->experienceDifficulty, 1);
}

// ---- in sight and the search point -------------------------------------------------------------------------------

TEST_F(BotTest, InSightMeansInsideTheWidenedViewportAndInFront) {
    UnitControllerAIPlayer* bot = QuietBot(1, {300, 0}, 1);
    EXPECT_FALSE(bot->CheckInSight(*localLeader)) << "no camera: nothing is seen";
    Engine::Camera* camera = MakeCamera({0, 0});  // found as the main camera when the bot's own is none
    const struct {
        glm::vec2 viewport;
        bool inSight;
    } cases[] = {
        {{0.5f, 0.5f}, true},   {{-0.2f, 0.5f}, true}, {{-0.3f, 0.5f}, false}, {{1.2f, 0.1f}, true},
        {{1.3f, 0.5f}, false},  {{0.5f, -0.2f}, true}, {{0.5f, -0.3f}, false}, {{0.5f, 1.2f}, true},
        {{1.24f, 1.24f}, true}, {{0.5f, 1.3f}, false},
    };
    for (const auto& c : cases) {
        localLeader->SetPosition(GroundAt(*camera, c.viewport));
        EXPECT_EQ(bot->CheckInSight(*localLeader), c.inSight) << c.viewport.x << ", " << c.viewport.y;
    }
    localLeader->SetPosition({0, -40});  // behind the camera
    EXPECT_FALSE(bot->CheckInSight(*localLeader));
}

TEST_F(BotTest, SearchPointLeansTowardOrAwayFromTheLocalLeader) {
    const struct {
        const char* name;
        float difficulty;
        int local;
        int own;
        float distance;
        float expectedX;
    } cases[] = {
        // k = (0.5 - a) * 2 * (L - 5 - B) / max(L, B); v = 0.2 * (local - own), stretched or cut to 30.
        {"timid, local far ahead: toward", 0, 20, 5, 100, 90},
        {"timid, local a little ahead: away, stretched", 0, 8, 5, 100, 107.5f},
        {"exactly five ahead: own position", 0, 10, 5, 100, 100},
        {"bold, local far ahead: away, stretched", 1, 20, 5, 100, 115},
        {"bold, local a little ahead: toward", 1, 8, 5, 100, 95},
        {"timid, far off: cut to 30", 0, 20, 5, 400, 385},
    };
    Crowd& local = *crowds->LocalPlayerCrowd();
    for (const auto& c : cases) {
        // Each case a fresh bot along +x; the local leader stays at the origin. No physics step runs.
        UnitControllerAIPlayer* bot = QuietBot(c.own, {c.distance, 0}, c.difficulty);
        bot->experienceDifficulty = 0;  // no wins
        while (local.Count() > c.local) local.Remove(AMember(local));
        Grow(local, c.local);
        const glm::vec2 p = bot->CorrectedNearestPoint();
        EXPECT_NEAR(p.x, c.expectedX, 1e-3f) << c.name;
        EXPECT_NEAR(p.y, 0, 1e-3f) << c.name;
        units->Kill(bot->GetUnit());
    }
    auto* autopilot = UnitControllerAIPlayer::AddAutopilot(*localLeader);
    EXPECT_EQ(autopilot->CorrectedNearestPoint(), localLeader->Position()) << "the local leader searches around itself";
}

TEST_F(BotTest, SearchPointWithBothCrowdsEmptyIsTheOwnPosition) {
    // No units on either side would divide by zero: the point stays at the bot's leader.
    UnitControllerAIPlayer* bot = QuietBot(1, {100, 0}, 0);
    bot->experienceDifficulty = 0;
    Crowd& own = *bot->GetUnit()->Crowd();
    own.Remove(bot->GetUnit());
    Crowd& local = *crowds->LocalPlayerCrowd();
    while (local.Count() > 0) local.Remove(local.Count() > 1 ? AMember(local) : localLeader);
    ASSERT_EQ(bot->GetUnit()->CrowdSize(), 0);
    const glm::vec2 p = bot->CorrectedNearestPoint();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
    EXPECT_EQ(p, glm::vec2(100, 0));
}

// ---- the target ladder --------------------------------------------------------------------------------------------

TEST_F(BotTest, TheLadderGoesFromTheLocalCrowdToFreeUnitsToAnyUnit) {
    // The bot of 5 stands at (100, 0), the local leader at the origin; a wall at y = -30 hides the creep at (100, -50).
    struct Case {
        const char* name;
        float difficulty;
        int localSize;
        bool camera;           // the bot's leader in sight
        bool smallCrowd;       // a bot crowd of 2 at (130, 0)
        bool openCreep;        // a creep at (160, 0) in clear line
        bool hiddenCreep;      // the creep behind the wall (nearer than the open one)
        const char* expected;  // "local", "small", "open", "hidden" or "none"
    };
    const Case cases[] = {
        {"bold: the local crowd when not larger", 1, 3, false, true, true, true, "local"},
        {"bold: local crowd larger, a free unit in clear line", 1, 8, false, true, true, true, "open"},
        {"bold: no free unit in clear line, any free unit", 1, 8, false, true, false, true, "hidden"},
        {"timid in sight: a crowd not larger, in clear line", 0, 8, true, true, false, true, "small"},
        {"timid off screen: free units first", 0, 8, false, true, false, true, "hidden"},
        {"no free unit: any unit outside the own crowd", 0, 8, false, true, false, false, "small"},
        {"only the local crowd is left: it", 0, 8, false, false, false, false, "local"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Wall({100, -30}, {40, 2});
        if (c.camera) MakeCamera({100, 0}, 20);
        UnitControllerAIPlayer* bot = QuietBot(2, {100, 0}, c.difficulty);
        bot->experienceDifficulty = 0;
        Grow(*crowds->LocalPlayerCrowd(), c.localSize);
        Crowd* small = c.smallCrowd ? Bot(2, {130, 0}) : nullptr;
        if (small) BotOf(*small)->StopAllCoroutines();
        Unit* open = c.openCreep ? Creep({160, 0}) : nullptr;
        Unit* hidden = c.hiddenCreep ? Creep({100, -50}) : nullptr;
        // The finder skips the unit its cursor starts on, and each search with a nearest point starts one unit
        // further back; the bot's own last members take those places, so no candidate is skipped.
        Grow(*bot->GetUnit()->Crowd(), 5);

        ASSERT_TRUE(RunToEnd(*bot, bot->ChooseTargetRoutine(true)));
        Unit* target = bot->TargetUnit();
        const std::string expected = c.expected;
        if (expected == "local") {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->Crowd(), crowds->LocalPlayerCrowd());
        } else if (expected == "small") {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->Crowd(), small);
        } else if (expected == "open") {
            EXPECT_EQ(target, open);
        } else if (expected == "hidden") {
            EXPECT_EQ(target, hidden);
        }
        if (target) {
            EXPECT_EQ(bot->GetUnit()->MoveTarget.Get(), &target->gameObject()) << "the leader heads for its target";
            EXPECT_FALSE(bot->GetUnit()->pursuitPrediction);
        }
    }
}

TEST_F(BotTest, AnEmptyLadderLeavesNoTargetAndTheOldHeading) {
    UnitControllerAIPlayer* bot = QuietBot(3, {100, 0}, 0);
    crowds->LocalPlayerCrowd()->Remove(localLeader);  // nothing outside the bot's crowd is left in the population
    units->Kill(localLeader);
    Engine::GameObject* old = Engine::GameObject::Create("where it was heading");
    bot->GetUnit()->MoveTarget = Engine::Ref<Engine::GameObject>(old);
    ASSERT_TRUE(RunToEnd(*bot, bot->ChooseTargetRoutine(false)));
    EXPECT_EQ(bot->TargetUnit(), nullptr);
    EXPECT_TRUE(bot->IsTargetReached());
    EXPECT_EQ(bot->GetUnit()->MoveTarget.Get(), old);
}

TEST_F(BotTest, AChaseEndsWhenTheTargetIsTakenOrGone) {
    UnitControllerAIPlayer* bot = QuietBot(3, {100, 0}, 1);
    Unit* creep = Creep({300, 0});
    bot->SetTargetUnit(creep);
    Engine::RoutineHandle chase = bot->StartCoroutine(bot->PursuitRoutine());
    Steps(5);
    EXPECT_TRUE(chase.IsRunning());
    bot->GetUnit()->Crowd()->Add(creep);  // taken
    Steps(1);
    EXPECT_FALSE(chase.IsRunning());

    Unit* other = Creep({300, 50});
    bot->SetTargetUnit(other);
    chase = bot->StartCoroutine(bot->PursuitRoutine());
    Engine::GameObject::Destroy(&other->gameObject());
    Steps(2);
    EXPECT_FALSE(chase.IsRunning());

    // Otherwise a whole 5 to 9 s of physics time, the leader walking toward the target meanwhile.
    Unit* far = Creep({100, -300});
    bot->SetTargetUnit(far);
    const glm::vec2 from = bot->GetUnit()->Position();
    const float start = Engine::Time::fixedTime();
    EXPECT_TRUE(RunToEnd(*bot, bot->PursuitRoutine(), 600));
    const float length = Engine::Time::fixedTime() - start;
    EXPECT_GE(length, 5 - 0.03f);
    EXPECT_LE(length, 9 + 0.03f);
    EXPECT_LT(glm::distance(bot->GetUnit()->Position(), far->Position()), glm::distance(from, far->Position()) - 20);
}

// ---- cheats ------------------------------------------------------------------------------------------------------

TEST_F(BotTest, OffScreenABotLosesAtMostTwoAndGainsAtMostOneACycle) {
    const struct {
        const char* name;
        int size;
        int targetSize;
        int afterOneCycle;
    } cases[] = {
        // Local crowd of 20. First of two: ratio 0.618 -> 12. Last of two: ratio 0.5 -> 10.
        {"ten above its target", 22, 12, 20},
        {"eight below its target", 2, 10, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int i = 0; i < 5; ++i) Creep({-300, 40.0f * static_cast<float>(i)});
        gameplay->SetIsStarted(true);
        Grow(*crowds->LocalPlayerCrowd(), 20);
        Crowd* crowd = Bot(c.size, {300, 0});
        UnitControllerAIPlayer* bot = BotOf(*crowd);
        bot->difficulty = 0;

        Steps(49);  // 0.98 s: the first cycle starts 1 s after enabling
        EXPECT_EQ(crowd->Count(), c.size);
        Steps(26);  // 1.5 s: one cheat phase done, the bot is chasing a target for at least 5 s
        EXPECT_EQ(bot->targetCrowdSize, c.targetSize);
        EXPECT_EQ(crowd->Count(), c.afterOneCycle);
        // A unit it took was a free creep, moved next to the leader.
        for (Unit* unit : crowd->Units()) EXPECT_LT(glm::distance(unit->Position(), bot->GetUnit()->Position()), 30);
        Steps(200);  // 5.5 s
        EXPECT_EQ(crowd->Count(), c.afterOneCycle) << "no second cycle before the chase ends";
        EXPECT_EQ(crowd->Master(), bot->GetUnit());
    }
}

TEST_F(BotTest, NoCheatRemovesAUnitInSightOrTheLeader) {
    Engine::Camera* camera = MakeCamera({0, 100});
    UnitControllerAIPlayer* bot = QuietBot(1, {1000, 0}, 0);  // leader far off screen
    Crowd& crowd = *bot->GetUnit()->Crowd();
    // Members on screen, up to the widened edge.
    const glm::vec2 seen[] = {{0.5f, 0.5f}, {-0.2f, 0.5f}, {1.2f, 0.3f}, {0.5f, -0.2f}, {0.3f, 1.2f}};
    for (glm::vec2 viewport : seen) crowd.Add(MakeUnit("seen", GroundAt(*camera, viewport)));
    ASSERT_EQ(crowd.Count(), 6);
    ASSERT_EQ(bot->targetCrowdSize, 0);  // the lone local leader: the target is 0 or 1 unit

    EXPECT_FALSE(bot->DoCheat()) << "every member is in sight";
    EXPECT_EQ(crowd.Count(), 6);
    EXPECT_LE(bot->targetCrowdSize, 1);

    Unit* unseen = MakeUnit("unseen", GroundAt(*camera, {1.3f, 0.5f}));
    crowd.Add(unseen);
    EXPECT_TRUE(bot->DoCheat());
    EXPECT_EQ(crowd.Count(), 6);
    EXPECT_EQ(unseen->Crowd(), nullptr) << "only the member out of sight went";
    EXPECT_FALSE(bot->DoCheat());
    EXPECT_EQ(crowd.Master(), bot->GetUnit());
    EXPECT_TRUE(bot->GetUnit()->IsMaster());
}

TEST_F(BotTest, ABotInSightDoesNotCheat) {
    MakeCamera({300, 0}, 20);
    gameplay->SetIsStarted(true);
    Grow(*crowds->LocalPlayerCrowd(), 20);
    Crowd* crowd = Bot(22, {300, 0});
    BotOf(*crowd)->difficulty = 0;
    Steps(100);
    EXPECT_EQ(crowd->Count(), 22);
}

TEST_F(BotTest, ALeaderWithoutCrowdNeverCheats) {
    UnitControllerAIPlayer* bot = QuietBot(4, {300, 0}, 0);
    Crowd* crowd = bot->GetUnit()->Crowd();
    crowd->Remove(bot->GetUnit());
    EXPECT_FALSE(bot->DoCheat());
    EXPECT_EQ(crowd->Count(), 3);
}

// ---- the ability ---------------------------------------------------------------------------------------------------

TEST_F(BotTest, TheAbilityIsNeverFiredInTheFirstFiveSeconds) {
    const struct {
        float difficulty;
        bool fires;
    } cases[] = {{1, true}, {3, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        TearDown();
        SetUp();
        crowds->abilityInitialCharged = true;
        gameplay->SetIsStarted(true);
        Crowd* crowd = Bot(3, {300, 0});
        UnitControllerAIPlayer* bot = BotOf(*crowd);
        bot->difficulty = c.difficulty;
        ASSERT_TRUE(crowd->IsAbilityCanUse());
        std::optional<float> firedAt;
        for (int i = 0; i < 1500 && !firedAt; ++i) {
            Steps(1);
            if (crowd->IsAbilityInUse()) firedAt = bot->TimeSinceControllerStart();
        }
        EXPECT_EQ(firedAt.has_value(), c.fires);
        if (firedAt) {
            EXPECT_GT(*firedAt, 5);
        }
    }
}

}  // namespace
