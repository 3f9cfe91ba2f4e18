// Crowds: membership, the transfer budget over time, the lazy rating with its binary-search place, and the ability
// with its charge, reserve, speed ratio and pass-through layer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "match/layers.h"
#include "match_fixture.h"

using Gameplay::AbilityPerk;
using Gameplay::Units::Layers;

namespace {

// Drives crowds through the match fixture: tests add bot crowds beside the local player's crowd,
// fill them with units, then advance physics with Steps, whose step is 0.02 s, and read the crowds
// back. Expected values are therefore step counts turned into seconds, such as 50 steps for 1 s.
// The first group covers membership, the transfer budget and the rating. The ability tests use
// their own fixture, which feeds a replaceable perk through a hook and counts the steps until the
// ability stops. Order matters in them: charge is set first, then the ability is switched on, then
// time is stepped.
class CrowdTest : public TestSupport::MatchTest {};

TEST_F(CrowdTest, AddingMovesAUnitBetweenCrowdsAndEveryAssignmentIsAnnounced) {
    Crowd* red = AddBotCrowd("red");
    Crowd* blue = AddBotCrowd("blue");
    Unit* leader = Fill(*red, 3);
    Unit* unit = AMember(*red);
    std::vector<Crowd*> announced;
    // The listener is attached after Fill, so the unit's first joining of red is not in the list.
    // The expected pair then shows that a move from red to blue is one announcement, with no null
    // in between, and that the refused Remove from red announces nothing.
    unit->OnCrowdChanged.AddListener([&](Crowd* c) { announced.push_back(c); });

    blue->Add(unit);
    EXPECT_EQ(red->Count(), 2);
    EXPECT_EQ(blue->Count(), 1);
    EXPECT_EQ(unit->Crowd(), blue);
    red->Remove(unit);  // not a member of red: nothing
    EXPECT_EQ(unit->Crowd(), blue);
    blue->Remove(unit);
    EXPECT_EQ(unit->Crowd(), nullptr);
    EXPECT_EQ(announced, (std::vector<Crowd*>{blue, nullptr}));

    blue->Add(leader);  // a leader taken keeps being named by its old crowd, but leads nothing
    EXPECT_EQ(red->Master(), leader);
    EXPECT_FALSE(leader->IsMaster());
    // The taken leader reports the plain speed of 5, although red still names it as its master.
    EXPECT_EQ(leader->MoveSpeed(), 5.0f);
}

TEST_F(CrowdTest, ADestroyedMemberLeavesItsCrowd) {
    Crowd* red = AddBotCrowd("red");
    Fill(*red, 4);
    // The whole game object is destroyed, not just the unit component. The step that follows lets
    // the destruction reach the crowd before its list is read, so 4 units become 3 and no dead
    // unit is left among them.
    Engine::GameObject::Destroy(&AMember(*red)->gameObject());
    Steps(1);
    EXPECT_EQ(red->Count(), 3);
    for (Unit* unit : red->Units()) EXPECT_TRUE(unit->IsAlive());
}

// The budget gains 5 a second, or 0.1 per step. Five steps give 0.5, below the price of 1, so the
// take is refused; ten give 1 and it is allowed. The next 100 steps would add 10, but the budget
// stops at 2.
TEST_F(CrowdTest, TheBudgetRefillsFivePerSecondUpToTwo) {
    Crowd* red = AddBotCrowd("red");
    EXPECT_EQ(red->InteractionsCountLimit, 0.0f);
    Steps(5);  // 0.1 s
    EXPECT_NEAR(red->InteractionsCountLimit, 0.5f, 1e-4f);
    // A null argument stands for a unit that belongs to no crowd, so only red's own budget is
    // asked.
    EXPECT_FALSE(red->TryInteract(nullptr)) << "a new crowd takes nothing before 0.2 s";
    Steps(5);
    EXPECT_TRUE(red->TryInteract(nullptr));
    Steps(100);
    EXPECT_FLOAT_EQ(red->InteractionsCountLimit, 2.0f);
}

// Both budgets have to be checked before either is charged. With 1.5 and 0.5 the second side
// cannot pay 1, and red must not lose its share. With 1.5 and 1 both pay, leaving 0.5 and 0, so a
// budget of exactly 1 is enough.
TEST_F(CrowdTest, TakingFromACrowdCostsBothSidesAndARefusalChangesNothing) {
    Crowd* red = AddBotCrowd("red");
    Crowd* blue = AddBotCrowd("blue");
    red->InteractionsCountLimit = 1.5f;
    blue->InteractionsCountLimit = 0.5f;
    EXPECT_FALSE(red->TryInteract(blue));
    EXPECT_FLOAT_EQ(red->InteractionsCountLimit, 1.5f);
    EXPECT_FLOAT_EQ(blue->InteractionsCountLimit, 0.5f);
    blue->InteractionsCountLimit = 1;
    EXPECT_TRUE(red->TryInteract(blue));
    EXPECT_FLOAT_EQ(red->InteractionsCountLimit, 0.5f);
    EXPECT_FLOAT_EQ(blue->InteractionsCountLimit, 0);
}

// An idle crowd touching three neutral units at once takes two in the same physics step and the third once the
// budget has climbed back to 1, about 0.2 s later.
TEST_F(CrowdTest, AfterAPauseTwoAreTakenAtOnceAndTheThirdAboutAFifthOfASecondLater) {
    Crowd* red = AddBotCrowd("red");
    Unit* leader = Fill(*red, 1, glm::vec2(0));
    // One second of idling would add 5, so the budget is certainly at its cap of 2 before the
    // units appear.
    Steps(50);
    ASSERT_FLOAT_EQ(red->InteractionsCountLimit, 2.0f);
    for (glm::vec2 at : {glm::vec2(0.9f, 0), glm::vec2(-0.9f, 0), glm::vec2(0, 0.9f)}) MakeUnit("creep", at);
    Steps(1);
    // The leader and two of the three units: the cap of 2 pays for two takes in one step and
    // leaves nothing for the third.
    EXPECT_EQ(red->Count(), 3);
    const double twoTaken = Engine::Time::fixedTime();
    double thirdTaken = -1;
    // Thirty steps are 0.6 s, three times the expected wait. The start value of -1 marks a third
    // unit that was not taken in that time.
    for (int i = 0; i < 30 && thirdTaken < 0; ++i) {
        Steps(1);
        if (red->Count() == 4) thirdTaken = Engine::Time::fixedTime();
    }
    ASSERT_GT(thirdTaken, 0) << "the third unit was never taken";
    EXPECT_NEAR(thirdTaken - twoTaken, 0.2, 0.03);
    EXPECT_TRUE(leader->IsMaster());
}

// Sizes 9, 7, 7 and 3: the binary search meets a 7 first for both tied crowds.
TEST_F(CrowdTest, TheRatingPlacesLargerCrowdsFirstAndTiedCrowdsMayShareAPlace) {
    Crowd* local = crowds->LocalPlayerCrowd();
    Crowd* seven = AddBotCrowd("seven");
    Crowd* nine = AddBotCrowd("nine");
    Crowd* otherSeven = AddBotCrowd("other seven");
    Fill(*local, 3);
    Fill(*seven, 7);
    Fill(*nine, 9);
    Fill(*otherSeven, 7);

    EXPECT_EQ(crowds->GetCrowdIndexInRating(*nine), 0);
    EXPECT_EQ(crowds->GetCrowdIndexInRating(*seven), 1);
    EXPECT_EQ(crowds->GetCrowdIndexInRating(*otherSeven), 1);
    // Sorted, the sizes are 9, 7, 7, 3. Both sevens report place 1, yet the crowd of 3 still
    // reports 3, because a tie does not move the places behind it.
    EXPECT_EQ(crowds->GetCrowdIndexInRating(*local), 3);
    const auto rated = crowds->RatedCrowds();
    EXPECT_EQ(rated[0], nine);
    EXPECT_EQ(rated[3], local);
    // Equal data pointers mean the list is sorted in place, so asking for the rating also changes
    // the order seen through Crowds().
    EXPECT_EQ(rated.data(), crowds->Crowds().data()) << "the rating is the crowd list itself";
}

TEST_F(CrowdTest, TheRatingSortsOncePerStepAndPlacesACrowdThatGrewSinceByInsertion) {
    Crowd* local = crowds->LocalPlayerCrowd();
    Crowd* seven = AddBotCrowd("seven");
    Crowd* nine = AddBotCrowd("nine");
    Fill(*local, 3);
    Fill(*seven, 7);
    Fill(*nine, 9);
    Steps(1);
    // This read sorts the list for the current step as 9, 7, 3. Without it the growth below would
    // be included in the step's first sort.
    ASSERT_EQ(crowds->RatedCrowds()[2], local);
    // The local crowd grows to 8 within the same step: the list is not re-sorted, and the search reports where 8
    // would be inserted.
    for (int i = 0; i < 5; ++i) local->Add(MakeUnit("extra"));
    // The list still stands in the order 9, 7, local, while local now has 8 units. The search
    // places 8 after 9 and before 7, which is index 1, although the crowd itself still sits at
    // index 2.
    EXPECT_EQ(crowds->GetCrowdIndexInRating(*local), 1);
    EXPECT_EQ(crowds->Crowds()[2], local);
    Steps(1);
    // The place is asked for before Crowds() is read, so the new step's sort has been done and the
    // list is really 9, 8, 7.
    EXPECT_EQ(crowds->GetCrowdIndexInRating(*local), 1);
    EXPECT_EQ(crowds->Crowds()[1], local);
}

TEST_F(CrowdTest, AnEmptyCrowdIsRatedLastAndHasNoCentre) {
    Crowd* empty = AddBotCrowd("empty");
    Fill(*crowds->LocalPlayerCrowd(), 2, glm::vec2(10, 0));
    EXPECT_EQ(crowds->GetCrowdIndexInRating(*empty), 1);
    // With no units there is nothing to average, and the centre is given as the origin instead of
    // a division by zero.
    EXPECT_EQ(empty->CenterOfMass(), glm::vec2(0));
    EXPECT_NEAR(crowds->LocalPlayerCrowd()->CenterOfMass().x, 10, 1e-4);
    EXPECT_NEAR(crowds->LocalPlayerCrowd()->CenterOfMass().y, 0.6, 1e-4);
}

// Gives each test a bot crowd of three with a known leader and a perk it can change. The hook
// reads the perk member when it is called, so a test may assign another perk after SetUp, as long
// as it does so before the ability starts.
class AbilityTest : public TestSupport::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        crowds->hooks.abilityPerkOf = [this](const Crowd&) { return perk; };
        crowd = AddBotCrowd("red");
        leader = Fill(*crowd, 3);
    }
    /// Physics steps until the ability ends (at most `limit`); returns their number.
    int StepsUntilTheAbilityEnds(int limit = 2000) {
        int steps = 0;
        // The limit stops an ability that would not end from hanging the run: 2000 steps are 40 s,
        // far beyond the 5 s duration, so the time checks of the callers would then fail.
        while (crowd->IsAbilityInUse() && steps < limit) {
            Steps(1);
            ++steps;
        }
        return steps;
    }
    // The first value multiplies the leader's speed and the second switches the members to the
    // pass-through layer.
    AbilityPerk perk{2, false};
    Crowd* crowd = nullptr;
    Unit* leader = nullptr;
};

