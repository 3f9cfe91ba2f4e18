// The unit population: the pre-spawn share and its stored experiment, the starting formation of a crowd by rank, the
// unit finder's filters and rotating cursor, the return of lost members only while nobody sees them, recycling and
// removal, and the auto-spawn that tops the population up to its limit by the end of a timed match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "foundation/save_prefs.h"
#include "match/city_builder.h"
#include "match/city_map.h"
#include "match/game_mode_controller.h"
#include "match/layers.h"
#include "match/map_info.h"
#include "match/path_point.h"
#include "match/paths_controller.h"
#include "match/unit_controller.h"
#include "match/unit_controller_ai_creep.h"
#include "match/unit_controller_input.h"
#include "match/units_controller.h"
#include "match_fixture.h"
#include "profile/users.h"

using Gameplay::MapInfo;
using Gameplay::Paths::PathPoint;
using Gameplay::Paths::PathsController;
using Gameplay::Units::UnitController;
using Gameplay::Units::UnitControllerAICreep;
using Gameplay::Units::UnitControllerInput;
using Gameplay::Units::UnitsController;

namespace {

// Factor in the distances the formation test expects; a change of the crowd's own radius has to be
// matched here.
constexpr float kCrowdRadius = 3;

// Puts a bare UnitsController into the match scene and leaves Init to the tests, because Init
// already spawns units: limits, rank, map and stored settings have to be in place before
// InitUnits. Tests that need only the list or the finder skip Init and add units one by one with
// Creep.
class UnitsTest : public TestSupport::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // Some tests run TearDown and SetUp again in their own body. A pointer kept from the
        // previous scene would make InitUnits skip building a street and pass on a dead network.
        paths = nullptr;
        Data::User* local = Data::Users::Instance()->Local();
        // SetLocalRank works by overwriting the local user's experience, so the value found here
        // is kept for TearDown to put back.
        savedExperience = local->GetScore(Data::Score::Experience);
        // Fixes the stored experiment at 0, which gives the 0.381966 share. Without it the choice
        // would be drawn at random and the creep counts could differ from run to run.
        Brimlark::SavePrefs::SetInt(UnitsController::keyPreSpawnAll, 0);
        units = Engine::GameObject::Create("UnitsController")->AddComponent<UnitsController>();
        UnitsController::RegisterDefaultTemplates();
    }
    void TearDown() override {
        Data::Users::Instance()->Local()->SetScore(Data::Score::Experience, savedExperience);
        MatchTest::TearDown();
    }

    // Rank is derived from experience, so it is set through the score and then read back to check
    // the conversion. A failed ASSERT returns from this helper only; the calling test carries on.
    static void SetLocalRank(int rank) {
        Data::Users& users = *Data::Users::Instance();
        ASSERT_LE(rank, users.RankCount());
        users.Local()->SetScore(Data::Score::Experience, users.RankToExperience(rank));
        ASSERT_EQ(users.Local()->Rank(), rank);
    }

    /// A street of points 10 apart along +x from the origin, each linked to the next.
    void BuildStreet(int count) {
        Engine::GameObject* root = Engine::GameObject::Create("Paths");
        // The tree stays inactive until the points are placed and linked, so that no component
        // comes alive on a half-built network. Init follows once the root is active.
        root->SetActive(false);
        paths = root->AddComponent<PathsController>();
        PathPoint* previous = nullptr;
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* object = Engine::GameObject::Create("point", &root->transform());
            object->transform().SetPosition(glm::vec3(10.0f * static_cast<float>(i), 0, 0));
            auto* point = object->AddComponent<PathPoint>();
            // The link is stored on the earlier point only, so the last point of the street gets
            // no neighbour here. BuildStreet(3) gives points at x = 0, 10 and 20 with the links 0
            // to 10 and 10 to 20.
            if (previous) previous->adjacents.emplace_back(point);
            previous = point;
        }
        root->SetActive(true);
        paths->Init();
    }

    /// A map with one spawn point at `at`.
    static void BuildMap(glm::vec2 at) {
        Engine::GameObject* root = Engine::GameObject::Create("Map");
        root->SetActive(false);
        Engine::GameObject* spawn = Engine::GameObject::Create("spawn", &root->transform());
        spawn->SetTag("Respawn");
        spawn->transform().SetPosition(glm::vec3(at, 0));
        root->AddComponent<MapInfo>()->SetSize({400, 400});
        root->SetActive(true);
    }

    // Falls back to a street of five points, x = 0 to 40, unless the test has already set `paths`.
    // A test with a network of its own must therefore assign it before this call.
    void InitUnits() {
        if (!paths) BuildStreet(5);
        units->Init(*gameplay, *crowds, *paths);
    }

    /// A neutral creep at a position (Kill recycles it while the population allows).
    Unit* Creep(glm::vec2 at) {
        // Relies on new creeps being appended to the list, which makes the last entry the one just
        // spawned.
        units->SpawnCreeps(1, glm::vec3(at, 0));
        return units->Units().back();
    }

    UnitsController* units = nullptr;
    // Null until a test or BuildStreet sets it; InitUnits takes null as the sign that a street is
    // still needed.
    PathsController* paths = nullptr;
    int savedExperience = 0;
};

