// Bonuses: the recharge's effect on a crowd's charge and reserve, what the local player gains and hears from it, the
// live bonuses made from their templates (hidden on the Bonus layer until the match starts), their places on the
// map's spawn rotation, and a pick-up through a real trigger contact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/sound_manager.h"
#include "foundation/sound_names.h"
#include "match/bonus_ability_recharge.h"
#include "match/bonuses_controller.h"
#include "match/layers.h"
#include "match/map_info.h"
#include "match_fixture.h"
#include "profile/user_stat.h"

using Data::Statistics::UserStat;
using Gameplay::Bonuses::BonusAbilityRecharge;
using Gameplay::Bonuses::BonusBehaviour;
using Gameplay::Bonuses::BonusesController;

namespace {

// A second kind of bonus for the tests: it counts the units that touch it.
class CountingBonus : public BonusBehaviour {
public:
    bool Interact(Gameplay::Units::Unit* unit) override {
        ++touches;
        return unit != nullptr;
    }
    int touches = 0;
};

constexpr const char* kCountingPath = "Test/CountingBonus";

class BonusesTest : public TestSupport::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        Gameplay::Bonuses::RegisterBonusTemplates();
        Engine::Templates::Register(kCountingPath, [](Engine::Transform* parent) {
            Engine::GameObject* root = Engine::GameObject::Create("CountingBonus", parent);
            root->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
            root->AddComponent<CountingBonus>();
            return root;
        });
    }

    /// A map with `count` spawn points in a row along x, 20 units apart (shuffled by the map).
    Gameplay::MapInfo* MakeMap(int count) {
        Engine::GameObject* object = Engine::GameObject::Create("Map");
        object->SetActive(false);
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* point = Engine::GameObject::Create("Point", &object->transform());
            point->SetTag("Respawn");
            point->transform().SetPosition(glm::vec3(20.0f * static_cast<float>(i), -100, 0));
        }
        auto* map = object->AddComponent<Gameplay::MapInfo>();
        object->SetActive(true);
        return map;
    }
    BonusesController* MakeController(std::vector<std::string> prefabs) {
        auto* controller = Engine::GameObject::Create("BonusesController")->AddComponent<BonusesController>();
        controller->bonusPrefabs = std::move(prefabs);
        controller->Init(*gameplay);
        return controller;
    }

    static int LocalEnergyGain() { return Data::Users::Instance()->Local()->Statistics().Get(UserStat::EnergyGain); }
    /// Pool sources now playing the clip of that name.
    static int Playing(const std::string& name) {
        if (!Brimlark::SoundManager::Instance()) return 0;
        int n = 0;
        for (Engine::AudioSource* s : Brimlark::SoundManager::Instance()->Sources.list)
            n += s->gameObject().activeSelf() && s->clip() && s->clip()->name() == name;
        return n;
    }
    static glm::vec2 PlaneOf(const Engine::Transform& t) { return glm::vec2(t.position()); }
};

// One row: whose crowd touches (local, bot or none), its charge and reserve, whether its ability runs; what Interact
// answers, the charge and reserve after, and whether the local player gains EnergyGain and hears the beep.
struct RechargeCase {
    const char* name;
    enum Owner { Local, Bot, Neutral } owner;
    float charge;
    float reserve;
    bool abilityRunning;
    bool result;
    float chargeAfter;
    float reserveAfter;
    bool localGain;
};

class RechargeTableTest : public BonusesTest, public testing::WithParamInterface<RechargeCase> {};

TEST_P(RechargeTableTest, FillsTheChargeOrTheReserveOfACrowdThatIsNotFull) {
    const RechargeCase& c = GetParam();
    Crowd* crowd = c.owner == RechargeCase::Local ? crowds->LocalPlayerCrowd()
                   : c.owner == RechargeCase::Bot ? AddBotCrowd("bot")
                                                  : nullptr;
    Unit* unit = crowd ? nullptr : MakeUnit("creep");
    if (crowd) {
        Fill(*crowd, 3);
        unit = AMember(*crowd);  // any unit of the crowd picks it up, not only the leader
        if (c.abilityRunning) {
            crowd->SetAbilityCharge(1);
            crowd->SetIsAbilityInUse(true);
            ASSERT_TRUE(crowd->IsAbilityInUse());
        }
        crowd->SetAbilityCharge(c.charge);
        crowd->SetAbilityChargeReserve(c.reserve);
    }
    Brimlark::SoundManager::GenerateManager();
    const int gainBefore = LocalEnergyGain();
    auto* bonus = Engine::GameObject::Create("bonus")->AddComponent<BonusAbilityRecharge>();

    EXPECT_EQ(bonus->Interact(unit), c.result) << c.name;

    if (crowd) {
        EXPECT_FLOAT_EQ(crowd->AbilityCharge(), c.chargeAfter) << c.name;
        EXPECT_FLOAT_EQ(crowd->AbilityChargeReserve(), c.reserveAfter) << c.name;
        EXPECT_EQ(crowd->IsAbilityInUse(), c.abilityRunning) << c.name << ": a recharge neither fires nor stops it";
    }
    EXPECT_EQ(LocalEnergyGain() - gainBefore, c.localGain ? 1 : 0) << c.name;
    EXPECT_EQ(Playing(Brimlark::SoundNames::PickupBeep), c.localGain ? 1 : 0) << c.name;
    EXPECT_TRUE(bonus->gameObject().activeSelf()) << c.name << ": the bonus stays where it is";
}