TEST_F(AbilityTest, AFullChargeLastsTheDurationAndTheLeadersSpeedComesBack) {
    crowd->SetAbilityCharge(1);
    ASSERT_TRUE(crowd->IsAbilityCanUse());
    crowd->SetIsAbilityInUse(true);
    EXPECT_TRUE(crowd->IsAbilityInUse());
    EXPECT_FLOAT_EQ(leader->OwnMoveSpeed(), 10);
    EXPECT_FLOAT_EQ(AMember(*crowd)->MoveSpeed(), 10) << "members move at their leader's speed";
    const int steps = StepsUntilTheAbilityEnds();
    // Five seconds are 250 steps; the tolerance of 0.041 allows about two steps either way. The
    // speed is 5 times the ratio 2 while the ability runs and 5 again afterwards.
    EXPECT_NEAR(steps * 0.02, 5.0, 0.041);
    EXPECT_FLOAT_EQ(leader->OwnMoveSpeed(), 5);
    EXPECT_LT(crowd->AbilityCharge(), 0.01f);
}

TEST_F(AbilityTest, NoChargeIsRegainedWhileTheAbilityRunsAndTenSecondsRechargeIt) {
    crowd->SetAbilityCharge(1);
    crowd->SetIsAbilityInUse(true);
    Steps(100);
    // 100 steps are 2 s of a 5 s duration, so 0.4 is spent. Any recharge during the run would lift
    // the result above 0.6.
    EXPECT_NEAR(crowd->AbilityCharge(), 0.6f, 0.01f);
    StepsUntilTheAbilityEnds();
    Steps(250);
    EXPECT_NEAR(crowd->AbilityCharge(), 0.5f, 0.01f);
    EXPECT_FALSE(crowd->IsAbilityCanUse());
    // After the end, 250 steps are 5 s of the 10 s recharge, giving 0.5. Another 260 steps add
    // 0.52, a little more than needed, so small rounding cannot leave the charge just short of
    // full.
    Steps(260);
    EXPECT_TRUE(crowd->IsAbilityCanUse());
}

