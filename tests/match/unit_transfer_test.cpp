// The transfer rule: who takes whom, what the budgets allow, and what a take, a steal and a kill log, reward and
// play — while the match runs, and without statistics, rewards or sounds once it has finished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "match_fixture.h"

using Gameplay::GameState;
using Gameplay::TransferStat;

namespace {

// Every call into the rest of the game, in order, as text.
class TransferTest : public TestSupport::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        players->LocalPlayer()->User->SetName("Player");
        auto& hooks = crowds->hooks;
        hooks.logStatistic = [this](const Player& player, TransferStat stat, int value, Unit* detail) {
            calls.push_back(Engine::Str("stat ", (player.User ? player.User->Name() : "?"), " ", Name(stat), " ", value,
                                        detail ? " " + detail->gameObject().name() : ""));
        };
        hooks.playSound = [this](std::string_view name) { calls.push_back("sound " + std::string(name)); };
        hooks.vibrate = [this](float seconds) { calls.push_back(Engine::Str("vibrate ", seconds)); };
        hooks.showScore = [this](glm::vec2, int amount) { calls.push_back(Engine::Str("score ", amount)); };
        hooks.explodePhysical = [this](glm::vec2, float radius, float power) {
            calls.push_back(Engine::Str("explode ", radius, " ", power));
        };
        hooks.takeRewardCreep = [this]() -> Unit* {
            if (spare.empty()) return nullptr;
            Unit* creep = spare.back();
            spare.pop_back();
            return creep;
        };
        hooks.spawnCreeps = [this](int count, glm::vec3 at) {
            calls.push_back(Engine::Str("spawn ", count));
            spawnedAt = glm::vec2(at);
        };
    }
    static const char* Name(TransferStat stat) {
        switch (stat) {
            case TransferStat::Kill: return "Kill";
            case TransferStat::Death: return "Death";
            case TransferStat::MobTaken: return "MobTaken";
            case TransferStat::MobSteal: return "MobSteal";
        }
        return "?";
    }
    void SetState(GameState state) {
        if (state >= GameState::Started) gameplay->SetState(GameState::Started);
        if (state >= GameState::Finished) gameplay->SetState(GameState::Finished);
        calls.clear();
    }

    std::vector<std::string> calls;
    std::vector<Unit*> spare;
    glm::vec2 spawnedAt{0};
};

// One row: a taker of `takerSize` touches a unit of a crowd of `otherSize` (0: a neutral unit), its leader when
// `otherIsLeader`; the budgets before, and whether the unit changes crowd with the budgets after.
struct TransferCase {
    const char* name;
    int takerSize;
    int otherSize;
    bool otherIsLeader;
    float takerBudget;
    float otherBudget;
    bool taken;
    float takerBudgetAfter;
    float otherBudgetAfter;
};

class TransferTableTest : public TransferTest, public testing::WithParamInterface<TransferCase> {};