// ---- pre-spawn --------------------------------------------------------------------------------------------------

TEST_F(UnitsTest, InitPreSpawnsTheShareOfTheFreePopulationAfterTheLocalCrowd) {
    struct Case {
        int stored;
        int creeps;
    };
    // 0.381966 x 495 = 189.07; the experiment's 0.38 x 495 = 188.1.
    for (const Case c : {Case{0, 189}, Case{1, 188}}) {
        SCOPED_TRACE(c.stored);
        // Each case needs a fresh scene, since Init has spawned into the old one. Tearing down
        // first keeps the calls paired: the framework's own SetUp is closed here, and its final
        // TearDown closes the last SetUp.
        TearDown();
        SetUp();
        // Has to come after SetUp, which stores 0 under the same key.
        Brimlark::SavePrefs::SetInt(UnitsController::keyPreSpawnAll, c.stored);
        // Rank 5 gives a local crowd of five, which leaves 495 of the default limit of 500 as the
        // free population.
        SetLocalRank(5);
        InitUnits();
        EXPECT_EQ(crowds->LocalPlayerCrowd()->Count(), 5);
        EXPECT_EQ(static_cast<int>(units->Units().size()), 5 + c.creeps);
        EXPECT_EQ(units->creepsPreSpawnRatio, c.stored ? 0.38f : 0.381966f);
    }
}

TEST_F(UnitsTest, ThePreSpawnExperimentIsDrawnOnceAndKept) {
    // Removes the value SetUp stored, so that the first call finds no key and has to draw.
    Brimlark::SavePrefs::DeleteKey(UnitsController::keyPreSpawnAll);
    units->CreepsPreSpawnRatio();
    ASSERT_TRUE(Brimlark::SavePrefs::HasKey(UnitsController::keyPreSpawnAll));
    const int drawn = Brimlark::SavePrefs::GetInt(UnitsController::keyPreSpawnAll);
    EXPECT_TRUE(drawn == 0 || drawn == 1);
    // A choice drawn anew on each call would very likely change at least once in twenty.
    for (int i = 0; i < 20; ++i) units->CreepsPreSpawnRatio();
    EXPECT_EQ(Brimlark::SavePrefs::GetInt(UnitsController::keyPreSpawnAll), drawn);
}

TEST_F(UnitsTest, AnEmptyNetworkAndMapStillSpawnWithoutFault) {
    Engine::GameObject* root = Engine::GameObject::Create("Paths");
    // A network with no points at all; setting `paths` here also keeps InitUnits from building the
    // usual street.
    paths = root->AddComponent<PathsController>();
    paths->Init();
    units->SetUnitsCountLimit(10);
    InitUnits();  // no map: the local crowd stands at the origin; creeps have no point to start on
    ASSERT_TRUE(units->LocalPlayerUnit());
    EXPECT_EQ(units->LocalPlayerUnit()->Position(), glm::vec2(0));
    EXPECT_EQ(static_cast<int>(units->Units().size()), 1 + 3);  // 0.381966 x 9 = 3.4
    // A batch larger than the population of four, so the lost check is also run with fewer units
    // than it asks for.
    units->checkLostBatchSize = 10;
    Steps(3);
}