TEST_F(AbilityTest, ARechargePickedUpWhileItRunsIsAFullChargeRightAfterTheEnd) {
    crowd->SetAbilityCharge(1);
    crowd->SetIsAbilityInUse(true);
    Steps(50);
    crowd->SetAbilityChargeReserve(1);  // what a recharge bonus does while the ability runs
    EXPECT_TRUE(crowd->IsAbilityInUse());
    const int steps = StepsUntilTheAbilityEnds();
    EXPECT_NEAR((50 + steps) * 0.02, 5.0, 0.041) << "the reserve does not lengthen the running ability";
    // The reserve is moved into the charge when the ability ends: charge 1, reserve 0.
    EXPECT_FLOAT_EQ(crowd->AbilityCharge(), 1);
    EXPECT_FLOAT_EQ(crowd->AbilityChargeReserve(), 0);
    EXPECT_FLOAT_EQ(leader->OwnMoveSpeed(), 5);
}

TEST_F(AbilityTest, FiringAgainWithAReserveRefillsTheRunningAbilityWithoutASecondRoutine) {
    crowd->SetAbilityCharge(1);
    crowd->SetIsAbilityInUse(true);
    Steps(150);  // 3 s: 0.4 left
    crowd->SetAbilityChargeReserve(1);
    const size_t routines = Engine::Runtime::RunningRoutineCount();
    crowd->SetIsAbilityInUse(true);
    // Firing again must not start a second routine beside the running one. The refill raises the
    // charge from 0.4 to 1, so a full 5 s follows, and the speed stays at 10 rather than becoming
    // 20.
    EXPECT_EQ(Engine::Runtime::RunningRoutineCount(), routines);
    EXPECT_FLOAT_EQ(crowd->AbilityCharge(), 1);
    EXPECT_FLOAT_EQ(leader->OwnMoveSpeed(), 10) << "the speed is not multiplied twice";
    const int steps = StepsUntilTheAbilityEnds();
    EXPECT_NEAR(steps * 0.02, 5.0, 0.041) << "a further full duration";
    EXPECT_FLOAT_EQ(leader->OwnMoveSpeed(), 5);
}