INSTANTIATE_TEST_SUITE_P(
    Recharge, RechargeTableTest,
    testing::Values(
        RechargeCase{"a local crowd at 0.5 is filled", RechargeCase::Local, 0.5f, 0, false, true, 1, 0, true},
        RechargeCase{"a running ability gets the reserve", RechargeCase::Local, 0.3f, 0, true, true, 0.3f, 1, true},
        RechargeCase{"a full charge is ignored", RechargeCase::Local, 1, 0, false, false, 1, 0, false},
        RechargeCase{"charge and reserve making a full one are ignored", RechargeCase::Local, 0.6f, 0.4f, true, false,
                     0.6f, 0.4f, false},
        RechargeCase{"a bot recharges silently", RechargeCase::Bot, 0, 0, false, true, 1, 0, false},
        RechargeCase{"a neutral unit gets nothing", RechargeCase::Neutral, 0, 0, false, false, 0, 0, false}),
    [](const testing::TestParamInfo<RechargeCase>& test) { return "case" + std::to_string(test.index); });

TEST_F(BonusesTest, NoUnitIsNoEffect) {
    auto* bonus = Engine::GameObject::Create("bonus")->AddComponent<BonusAbilityRecharge>();
    EXPECT_FALSE(bonus->Interact(nullptr));
}

// The reserve filled during the ability becomes a full charge when the ability ends.
TEST_F(BonusesTest, ARechargeDuringTheAbilityIsAFullChargeAfterIt) {
    Crowd* crowd = crowds->LocalPlayerCrowd();
    Fill(*crowd, 1);
    crowd->SetAbilityCharge(1);
    crowd->SetIsAbilityInUse(true);
    Steps(10);
    auto* bonus = Engine::GameObject::Create("bonus")->AddComponent<BonusAbilityRecharge>();
    ASSERT_TRUE(bonus->Interact(crowd->Master()));
    Steps(static_cast<int>(crowds->abilityDuration / 0.02f) + 5);
    EXPECT_FALSE(crowd->IsAbilityInUse());
    EXPECT_FLOAT_EQ(crowd->AbilityCharge(), 1);
    EXPECT_FLOAT_EQ(crowd->AbilityChargeReserve(), 0);
}

TEST_F(BonusesTest, InitMakesOneHiddenBonusPerTemplateOnTheBonusLayerAndSkipsBadPaths) {
    Engine::Templates::Register("Test/NotABonus",
                                [](Engine::Transform* parent) { return Engine::GameObject::Create("plain", parent); });
    BonusesController* controller =
        MakeController({BonusAbilityRecharge::kTemplatePath, "Test/Missing", "Test/NotABonus", kCountingPath});

    const auto& bonuses = controller->Bonuses();
    ASSERT_EQ(bonuses.size(), 2u);
    EXPECT_NE(dynamic_cast<BonusAbilityRecharge*>(bonuses[0].Get()), nullptr) << "template order";
    EXPECT_NE(dynamic_cast<CountingBonus*>(bonuses[1].Get()), nullptr);
    for (const auto& bonus : bonuses) {
        EXPECT_FALSE(bonus->IsActive()) << "hidden until the match starts";
        EXPECT_EQ(bonus->gameObject().layer(), Gameplay::Units::Layers::Bonus);
        EXPECT_EQ(bonus->transform().parent(), &controller->transform());
    }
    EXPECT_TRUE(Logged("error: BonusesController: no bonus template at 'Test/Missing'."));
    EXPECT_TRUE(Logged("error: BonusesController: the template at 'Test/NotABonus' carries no bonus."));
    Steps(1);
    int plain = 0;
    for (Engine::Transform* child : controller->transform().children()) plain += child->gameObject().name() == "plain";
    EXPECT_EQ(plain, 0) << "a template without a bonus leaves nothing behind";
}

// The match start shows every bonus on the next points of the map's rotation, in list order; OnInteracted moves a
// bonus on to the point after that. The rotation is the one crowd spawning uses.
TEST_F(BonusesTest, TheMatchStartPlacesTheBonusesOnConsecutiveSpawnPoints) {
    Gameplay::MapInfo* map = MakeMap(5);
    BonusesController* controller = MakeController({BonusAbilityRecharge::kTemplatePath, kCountingPath});
    const auto& points = map->SpawnPoints();
    const auto& bonuses = controller->Bonuses();
    ASSERT_EQ(bonuses.size(), 2u);

    gameplay->SetState(Gameplay::GameState::Started);

    for (const auto& bonus : bonuses) EXPECT_TRUE(bonus->IsActive());
    EXPECT_EQ(PlaneOf(bonuses[0]->transform()), PlaneOf(*points[1])) << "the first read of the rotation is point 1";
    EXPECT_EQ(PlaneOf(bonuses[1]->transform()), PlaneOf(*points[2]));
    controller->OnInteracted(*bonuses[0]);
    EXPECT_EQ(PlaneOf(bonuses[0]->transform()), PlaneOf(*points[3]));
    EXPECT_EQ(map->NextSpawnPoint(), points[4]) << "the rotation is shared";
}