// ---- starting formation -----------------------------------------------------------------------------------------

TEST_F(UnitsTest, TheLocalCrowdStartsWithItsRankInUnitsOnAHalfDiscAboveTheLeader) {
    // Rank 1 is the edge case of a leader alone, where the list of distances stays empty; rank 6
    // adds five members.
    for (const int rank : {1, 6}) {
        SCOPED_TRACE(rank);
        TearDown();
        SetUp();
        SetLocalRank(rank);
        BuildMap({20, 30});
        // The limit holds back creeps but does not cut the starting crowd: at rank 6 the six units
        // still appear.
        units->SetUnitsCountLimit(1);  // no creeps
        InitUnits();
        Crowd* local = crowds->LocalPlayerCrowd();
        Unit* leader = units->LocalPlayerUnit();
        ASSERT_TRUE(leader);
        EXPECT_EQ(local->Master(), leader);
        EXPECT_EQ(local->Count(), rank);
        EXPECT_EQ(units->Units().size(), static_cast<size_t>(rank));
        ASSERT_EQ(units->PlayerUnits().size(), 1u);
        EXPECT_EQ(units->PlayerUnits()[0], leader);
        EXPECT_EQ(leader->Position(), glm::vec2(20, 30));
        EXPECT_TRUE(leader->gameObject().GetComponent<UnitControllerInput>());
        EXPECT_NE(leader->gameObject().name().find("(Local)"), std::string::npos);
        EXPECT_FALSE(leader->enabled()) << "the local crowd stands still until the start";

        // Member i stands ln(i + 1) x crowdRadius from the leader, on its +y side.
        std::vector<float> distances;
        for (Unit* unit : units->Units()) {
            if (unit == leader) continue;
            EXPECT_FALSE(unit->enabled());
            EXPECT_TRUE(unit->gameObject().GetComponent<UnitController>());
            const glm::vec2 v = unit->Position() - leader->Position();
            // The small tolerance lets a member on the flat edge of the half disc fall just below
            // zero by rounding.
            EXPECT_GE(v.y, -1e-4f);
            distances.push_back(glm::length(v));
        }
        // Sorting frees the check from the order in the unit list. Index 0 is then member 1 at ln
        // 2 x 3 = 2.08, and for rank 6 index 4 is member 5 at ln 6 x 3 = 5.38.
        std::sort(distances.begin(), distances.end());
        for (size_t i = 0; i < distances.size(); ++i)
            EXPECT_NEAR(distances[i], std::log(static_cast<float>(i + 2)) * kCrowdRadius, 1e-3f);
    }
}

TEST_F(UnitsTest, BotCrowdsSpawnWhenTheyJoinWithUpToThreeUnitsFewerThanTheLocalRank) {
    SetLocalRank(6);
    BuildMap({0, 0});
    units->SetUnitsCountLimit(1);
    InitUnits();
    // The start size varies from bot to bot, so twelve of them give the bounds 6 - 3 = 3 and 6 a
    // fair trial. They join after Init, and each must have its leader by the time AddBotCrowd
    // returns.
    for (int i = 0; i < 12; ++i) {
        Crowd* bot = AddBotCrowd("bot" + std::to_string(i));
        ASSERT_TRUE(bot->Master());
        EXPECT_GE(bot->Count(), 3);
        EXPECT_LE(bot->Count(), 6);
        EXPECT_FALSE(bot->Master()->gameObject().GetComponent<UnitControllerInput>());
    }
    // Twelve bots and the local player. A second spawn for a crowd already led would push the
    // count above 13.
    EXPECT_EQ(units->PlayerUnits().size(), 13u) << "a crowd that has its leader is not spawned again";
    EXPECT_EQ(units->LocalPlayerUnit(), crowds->LocalPlayerCrowd()->Master());
}

// ---- the unit finder --------------------------------------------------------------------------------------------

