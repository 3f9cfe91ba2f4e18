#pragma once
// A match with its population for tests of what runs on top of it (game mode, bots): the match of MatchTest plus a
// map with one spawn point, an empty street network and an initialised UnitsController, so the local leader is spawned
// and bot crowds get leaders as they join. No creeps unless a test spawns them, and no bots join at the start:
// a test makes exactly the crowds it needs with Bot().
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "foundation/save_prefs.h"
#include "match/map_info.h"
#include "match/paths_controller.h"
#include "match/units_controller.h"
#include "match_fixture.h"

namespace TestSupport {

class PopulationTest : public MatchTest {
protected:
    using UnitsController = Gameplay::Units::UnitsController;

    void SetUp() override {
        MatchTest::SetUp();
        Brimlark::SavePrefs::SetInt(UnitsController::keyPreSpawnAll, 0);
        players->TeamCount = 1;  // the bots of a test are made by hand

        Engine::GameObject* map = Engine::GameObject::Create("Map");
        map->SetActive(false);
        Engine::GameObject* spawn = Engine::GameObject::Create("spawn", &map->transform());
        spawn->SetTag("Respawn");
        spawn->transform().SetPosition(glm::vec3(0, -2000, 0));
        map->AddComponent<Gameplay::MapInfo>();
        map->SetActive(true);

        paths = Engine::GameObject::Create("Paths")->AddComponent<Gameplay::Paths::PathsController>();
        paths->Init();

        units = Engine::GameObject::Create("UnitsController")->AddComponent<UnitsController>();
        units->SetUnitsCountLimit(1);  // no pre-spawn and no auto-spawn: the population is what a test makes
        units->Init(*gameplay, *crowds, *paths);
        localLeader = units->LocalPlayerUnit();
        localLeader->SetPosition({0, 0});
    }

    /// A bot crowd of `size` units: the leader the population spawned for it, moved to `at`, and members in a column
    /// above it.
    Crowd* Bot(int size, glm::vec2 at) {
        Crowd* crowd = AddBotCrowd("bot" + std::to_string(++botCount));
        crowd->Master()->SetPosition(at);
        Grow(*crowd, size);
        return crowd;
    }

    /// Adds members to the crowd, in a column above its leader, until it counts `size` units. They are creeps of the
    /// population taken into the crowd, so they follow the leader and Kill takes them out of play.
    void Grow(Crowd& crowd, int size) {
        const glm::vec2 at = crowd.Master()->Position();
        for (int i = crowd.Count(); i < size; ++i) {
            units->SpawnCreeps(1, glm::vec3(at + glm::vec2(0, 1.2f * static_cast<float>(i)), 0));
            crowd.Add(units->Units().back());
        }
    }

    Gameplay::Paths::PathsController* paths = nullptr;
    UnitsController* units = nullptr;
    Unit* localLeader = nullptr;
    int botCount = 0;
};

}  // namespace TestSupport
