// The colours of a match's crowds: over 100 seeded match starts, each with the local player in another skin of the
// catalogue, the fourteen bots dealt at the start keep every two of the fifteen crowds at least 12 apart in CIEDE2000
// (never the same colour twice in a match).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "match/gameplay_controller.h"
#include "match/players_controller.h"
#include "profile/skins.h"
#include "profile/users.h"
#include "support/ciede2000.h"
#include "support/store_fixture.h"

namespace {

// NewRun forgets every data asset too, as a restart of the program would.
class CrowdColoursTest : public TestSupport::StoreTest {};

TEST_F(CrowdColoursTest, NoTwoCrowdsOfAMatchShareAColour) {
    double smallest = 1e9;
    std::string closest;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        NewRun();  // each match of a fresh run: the shuffled deal depends on the seed
        Engine::Random::InitState(seed);
        const Data::Skins::Skins* skins = Data::Skins::Skins::Instance();
        ASSERT_NE(skins, nullptr);
        Data::Users::Instance()->Local()->SetSkin(skins->AllSkins()[seed % skins->AllSkins().size()]);

        auto* holder = Engine::GameObject::Create("match");
        holder->SetActive(false);
        auto* gameplay = holder->AddComponent<Gameplay::GameplayController>();
        auto* players = holder->AddComponent<Gameplay::PlayersController>();
        players->Init(*gameplay);
        players->JoinNonLocalPlayers();
        const auto list = players->Players();
        ASSERT_EQ(list.size(), 15u);
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j) {
                const Data::Skins::Skin* a = list[i]->User->Skin();
                const Data::Skins::Skin* b = list[j]->User->Skin();
                ASSERT_TRUE(a && b);
                const double d = TestSupport::Ciede2000(a->Color(), b->Color());
                if (d < smallest) {
                    smallest = d;
                    closest = "seed " + std::to_string(seed) + ": " + a->Name() + " and " + b->Name();
                }
            }
        Engine::GameObject::Destroy(holder);
        Engine::Runtime::Frame(1.0f / 60);
    }
    EXPECT_GE(smallest, 12) << closest;
}

}  // namespace