TEST_P(TransferTableTest, TheRuleTakesOnlyWhatSizeLeadershipAndBudgetsAllow) {
    const TransferCase& c = GetParam();
    Crowd* taker = AddBotCrowd("taker");
    Unit* self = Fill(*taker, c.takerSize);
    Crowd* owner = c.otherSize > 0 ? AddBotCrowd("owner") : nullptr;
    Unit* other = owner ? Fill(*owner, c.otherSize) : MakeUnit("creep");
    if (owner && !c.otherIsLeader) other = AMember(*owner);
    taker->InteractionsCountLimit = c.takerBudget;
    if (owner) owner->InteractionsCountLimit = c.otherBudget;
    SetState(GameState::Started);

    // Both units of a contact run the rule; at most one of them acts.
    self->Interact(other);
    other->Interact(self);

    EXPECT_EQ(other->Crowd() == taker, c.taken) << c.name;
    EXPECT_EQ(self->Crowd(), taker) << c.name;
    EXPECT_FLOAT_EQ(taker->InteractionsCountLimit, c.takerBudgetAfter) << c.name;
    if (owner) {
        EXPECT_FLOAT_EQ(owner->InteractionsCountLimit, c.otherBudgetAfter) << c.name;
    }
    if (!c.taken) {
        EXPECT_TRUE(calls.empty()) << c.name << ": a refused transfer does nothing at all";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rule, TransferTableTest,
    testing::Values(TransferCase{"equal crowds never take from each other", 3, 3, false, 2, 2, false, 2, 2},
                    TransferCase{"equal lone leaders neither", 1, 1, true, 2, 2, false, 2, 2},
                    TransferCase{"a crowd of 2 takes a neutral creep for exactly 1", 2, 0, false, 1.5f, 0, true, 0.5f,
                                 0},
                    TransferCase{"a neutral creep needs a budget of 1", 2, 0, false, 0.99f, 0, false, 0.99f, 0},
                    TransferCase{"a crowd of 10 takes a member of 4 when both have 1", 10, 4, false, 1, 1, true, 0, 0},
                    TransferCase{"the smaller crowd's budget short", 10, 4, false, 2, 0.5f, false, 2, 0.5f},
                    TransferCase{"the larger crowd's budget short", 10, 4, false, 0.5f, 2, false, 0.5f, 2},
                    TransferCase{"a leader of a crowd of 4 cannot be taken", 10, 4, true, 2, 2, false, 2, 2},
                    TransferCase{"a lone leader can", 10, 1, true, 1, 1, true, 0, 0},
                    TransferCase{"the smaller never takes the larger", 4, 10, false, 2, 2, false, 2, 2}),
    [](const testing::TestParamInfo<TransferCase>& test) { return "case" + std::to_string(test.index); });

TEST_F(TransferTest, ANeutralUnitNeverTakesAndTwoNeutralsIgnoreEachOther) {
    Unit* a = MakeUnit("a");
    Unit* b = MakeUnit("b");
    a->Interact(b);
    b->Interact(a);
    EXPECT_EQ(a->Crowd(), nullptr);
    EXPECT_EQ(b->Crowd(), nullptr);
    Crowd* red = AddBotCrowd("red");
    Fill(*red, 1);
    red->InteractionsCountLimit = 2;
    a->Interact(red->Master());
    EXPECT_EQ(red->Count(), 1);
    a->Interact(nullptr);
}

// A crowd of 10 (the local player's) takes the lone leader of a bot crowd while the match runs: Death and Kill are
// logged first, five units are handed over at the reward point (three spare creeps, then two new ones spawned there),
// and the local player hears and sees it.
TEST_F(TransferTest, ALoneLeaderTakenWhileStartedIsAKillWithAFiveUnitReward) {
    Crowd* local = crowds->LocalPlayerCrowd();
    Unit* self = Fill(*local, 10, glm::vec2(0, 0));
    Crowd* victimCrowd = AddBotCrowd("victim");
    Unit* victim = Fill(*victimCrowd, 1);
    victim->gameObject().SetName("victim");
    for (int i = 0; i < 3; ++i) spare.push_back(MakeUnit("spare"));
    const std::vector<Unit*> spares = spare;
    local->InteractionsCountLimit = victimCrowd->InteractionsCountLimit = 1;
    // Members stand in a column above the leader: the reward point lies below it, sqrt(1.5 * 10) away.
    const glm::vec2 expectedPoint = self->Position() - glm::vec2(0, std::sqrt(15.0f));
    SetState(GameState::Started);

    self->Interact(victim);

    EXPECT_EQ(victim->Crowd(), local);
    EXPECT_EQ(victimCrowd->Count(), 0);
    EXPECT_EQ(victimCrowd->Master(), victim) << "the old crowd still names its taken leader";
    EXPECT_FALSE(victim->IsMaster());
    EXPECT_EQ(local->Count(), 10 + 3 + 1);
    for (Unit* unit : spares) {
        EXPECT_EQ(unit->Crowd(), local);
        EXPECT_LE(glm::length(unit->Position() - expectedPoint), 1.0001f);
    }
    EXPECT_NEAR(spawnedAt.x, expectedPoint.x, 1e-3);
    EXPECT_NEAR(spawnedAt.y, expectedPoint.y, 1e-3);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"stat victim Death 1", "stat Player Kill 1 victim", "spawn 2",
                                        "sound POP_Brust_12", "vibrate 0.5", "score 1", "explode 10 10", "score 5"}));
}

TEST_F(TransferTest, TheLocalPlayerLosingALeaderOrAMemberHearsIt) {
    Crowd* bot = AddBotCrowd("bot");
    Unit* self = Fill(*bot, 10);
    Unit* localLeader = Fill(*crowds->LocalPlayerCrowd(), 1);
    bot->InteractionsCountLimit = crowds->LocalPlayerCrowd()->InteractionsCountLimit = 1;
    SetState(GameState::Started);
    self->Interact(localLeader);
    EXPECT_EQ(calls, (std::vector<std::string>{"stat Player Death 1", "stat bot Kill 1 leader", "spawn 5",
                                               "sound POP_Brust_02", "vibrate 0.25"}))
        << "no spare creeps: all five are spawned; the bot's kill makes no local effects";
}

TEST_F(TransferTest, OrdinaryTakesLogMobTakenOrMobStealAndTheLocalTakerHearsThem) {
    Crowd* local = crowds->LocalPlayerCrowd();
    Unit* self = Fill(*local, 5);
    Crowd* bot = AddBotCrowd("bot");
    Fill(*bot, 3);
    Unit* member = AMember(*bot);
    member->gameObject().SetName("stolen");
    Unit* creep = MakeUnit("creep");
    local->InteractionsCountLimit = bot->InteractionsCountLimit = 2;
    SetState(GameState::Started);

    self->Interact(creep);
    self->Interact(member);
    EXPECT_EQ(calls, (std::vector<std::string>{"stat Player MobTaken 1 creep", "sound POP_Brust_02", "vibrate 0.05",
                                               "score 1", "stat Player MobSteal 1 stolen", "sound POP_Brust_02",
                                               "vibrate 0.05", "score 1"}));
}