TEST_F(BonusesTest, WithoutSpawnPointsTheBonusesShowWhereTheyStand) {
    MakeMap(0);
    BonusesController* controller = MakeController({BonusAbilityRecharge::kTemplatePath});
    controller->OnGameStarted();
    ASSERT_EQ(controller->Bonuses().size(), 1u);
    EXPECT_TRUE(controller->Bonuses()[0]->IsActive());
    EXPECT_TRUE(Logged("error: MapInfo has no spawn points"));
}

// Through the physics plane: a crowd member walking into the recharge's trigger fills its crowd's charge; a hidden
// bonus touches nothing; an object without a unit does nothing.
TEST_F(BonusesTest, AUnitTouchingTheTriggerPicksItUp) {
    Gameplay::MapInfo* map = MakeMap(3);
    BonusesController* controller = MakeController({BonusAbilityRecharge::kTemplatePath, kCountingPath});
    Crowd* local = crowds->LocalPlayerCrowd();
    Fill(*local, 2, glm::vec2(0, 200));
    Unit* member = AMember(*local);
    auto* counting = dynamic_cast<CountingBonus*>(controller->Bonuses()[1].Get());
    ASSERT_NE(counting, nullptr);

    // Hidden before the start: standing on it does nothing.
    member->SetPosition(PlaneOf(controller->Bonuses()[0]->transform()));
    Steps(3);
    EXPECT_EQ(counting->touches, 0);
    EXPECT_LT(local->AbilityCharge(), 0.5f);

    Brimlark::SoundManager::GenerateManager();
    controller->OnGameStarted();
    const glm::vec2 recharge = PlaneOf(controller->Bonuses()[0]->transform());
    EXPECT_EQ(recharge, PlaneOf(*map->SpawnPoints()[1]));
    const int gainBefore = LocalEnergyGain();
    member->SetPosition(recharge + glm::vec2(BonusAbilityRecharge::kTriggerRadius, 0));
    Steps(1);
    EXPECT_FLOAT_EQ(local->AbilityCharge(), 1);
    EXPECT_EQ(LocalEnergyGain() - gainBefore, 1) << "one pick-up, however many colliders of the unit touch";
    EXPECT_EQ(Playing(Brimlark::SoundNames::PickupBeep), 1);
    EXPECT_TRUE(controller->Bonuses()[0]->IsActive()) << "the bonus stays";

    // A ball without a unit in the counting bonus's trigger is no interaction; a unit staying there is one per step
    // and collider.
    Engine::GameObject* ball = Engine::GameObject::Create("ball");
    ball->SetLayer(Gameplay::Units::Layers::Unit);
    ball->transform().SetPosition(counting->transform().position());
    ball->AddComponent<Engine::Rigidbody2D>();
    ball->AddComponent<Engine::CircleCollider2D>();
    Steps(2);
    EXPECT_EQ(counting->touches, 0);
    MakeUnit("creep", PlaneOf(counting->transform()) + glm::vec2(0, 0.2f));
    Steps(3);
    EXPECT_GE(counting->touches, 3) << "neutral units touch bonuses too (the recharge then does nothing)";
}

// A crowd's unit picks the recharge up when its centre comes within the reach (1.9) and not beyond: it touches the
// bonus with its solid disc (its trigger disc, larger than that, is out of the simulation while it is in a crowd).
TEST_F(BonusesTest, TheReachOfThePickUpIsTheBonusDiscPlusTheSolidDisc) {
    MakeMap(3);
    BonusesController* controller = MakeController({BonusAbilityRecharge::kTemplatePath});
    controller->OnGameStarted();
    const glm::vec2 recharge = PlaneOf(controller->Bonuses()[0]->transform());
    struct Case {
        float distance;
        bool picked;
    };
    const Case cases[] = {{BonusAbilityRecharge::kReach - 0.05f, true}, {BonusAbilityRecharge::kReach + 0.05f, false}};
    for (const Case& c : cases) {
        Crowd* crowd = AddBotCrowd("crowd");
        Unit* leader = Fill(*crowd, 1, recharge + glm::vec2(c.distance, 0));
        Steps(2);
        EXPECT_EQ(crowd->AbilityCharge() == 1, c.picked) << "at " << c.distance;
        Engine::GameObject::Destroy(&leader->gameObject());
        Steps(1);
    }
}

}  // namespace