TEST_F(UnitsTest, GetHandsOutUnitsInTurnAndNoneFromAListOfOne) {
    // The cursor starts on index 0 and moves on before it examines a unit, ending the round when
    // it is back where it began. With one unit nothing is examined; with a, b, c the calls give
    // indices 1, 2, 0, 1.
    Unit* a = Creep({0, 0});
    EXPECT_EQ(units->Get(), nullptr) << "the unit at the cursor is never examined";
    Unit* b = Creep({10, 0});
    Unit* c = Creep({20, 0});
    EXPECT_EQ(units->Get(), b);
    EXPECT_EQ(units->Get(), c);
    EXPECT_EQ(units->Get(), a);
    EXPECT_EQ(units->Get(), b);
}

TEST_F(UnitsTest, GetFiltersUnits) {
    // Two crowds and neutral creeps along the x axis, a wall at x = 25 between the crowds and the creeps, and a
    // camera that sees x = -17 .. 47 of the axis.
    Crowd* local = crowds->LocalPlayerCrowd();
    // The crowds are given different sizes, two for the local one and three for the bot, so that a
    // crowdMaxSize of 2 can tell them apart.
    Crowd* bot = AddBotCrowd("bot");
    Unit* localLeader = Creep({0, 0});
    local->SetMaster(localLeader);
    Unit* localMember = Creep({5, 0});
    local->Add(localMember);
    Unit* botLeader = Creep({10, 0});
    bot->SetMaster(botLeader);
    Unit* botMember1 = Creep({15, 0});
    bot->Add(botMember1);
    Unit* botMember2 = Creep({20, 0});
    bot->Add(botMember2);
    Unit* near = Creep({30, 0});
    Unit* far = Creep({300, 0});
    Engine::GameObject* wall = Engine::GameObject::Create("wall");
    wall->SetLayer(Gameplay::Units::Layers::Default);
    wall->transform().SetPosition({25, 0, 0});
    // The box spans x = 24 to 26 and y = -5 to 5. The straight line from (0, 5) to the creep at x
    // = 30 crosses x = 25 at y = 0.83, and the one to x = 300 at y = 4.58, so both are blocked;
    // the bot member at x = 20 lies in front of it.
    wall->AddComponent<Engine::BoxCollider2D>()->SetSize({2, 10});
    // The creep at x = 30 is in view and the one at x = 300 is not, which leaves the far one as
    // the only cheatable unit.
    MakeCamera({15, 0}, 100);

    using Filter = UnitsController::Filter;
    struct Case {
        const char* name;
        Filter filter;
        std::vector<Unit*> expected;
    };
    // A neutral unit counts as a crowd of size 0, so it passes each size limit. A crowdMaxSize of
    // 0 is thus a real limit that admits neutral units only, not a way of leaving the filter out.
    const Case cases[] = {
        {"none", Filter{}, {localLeader, localMember, botLeader, botMember1, botMember2, near, far}},
        {"crowdIgnore", Filter{.crowdIgnore = bot}, {localLeader, localMember, near, far}},
        {"crowdNone", Filter{.crowdNone = true}, {near, far}},
        {"crowdLocalPlayer", Filter{.crowdLocalPlayer = true}, {localLeader, localMember}},
        {"crowdMaxSize", Filter{.crowdMaxSize = 2}, {localLeader, localMember, near, far}},
        {"crowdMaxSize 0", Filter{.crowdMaxSize = 0}, {near, far}},
        {"cheatable", Filter{.cheatable = true}, {far}},
        {"reachableFrom",
         Filter{.reachableFrom = glm::vec2(0, 5)},
         {localLeader, localMember, botLeader, botMember1, botMember2}},
        {"area", Filter{.area = Brimlark::Circle({10, 0}, 5)}, {botLeader}},  // strictly inside: not x = 5, 15
        {"combined", Filter{.crowdNone = true, .cheatable = true}, {far}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Unit*> found;
        // A call yields at most one unit, so seven matches need seven calls; the extra one may
        // repeat a unit. Null is skipped because a lone match under the cursor is not examined.
        for (size_t i = 0; i < units->Units().size() + 1; ++i)
            if (Unit* unit = units->Get(c.filter)) found.push_back(unit);
        // Order and repeats depend on where the previous case left the cursor, so both lists are
        // compared as sets, sorted by address.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        std::vector<Unit*> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }

    // The nearest search walks round from the cursor too, and the unit the cursor stands on is not examined.
    ASSERT_EQ(units->Get({.area = Brimlark::Circle({300, 0}, 1)}), far);  // the cursor stays on `far`
    EXPECT_EQ(units->Get({.nearestPosition = glm::vec2(58, 3)}), near);
    // Of the local crowd's two units, the member at x = 5 is nearer to x = 58 than the leader at x
    // = 0, although it comes later in the list.
    EXPECT_EQ(units->Get({.nearestPosition = glm::vec2(58, 3),
                          .crowdIgnore = nullptr,
                          .crowdNone = false,
                          .crowdLocalPlayer = true}),
              localMember);
    // That `far` can be returned again shows that the nearest searches have moved the cursor off
    // it.
    EXPECT_EQ(units->Get({.nearestPosition = glm::vec2(0, 0), .crowdNone = true, .cheatable = true}), far);
    EXPECT_EQ(units->Get({.area = Brimlark::Circle({1000, 0}, 5)}), nullptr);
    // Parks the cursor on `near`, so the next search has to pass over the closest unit, 28 away,
    // and settle for the bot member at x = 20, 38 away.
    ASSERT_EQ(units->Get({.area = Brimlark::Circle({30, 0}, 1)}), near);
    EXPECT_EQ(units->Get({.nearestPosition = glm::vec2(58, 3)}), botMember2) << "the cursor's unit is skipped";
    // The kill reward draws on the same finder: a free unit out of sight.
    EXPECT_FALSE(crowds->hooks.takeRewardCreep) << "not before Init";
}

TEST_F(UnitsTest, TheKillRewardTakesFreeCreepsOutOfSightAndSpawnsTheRest) {
    units->SetUnitsCountLimit(1);
    // The hooks used below are installed by Init, so it has to run although this test needs no
    // starting population.
    InitUnits();
    MakeCamera({0, 0});
    Unit* hidden = Creep({300, 0});
    Creep({5, 0});  // in sight
    ASSERT_TRUE(crowds->hooks.takeRewardCreep);
    EXPECT_EQ(crowds->hooks.takeRewardCreep(), hidden);
    const size_t before = units->Units().size();
    // The population is already above its limit of 1 here, and the three creeps still appear: this
    // hook is not held back by the limit.
    crowds->hooks.spawnCreeps(3, glm::vec3(7, 8, 0));
    ASSERT_EQ(units->Units().size(), before + 3);
    EXPECT_EQ(units->Units().back()->Position(), glm::vec2(7, 8));
    EXPECT_EQ(units->Units().back()->Crowd(), nullptr);
}

// ---- lost members -----------------------------------------------------------------------------------------------

TEST_F(UnitsTest, ALostMemberIsBroughtBackOnlyWhileOffScreen) {
    // A crowd of 100 (R = sqrt(1000) = 31.6) with one member 40 units from its leader.
    Crowd* local = crowds->LocalPlayerCrowd();
    Unit* leader = Creep({0, 0});
    local->SetMaster(leader);
    // The 98 members serve only to raise the count to 100 and with it the radius. The unit at
    // distance 40 counts as lost because it lies beyond 31.6.
    for (int i = 0; i < 98; ++i) local->Add(Creep({0, 0.5f}));
    Unit* lost = Creep({40, 0});
    local->Add(lost);
    ASSERT_EQ(local->Count(), 100);
    // One call checks one unit, so as many calls as there are units take the check once round the
    // list.
    const auto checkAll = [&] {
        for (size_t i = 0; i < units->Units().size(); ++i) units->CheckLostNextUnit();
    };

    checkAll();
    EXPECT_EQ(lost->Position(), glm::vec2(40, 0)) << "without a camera nothing is moved";

    Engine::Camera* camera = MakeCamera({40, 0});
    checkAll();
    EXPECT_EQ(lost->Position(), glm::vec2(40, 0)) << "a unit in sight is never moved";

    camera->transform().SetPosition(camera->transform().position() + glm::vec3(0, 200, 0));
    // Confirms the precondition: with the camera moved 200 along y, the unit's present place is
    // out of sight. Otherwise the next check could leave it alone for the wrong reason.
    ASSERT_TRUE(units->CheckCheatable({40, 0, 0}));
    checkAll();
    const glm::vec2 back = lost->Position();
    EXPECT_LT(glm::length(back - leader->Position()), 40 - 1);
    // The unit must also land out of view. The depth is tested along with x and y, since a point
    // behind the camera can still project into the 0..1 square.
    const glm::vec3 seen = camera->WorldToViewportPoint(glm::vec3(back, 0));
    EXPECT_FALSE(seen.z >= 0 && seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1);
}

TEST_F(UnitsTest, ALostMemberThatWouldLandInSightReappearsJustOutOfIt) {
    Crowd* local = crowds->LocalPlayerCrowd();
    Unit* leader = Creep({0, 0});
    local->SetMaster(leader);
    // With two units the radius is 4.47, so 60 is far beyond it, and the spot 0.618 x 4.47 = 2.76
    // from the leader is in plain view.
    Unit* lost = Creep({0, -60});  // behind the camera, out of sight
    local->Add(lost);
    Engine::Camera* camera = MakeCamera({0, 0});
    ASSERT_TRUE(units->CheckCheatable({0, -60, 0}));
    // R = sqrt(20): the spot 0.618 R toward the unit is on screen, so the unit goes out to the corners' circle.
    for (int i = 0; i < 2; ++i) units->CheckLostNextUnit();
    const glm::vec2 back = lost->Position();
    EXPECT_NE(back, glm::vec2(0, -60));
    const glm::vec3 seen = camera->WorldToViewportPoint(glm::vec3(back, 0));
    // In viewport units the centre is (0.5, 0.5) and a corner lies sqrt(0.5) = 0.707 away. The
    // circle through the corners meets the screen only at those four points.
    const float fromCentre = glm::length(glm::vec2(seen) - glm::vec2(0.5f));
    EXPECT_NEAR(fromCentre, 1 / 1.4142135f, 1e-3f);
    EXPECT_LT(seen.y, 0.5f) << "on the unit's side of the screen";
}

// ---- recycling and removal --------------------------------------------------------------------------------------

TEST_F(UnitsTest, KillRecyclesCreepsWithinTheLimitAndRemovesUnitsBeyondIt) {
    BuildStreet(3);
    Crowd* bot = AddBotCrowd("bot");
    Unit* leader = Creep({0, 0});
    bot->SetMaster(leader);
    Unit* taken = Creep({100, 100});
    bot->Add(taken);
    // Joining a crowd disables the creep controller instead of removing it, so recycling the unit
    // only has to enable it again.
    auto* creepController = taken->gameObject().GetComponent<UnitControllerAICreep>();
    ASSERT_FALSE(creepController->enabled()) << "a member's creep controller is switched off";

    units->Kill(taken);
    EXPECT_EQ(taken->Crowd(), nullptr);
    EXPECT_TRUE(creepController->enabled());
    EXPECT_EQ(units->Units()[1], taken) << "a recycled creep keeps its place";
    const glm::vec2 p = taken->Position();
    EXPECT_EQ(p.y, 0);
    EXPECT_TRUE(p.x == 0 || p.x == 10 || p.x == 20) << "restarted on a path point";

    // A plain member (a crowd's starting member) is replaced by a creep controller when recycled directly.
    Unit* member = Creep({50, 50});
    Engine::GameObject::Destroy(member->gameObject().GetComponent<UnitControllerAICreep>());
    // Destruction takes effect with the step; only then is the plain controller the unit's sole
    // one.
    Steps(1);
    member->gameObject().AddComponent<UnitController>();
    bot->Add(member);
    units->RecycleCreep(member);
    Steps(1);
    EXPECT_EQ(member->Crowd(), nullptr);
    EXPECT_TRUE(member->gameObject().GetComponent<UnitControllerAICreep>());
    std::vector<UnitController*> controllers;
    // Asking for the base type collects derived controllers too, so a count of one shows that the
    // plain controller is gone and not merely joined by the creep one.
    member->gameObject().GetComponents(controllers);
    EXPECT_EQ(controllers.size(), 1u);

    // Beyond the limit: out of the list (the last unit takes its place) and destroyed.
    Unit* a = Creep({0, 200});
    Unit* last = Creep({0, 210});
    // Five units are listed by now, so a limit of 2 makes the next Kill remove its unit instead of
    // recycling it.
    units->SetUnitsCountLimit(2);
    // Returns the list's size for a unit that is not in it, which is how the removal is checked
    // below.
    const auto indexOf = [&](Unit* u) {
        return std::find(units->Units().begin(), units->Units().end(), u) - units->Units().begin();
    };
    const auto aIndex = indexOf(a);
    const Engine::Ref<Unit> aRef(a);
    units->Kill(a);
    // Filling the gap with the last unit avoids shifting the list, but changes that unit's index;
    // code holding indices across a Kill must allow for it.
    EXPECT_EQ(indexOf(last), aIndex);
    EXPECT_EQ(indexOf(a), static_cast<long>(units->Units().size()));
    Steps(1);
    EXPECT_FALSE(aRef);

    // A leader is taken out of its crowd and deactivated, not destroyed.
    units->Kill(leader);
    EXPECT_EQ(leader->Crowd(), nullptr);
    EXPECT_TRUE(leader->IsAlive());
    EXPECT_FALSE(leader->gameObject().activeSelf());

    // A unit the controller does not own leaves its crowd but is left alone.
    Unit* stranger = MakeUnit("stranger");
    bot->Add(stranger);
    units->Kill(stranger);
    EXPECT_EQ(stranger->Crowd(), nullptr);
    EXPECT_TRUE(stranger->gameObject().activeSelf());
    units->Kill(nullptr);
}

// ---- the match --------------------------------------------------------------------------------------------------

TEST_F(UnitsTest, TheStartEnablesEveryUnitAndAutoSpawnReachesTheLimitAsTheTimerRunsOut) {
    BuildMap({0, 0});
    players->TeamCount = 1;  // no bots: no kill rewards add creeps of their own
    units->SetUnitsCountLimit(60);
    auto* mode = Engine::GameObject::Create("GameModeController")->AddComponent<Gameplay::GameModeController>();
    mode->modeTimerDuration = 10;  // its Init is not called: it neither counts down nor finishes the match
    Gameplay::GameModeController::SetMode(Gameplay::GameMode::Timer);
    InitUnits();
    const size_t preSpawned = units->Units().size();
    Steps(100);
    EXPECT_EQ(units->Units().size(), preSpawned) << "no auto-spawn before the start";

    gameplay->SetIsStarted(true);
    // Counted again after the start, because the spawn speed is worked out from the population at
    // that moment.
    const int atStart = static_cast<int>(units->Units().size());
    for (Unit* unit : units->Units()) EXPECT_TRUE(unit->enabled());
    // The speed spreads the missing units evenly over the timer. With 24 units at the start it
    // would be 36 / 10 = 3.6 a second, or 18 more after 5 s.
    EXPECT_FLOAT_EQ(units->creepsAutoSpawnSpeed, static_cast<float>(60 - atStart) / 10);

    Steps(250);  // 5 s: half way
    EXPECT_NEAR(static_cast<float>(units->Units().size()), atStart + (60 - atStart) / 2.0f, 1.5f);
    // Another 6 s brings the total to 11 s, past the 10 s of the timer, so the last fraction of a
    // unit has had time to arrive.
    Steps(300);
    EXPECT_EQ(units->Units().size(), 60u);
    Steps(100);
    EXPECT_EQ(units->Units().size(), 60u) << "never beyond the limit";
}

TEST_F(UnitsTest, AtTheFinishTheLocalLeaderIsHandedToTheBotController) {
    units->SetUnitsCountLimit(1);
    int handed = 0;
    // Stands in for the real bot controller and counts the calls, so the hand-over can be checked
    // without any bot behaviour.
    units->addBotController = [&](Engine::GameObject& leader) {
        ++handed;
        return leader.AddComponent<UnitController>();
    };
    InitUnits();
    Unit* leader = units->LocalPlayerUnit();
    gameplay->SetIsStarted(true);
    // Drops whatever was counted before the finish; only the hand-over at the end is of interest.
    handed = 0;
    gameplay->SetIsFinished(true);
    EXPECT_EQ(handed, 1);
    // The input controller is gone only after a step has run.
    Steps(1);
    EXPECT_FALSE(leader->gameObject().GetComponent<UnitControllerInput>());
}

// ---- a whole scene ----------------------------------------------------------------------------------------------

TEST_F(UnitsTest, TheDefaultCityFillsWithCreepsOnItsStreets) {
    const Gameplay::CityMap map = Gameplay::CityMap::Load(Engine::Resources::PathOf("maps/default.json"));
    const Gameplay::CityObjects city = Gameplay::BuildCity(map);
    paths = city.paths;
    paths->Init();
    InitUnits();
    const Crowd* local = crowds->LocalPlayerCrowd();
    ASSERT_TRUE(local->Master());
    // The free places, 500 less the local crowd, are multiplied by the share and rounded to the
    // nearest whole number: a crowd of 5 gives 189 creeps.
    EXPECT_EQ(static_cast<int>(units->Units().size()),
              local->Count() + static_cast<int>(std::nearbyint(0.381966f * static_cast<float>(500 - local->Count()))));
    for (Unit* unit : units->Units()) {
        // Crowd members stand in formation round their leader, not on path points, so only neutral
        // units are checked.
        if (unit->Crowd()) continue;
        // Looks up the network's point for the creep's own position; a distance of practically
        // zero means the creep stands on it.
        const glm::vec3 point = paths->GetPathPoint(glm::vec3(unit->Position(), 0))->Position();
        EXPECT_LT(glm::length(glm::vec2(point) - unit->Position()), 1e-3f) << "a creep starts on a path point";
        EXPECT_FALSE(map.InsideBuilding(unit->Position()));
    }
    gameplay->SetIsStarted(true);
    Steps(50);
    EXPECT_EQ(crowds->Crowds().size(), static_cast<size_t>(players->TeamCount));
    for (const Crowd* crowd : crowds->Crowds()) EXPECT_TRUE(crowd->Master());
}

// ---- a safe start ------------------------------------------------------------------------------------------------

/// One match's start on the default city per seed and local rank: the spawn points' shuffle and the bots' start sizes
/// follow the seed, the start sizes the rank.
class SafeStartTest : public UnitsTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(SafeStartTest, NoBotCrowdStartsWithinReachOfTheLocalLeader) {
    const auto [seed, rank] = GetParam();
    SetLocalRank(rank);
    // Seeded after SetUp and before the city and units are built, so that the same seed repeats
    // the same draws from there on.
    Engine::Random::InitState(static_cast<uint64_t>(seed));
    const Gameplay::CityMap map = Gameplay::CityMap::Load(Engine::Resources::PathOf("maps/default.json"));
    const Gameplay::CityObjects city = Gameplay::BuildCity(map);
    paths = city.paths;
    paths->Init();
    InitUnits();
    const glm::vec2 local = units->LocalPlayerUnit()->Position();
    // The bot crowds get their leaders at the start. The count is asserted before the loop, which
    // would otherwise pass by having too few leaders to compare.
    gameplay->SetIsStarted(true);
    ASSERT_EQ(units->PlayerUnits().size(), static_cast<size_t>(players->TeamCount));
    for (const Unit* leader : units->PlayerUnits()) {
        if (leader == units->LocalPlayerUnit()) continue;
        EXPECT_GE(glm::distance(leader->Position(), local), units->safeStartReach) << leader->gameObject().name();
    }
}

// Range leaves out its end, so the seeds are 1 to 40; with ranks 1 and 6 that makes 80 runs.
INSTANTIATE_TEST_SUITE_P(SeedsAndRanks, SafeStartTest,
                         ::testing::Combine(::testing::Range(1, 41), ::testing::Values(1, 6)));

}  // namespace