TEST_F(TransferTest, AfterTheFinishUnitsStillMoveButNothingIsLoggedRewardedOrPlayed) {
    Crowd* local = crowds->LocalPlayerCrowd();
    Unit* self = Fill(*local, 10);
    Crowd* victimCrowd = AddBotCrowd("victim");
    Unit* victim = Fill(*victimCrowd, 1);
    spare.push_back(MakeUnit("spare"));
    Unit* creep = MakeUnit("creep");
    local->InteractionsCountLimit = 2;
    victimCrowd->InteractionsCountLimit = 1;
    SetState(GameState::Finished);

    self->Interact(victim);
    self->Interact(creep);
    EXPECT_EQ(victim->Crowd(), local);
    EXPECT_EQ(creep->Crowd(), local);
    EXPECT_EQ(local->Count(), 12) << "no reward";
    EXPECT_EQ(spare.size(), 1u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TransferTest, BeforeTheStartUnitsMoveSilentlyToo) {
    Crowd* local = crowds->LocalPlayerCrowd();
    Unit* self = Fill(*local, 2);
    Unit* creep = MakeUnit("creep");
    local->InteractionsCountLimit = 1;
    self->Interact(creep);
    EXPECT_EQ(creep->Crowd(), local);
    EXPECT_TRUE(calls.empty());
}

// Taking a unit gives it the taker's look: a copy of the taker's character replaces what its view held.
TEST_F(TransferTest, ATakenUnitWearsACopyOfTheTakersCharacter) {
    Engine::Templates::Register("Test/RedCharacter", [](Engine::Transform* parent) {
        return Engine::GameObject::Create("red character", parent);
    });
    Crowd* red = AddBotCrowd("red");
    Unit* self = Fill(*red, 2);
    self->m_View = Engine::GameObject::Create("view", &self->transform());
    self->m_Character = Engine::Templates::Instantiate("Test/RedCharacter", &self->m_View->transform());
    Unit* creep = MakeUnit("creep");
    creep->m_View = Engine::GameObject::Create("view", &creep->transform());
    Engine::GameObject* old = Engine::GameObject::Create("creep character", &creep->m_View->transform());
    creep->m_Character = old;
    red->InteractionsCountLimit = 1;

    self->Interact(creep);
    Steps(1);
    ASSERT_TRUE(creep->m_Character);
    EXPECT_NE(creep->m_Character.Get(), self->m_Character.Get());
    EXPECT_EQ(creep->m_Character->name(), "red character");
    EXPECT_EQ(creep->m_Character->transform().parent(), &creep->m_View->transform());
    EXPECT_EQ(creep->m_View->transform().childCount(), 1);
}

// Through the physics plane: a crowd's solid contact takes a member of a smaller crowd; a trigger overlap collects
// a neutral unit, while members of two crowds near enough for a pick-up, but not touching, ignore each other.
TEST_F(TransferTest, ContactsRunTheRuleSolidForCrowdsAndTriggersForNeutralUnits) {
    Crowd* big = AddBotCrowd("big");
    Crowd* small = AddBotCrowd("small");
    Unit* self = Fill(*big, 3, glm::vec2(0, 0));
    Fill(*small, 2, glm::vec2(10, 0));
    Unit* member = AMember(*small);
    Steps(20);                                                   // budgets of 2
    member->SetPosition(self->Position() + glm::vec2(1.2f, 0));  // within a pick-up's reach, but solids do not touch
    Steps(2);
    EXPECT_EQ(member->Crowd(), small) << "crowd units act on each other through solid contacts only";
    member->SetPosition(self->Position() + glm::vec2(0.9f, 0));
    Steps(2);
    EXPECT_EQ(member->Crowd(), big);

    Unit* creep = MakeUnit("creep", self->Position() + glm::vec2(-1.3f, 0));
    Steps(2);
    EXPECT_EQ(creep->Crowd(), big);
}

// The reach of a pick-up: a crowd's unit collects a neutral unit whose centre comes within 1.4 of its own (the neutral
// unit's trigger disc over the crowd unit's solid disc), and no farther; a neutral unit beside another collects
// nothing.
TEST_F(TransferTest, ACrowdUnitCollectsNeutralUnitsWithinItsReachAlone) {
    struct Case {
        const char* what;
        float distance;
        bool collected;
    };
    const Case cases[] = {
        {"solids touching", 0.95f, true},
        {"the neutral unit's trigger disc over the solid", 1.35f, true},
        {"just outside the reach", 1.45f, false},
    };
    for (const Case& c : cases) {
        Crowd* crowd = AddBotCrowd(c.what);
        Unit* self = Fill(*crowd, 1, glm::vec2(0, -100.0f * static_cast<float>(&c - cases)));
        Steps(20);  // the budget fills
        Unit* creep = MakeUnit("creep", self->Position() + glm::vec2(c.distance, 0));
        Unit* bystander = MakeUnit("bystander", creep->Position() + glm::vec2(1.0f, 0));
        Steps(2);
        EXPECT_EQ(creep->Crowd() == crowd, c.collected) << c.what;
        if (!c.collected) {  // (a collected creep goes on to collect its neighbour)
            EXPECT_EQ(bystander->Crowd(), nullptr) << c.what << ": two neutral units take nothing from each other";
        }
    }
}

}  // namespace
