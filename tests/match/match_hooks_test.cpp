// The hooks a match starts with: a transfer counts on the users' statistics and plays the sounds and pulses the local
// player is owed; a fired ability runs the perk of the kind of the crowd's skin.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/haptics.h"
#include "foundation/sound_manager.h"
#include "foundation/sound_names.h"
#include "match/layers.h"
#include "match_fixture.h"
#include "profile/skins.h"
#include "profile/user_stat.h"

using Data::Statistics::UserStat;
using Gameplay::GameState;

namespace {

class CountingHaptics : public Brimlark::IHaptics {
public:
    explicit CountingHaptics(int* pulses) : _pulses(pulses) {}
    void LightImpact() override { ++*_pulses; }

private:
    int* _pulses;
};

class MatchHooksTest : public TestSupport::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        Brimlark::Haptics::SetService(std::make_unique<CountingHaptics>(&pulses));
        Brimlark::SoundManager::GenerateManager();
        Brimlark::SoundManager::SetVibration(true);
    }
    static Data::User& LocalUser() { return *Data::Users::Instance()->Local(); }
    static int Stat(Data::User& user, UserStat stat) { return user.Statistics().Get(stat); }
    /// Pool sources now playing the clip of that name.
    static int Playing(const std::string& name) {
        int n = 0;
        for (Engine::AudioSource* s : Brimlark::SoundManager::Instance()->Sources.list)
            n += s->gameObject().activeSelf() && s->clip() && s->clip()->name() == name;
        return n;
    }
    Data::User& UserOf(const Crowd& crowd) { return *crowd.Player()->User; }

    int pulses = 0;
};