TEST_F(AbilityTest, ACrowdCreatedChargedCanFireAtOnce) {
    // The flag is read when a crowd is created, so the crowd made in SetUp, before the flag was
    // set, stays uncharged.
    crowds->abilityInitialCharged = true;
    Crowd* charged = AddBotCrowd("charged");
    EXPECT_TRUE(charged->IsAbilityCanUse());
    EXPECT_FALSE(crowd->IsAbilityCanUse());
}

// The pass-through layer goes to the members present when the ability starts and comes off the members present when
// it ends: a unit taken meanwhile keeps the normal layer, a unit lost meanwhile keeps the pass-through layer.
TEST_F(AbilityTest, NoclipSwitchesTheLayerOfTheMembersPresentAtTheStartAndAtTheEnd) {
    perk = {1, true};
    Crowd* other = AddBotCrowd("other");
    Fill(*other, 1);
    Unit* lost = AMember(*crowd);
    crowd->SetAbilityCharge(1);
    crowd->SetIsAbilityInUse(true);
    for (Unit* unit : crowd->Units()) EXPECT_EQ(unit->gameObject().layer(), Layers::UnitNoclip);
    EXPECT_FLOAT_EQ(leader->OwnMoveSpeed(), 5) << "a ratio of 1 leaves the speed alone";

    Steps(10);
    Unit* joined = MakeUnit("joined");
    crowd->Add(joined);
    // The lost unit changes crowd while the ability runs, so it is no longer among the members
    // whose layer is restored at the end.
    other->Add(lost);
    EXPECT_EQ(joined->gameObject().layer(), Layers::Unit);
    StepsUntilTheAbilityEnds();

    for (Unit* unit : crowd->Units()) EXPECT_EQ(unit->gameObject().layer(), Layers::Unit);
    EXPECT_EQ(lost->gameObject().layer(), Layers::UnitNoclip);
}

TEST_F(AbilityTest, TheSpeedTrailComesWithASpeedChangeIsBlueForNoclipAndFadesAtTheEnd) {
    int spawned = 0, faded = 0;
    glm::vec4 colour(0);
    Engine::Component* trail = nullptr;
    crowds->hooks.spawnSpeedTrail = [&](Engine::Transform& place) -> Engine::Component* {
        ++spawned;
        EXPECT_EQ(&place, &leader->transform());
        trail = Engine::GameObject::Create("trail", &place)->AddComponent<Engine::Component>();
        return trail;
    };
    crowds->hooks.colorSpeedTrail = [&](Engine::Component&, glm::vec4 c) { colour = c; };
    crowds->hooks.fadeSpeedTrail = [&](Engine::Component& t) {
        ++faded;
        EXPECT_EQ(&t, trail);
    };
    perk = {1.5f, true};
    crowd->SetAbilityCharge(1);
    crowd->SetIsAbilityInUse(true);
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(colour, glm::vec4(0.25f, 0.5f, 1, 1));
    StepsUntilTheAbilityEnds();
    EXPECT_EQ(faded, 1);

    // With a ratio of 1 and no pass-through the ability runs its course, but the spawn count must
    // stay at 1 from the first run.
    perk = {1, false};
    crowd->SetAbilityCharge(1);
    crowd->SetIsAbilityInUse(true);
    StepsUntilTheAbilityEnds();
    EXPECT_EQ(spawned, 1) << "no trail without a change of speed";
}

}  // namespace
