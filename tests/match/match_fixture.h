#pragma once
// A match on the physics plane for tests: a clean engine and physics world, a gameplay controller and players on an
// inactive holder (so no initialisation routine runs), a crowd controller, and helpers to make crowds and units.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "match/crowd_controller.h"
#include "match/gameplay_controller.h"
#include "match/players_controller.h"
#include "match/project_layers.h"
#include "match/unit.h"
#include "match/unit_body.h"
#include "profile/skins.h"
#include "profile/user_simple.h"
#include "profile/users.h"
#include "support/store_fixture.h"

namespace TestSupport {

class MatchTest : public StoreTest {
protected:
    using Player = Gameplay::PlayersController::Player;
    using Crowd = Gameplay::Crowd;
    using Unit = Gameplay::Units::Unit;

    void SetUp() override {
        StoreTest::SetUp();
        Gameplay::ProjectLayers::Configure();
        Engine::Physics2D::Install();
        Gameplay::Units::RunCrowdGrouping() = Unit::CrowdGrouping::Triggers;  // the game's own, chosen for the run
        auto* holder = Engine::GameObject::Create("match");
        holder->SetActive(false);
        gameplay = holder->AddComponent<Gameplay::GameplayController>();
        Gameplay::GameplayController::SetInstance(gameplay);
        players = holder->AddComponent<Gameplay::PlayersController>();
        players->Init(*gameplay);
        crowds = Engine::GameObject::Create("CrowdController")->AddComponent<Gameplay::CrowdController>();
        crowds->Init(*players);
    }
    /// A main camera (tagged "MainCamera") `distance` units behind `target` on the -y side, looking along +y 45 degrees
    /// down.
    static Engine::Camera* MakeCamera(glm::vec2 target, float distance = 10) {
        const glm::vec3 forward = glm::normalize(glm::vec3(0, 1, 1));
        const glm::vec3 up = glm::normalize(glm::vec3(0, 1, -1));
        const glm::vec3 right = glm::cross(up, forward);
        Engine::GameObject* object = Engine::GameObject::Create("Camera");
        object->SetTag("MainCamera");
        object->transform().SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
        object->transform().SetPosition(glm::vec3(target, 0) - forward * distance);
        return object->AddComponent<Engine::Camera>();
    }

    /// Runs physics steps of 0.02 s (one frame each).
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Frame(0.02f);
    }

    /// A bot crowd of its own player (not joined through the start of the match).
    Crowd* AddBotCrowd(const std::string& name) {
        botUsers.push_back(std::make_unique<Data::UserSimple>(name, nullptr, Data::Users::Instance()));
        bots.push_back(std::make_unique<Player>(Player{false, botUsers.back().get()}));
        const Player* list[] = {bots.back().get()};
        crowds->AddNonLocalCrowds(list);
        return crowds->Crowds().back();
    }

    /// A unit far from everything else (units of a test never touch unless placed so).
    /// Without a position the unit is placed away from every other one.
    Unit* MakeUnit(const std::string& name, std::optional<glm::vec2> position = std::nullopt) {
        const glm::vec2 at = position ? *position : glm::vec2(50.0f * static_cast<float>(++placed), 500.0f);
        return Gameplay::Units::CreateUnitObject(name, at);
    }

    /// Gives the crowd a leader and members up to `size` units; returns the leader. With a position the members
    /// stand in a column above the leader, else every unit stands apart.
    Unit* Fill(Crowd& crowd, int size, std::optional<glm::vec2> at = std::nullopt) {
        Unit* leader = MakeUnit("leader", at);
        crowd.SetMaster(leader);
        for (int i = 1; i < size; ++i)
            crowd.Add(MakeUnit("member",
                               at ? std::optional(*at + glm::vec2(0, 1.2f * static_cast<float>(i))) : std::nullopt));
        return leader;
    }

    /// A member of the crowd that is not its leader.
    static Unit* AMember(const Crowd& crowd) {
        for (Unit* unit : crowd.Units())
            if (!unit->IsMaster()) return unit;
        return nullptr;
    }

    Gameplay::GameplayController* gameplay = nullptr;
    Gameplay::PlayersController* players = nullptr;
    Gameplay::CrowdController* crowds = nullptr;
    std::vector<std::unique_ptr<Data::User>> botUsers;
    std::vector<std::unique_ptr<Player>> bots;
    int placed = 0;
};

}  // namespace TestSupport