TEST_F(MatchHooksTest, TheLocalCrowdTakingAUnitCountsItAndPlaysThePop) {
    Crowd* local = crowds->LocalPlayerCrowd();
    Unit* self = Fill(*local, 5);
    Crowd* bot = AddBotCrowd("bot");
    Fill(*bot, 3);
    Unit* creep = MakeUnit("creep");
    local->InteractionsCountLimit = bot->InteractionsCountLimit = 2;
    gameplay->SetState(GameState::Started);
    const int takenBefore = Stat(LocalUser(), UserStat::MobTaken);
    const int stolenBefore = Stat(LocalUser(), UserStat::MobSteal);

    int changes = 0;
    Engine::Object* detail = nullptr;
    auto listening = LocalUser().Statistics().OnChanged.AddListener([&](UserStat stat, int, Engine::Object* info) {
        if (stat == UserStat::MobTaken) ++changes, detail = info;
    });
    self->Interact(creep);
    listening.Disconnect();
    EXPECT_EQ(Stat(LocalUser(), UserStat::MobTaken), takenBefore + 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(detail, creep) << "the detail is the taken unit";
    EXPECT_EQ(Playing(Brimlark::SoundNames::UnitPop), 1);
    EXPECT_EQ(pulses, 1);

    self->Interact(AMember(*bot));
    EXPECT_EQ(Stat(LocalUser(), UserStat::MobSteal), stolenBefore + 1);
    EXPECT_EQ(Stat(UserOf(*bot), UserStat::MobSteal), 0);
    EXPECT_EQ(Playing(Brimlark::SoundNames::UnitPop), 2);
}

// A bot taking the local player's lone leader: Death for the local user, Kill for the bot's, and the local player
// hears the loss; the bot's own kill makes no sound.
TEST_F(MatchHooksTest, AKillCountsOnBothUsersAndTheLocalLossIsHeard) {
    Crowd* bot = AddBotCrowd("bot");
    Unit* self = Fill(*bot, 10);
    Unit* localLeader = Fill(*crowds->LocalPlayerCrowd(), 1);
    bot->InteractionsCountLimit = crowds->LocalPlayerCrowd()->InteractionsCountLimit = 1;
    gameplay->SetState(GameState::Started);
    const int deathsBefore = Stat(LocalUser(), UserStat::Death);

    self->Interact(localLeader);
    EXPECT_EQ(localLeader->Crowd(), bot);
    EXPECT_EQ(Stat(LocalUser(), UserStat::Death), deathsBefore + 1);
    EXPECT_EQ(Stat(UserOf(*bot), UserStat::Kill), 1);
    EXPECT_EQ(Stat(UserOf(*bot), UserStat::Death), 0);
    EXPECT_EQ(Playing(Brimlark::SoundNames::UnitPop), 1);
    EXPECT_EQ(Playing(Brimlark::SoundNames::KillPop), 0);
}

TEST_F(MatchHooksTest, TheLocalKillPlaysTheBigPop) {
    Crowd* local = crowds->LocalPlayerCrowd();
    Unit* self = Fill(*local, 4);
    Crowd* bot = AddBotCrowd("bot");
    Unit* victim = Fill(*bot, 1);
    local->InteractionsCountLimit = bot->InteractionsCountLimit = 1;
    gameplay->SetState(GameState::Started);
    const int killsBefore = Stat(LocalUser(), UserStat::Kill);

    self->Interact(victim);
    EXPECT_EQ(Stat(LocalUser(), UserStat::Kill), killsBefore + 1);
    EXPECT_EQ(Stat(UserOf(*bot), UserStat::Death), 1);
    EXPECT_EQ(Playing(Brimlark::SoundNames::KillPop), 1);
}

TEST_F(MatchHooksTest, BeforeTheStartNothingIsCountedOrHeard) {
    Crowd* local = crowds->LocalPlayerCrowd();
    Unit* self = Fill(*local, 2);
    local->InteractionsCountLimit = 1;
    const int takenBefore = Stat(LocalUser(), UserStat::MobTaken);
    self->Interact(MakeUnit("creep"));
    EXPECT_EQ(Stat(LocalUser(), UserStat::MobTaken), takenBefore);
    EXPECT_EQ(Playing(Brimlark::SoundNames::UnitPop), 0);
    EXPECT_EQ(pulses, 0);
}

// The perk comes from the kind of the player's skin: a pass-through kind speeds the leader by its ratio and moves the
// members onto the pass-through layer; a player without a skin fires an ability that changes nothing.
TEST_F(MatchHooksTest, TheAbilityRunsThePerkOfTheSkinsKind) {
    const Data::Skins::Skins& skins = *Data::Skins::Skins::Instance();
    const Data::Skins::Skin* ghostly = nullptr;
    for (const Data::Skins::Skin* skin : skins.AllSkins())
        if (skin->Kind() && skin->Kind()->Ability().noclipMode && skin->Kind()->Ability().speedRatio != 1) {
            ghostly = skin;
            break;
        }
    ASSERT_NE(ghostly, nullptr) << "the shipped catalogue has a pass-through kind";
    const Data::Perk& perk = ghostly->Kind()->Ability();

    Crowd* ghost = AddBotCrowd("ghost");
    UserOf(*ghost).SetSkin(ghostly);
    Unit* leader = Fill(*ghost, 3);
    Crowd* plain = AddBotCrowd("plain");
    Unit* plainLeader = Fill(*plain, 2);
    for (Crowd* crowd : {ghost, plain}) {
        crowd->SetAbilityCharge(1);
        crowd->SetIsAbilityInUse(true);
    }
    EXPECT_FLOAT_EQ(leader->OwnMoveSpeed(), 5 * perk.speedRatio);
    for (Unit* unit : ghost->Units()) EXPECT_EQ(unit->gameObject().layer(), Gameplay::Units::Layers::UnitNoclip);
    EXPECT_FLOAT_EQ(plainLeader->OwnMoveSpeed(), 5);
    for (Unit* unit : plain->Units()) EXPECT_EQ(unit->gameObject().layer(), Gameplay::Units::Layers::Unit);
}

}  // namespace
