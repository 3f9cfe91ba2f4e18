#include "match/bonus_ability_recharge.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "foundation/sound_manager.h"
#include "foundation/sound_names.h"
#include "match/crowd.h"
#include "match/layers.h"
#include "match/unit.h"
#include "profile/user.h"
#include "profile/user_stat.h"

namespace Gameplay::Bonuses {

bool BonusAbilityRecharge::Interact(Units::Unit* unit) {
    if (!unit) return false;
    Crowd* crowd = unit->Crowd();
    if (!crowd || crowd->IsAbilityCanUse()) return false;  // neutral, or charge and reserve are full already
    // A running ability keeps burning its charge; the recharge waits in the reserve and is folded in when it ends.
    if (crowd->IsAbilityInUse())
        crowd->SetAbilityChargeReserve(1);
    else
        crowd->SetAbilityCharge(1);
    const PlayersController::Player* player = crowd->Player();
    if (player && player->IsLocal) {
        if (player->User) player->User->Statistics().Log(Data::Statistics::UserStat::EnergyGain, 1);
        Brimlark::SoundManager::Play(std::string(Brimlark::SoundNames::PickupBeep));
    }
    return true;
}

namespace {

// The look of the recharge: a glowing battery standing on a translucent disc that marks the pick-up place. Flat
// (unlit) colours, so it reads the same in the shade of a building.
Engine::GameObject* BuildRechargeLook(Engine::Transform& parent) {
    static const std::shared_ptr<Engine::Material> battery = [] {
        auto m = Engine::Material::Create("BonusAbilityRecharge", glm::vec4(0.3f, 1.0f, 0.45f, 1));
        m->lit = false;
        return m;
    }();
    static const std::shared_ptr<Engine::Material> disc = [] {
        auto m = Engine::Material::Create("BonusAbilityRechargeDisc", glm::vec4(0.3f, 1.0f, 0.45f, 0.35f), true);
        m->lit = false;
        return m;
    }();
    Engine::GameObject* view = Engine::GameObject::Create("View", &parent);
    Engine::GameObject* body = Engine::GameObject::Create("Battery", &view->transform());
    body->transform().SetLocalPosition(glm::vec3(0, 0, -0.3f));  // floats a little above the street (up is -z)
    body->transform().SetLocalScale(glm::vec3(0.6f, 0.6f, 1.0f));
    body->transform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    auto* bodyRenderer = body->AddComponent<Engine::MeshRenderer>();
    bodyRenderer->mesh = Engine::Meshes::Box();
    bodyRenderer->sharedMaterial = battery;
    Engine::GameObject* ring = Engine::GameObject::Create("Disc", &view->transform());
    ring->transform().SetLocalPosition(glm::vec3(0, 0, -0.03f));  // just above the street quads
    const float diameter = 2 * BonusAbilityRecharge::kLookRadius;
    ring->transform().SetLocalScale(glm::vec3(diameter, diameter, 1));
    auto* ringRenderer = ring->AddComponent<Engine::MeshRenderer>();
    ringRenderer->mesh = Engine::Meshes::Quad();
    ringRenderer->sharedMaterial = disc;
    return view;
}

}  // namespace

void RegisterBonusTemplates() {
    Engine::Templates::Register(BonusAbilityRecharge::kTemplatePath, [](Engine::Transform* parent) {
        Engine::GameObject* root = Engine::GameObject::Create("BonusAbilityRecharge", parent);
        root->SetLayer(Units::Layers::Bonus);
        auto* trigger = root->AddComponent<Engine::CircleCollider2D>();
        trigger->SetRadius(BonusAbilityRecharge::kTriggerRadius);
        trigger->SetIsTrigger(true);
        BuildRechargeLook(root->transform());
        root->AddComponent<BonusAbilityRecharge>();
        return root;
    });
}

}  // namespace Gameplay::Bonuses
