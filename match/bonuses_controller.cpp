#include "match/bonuses_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/collider2d.h"
#include "match/bonus_ability_recharge.h"
#include "match/gameplay_controller.h"
#include "match/layers.h"
#include "match/map_info.h"
#include "match/unit.h"

namespace Gameplay::Bonuses {

// --- BonusBehaviour ---

bool BonusesController::BonusBehaviour::IsActive() const { return gameObject().activeSelf(); }

void BonusesController::BonusBehaviour::SetIsActive(bool value) { gameObject().SetActive(value); }

void BonusesController::BonusBehaviour::Respawn() {
    SetIsActive(true);
    MapInfo* map = MapInfo::Instance();
    Engine::Transform* point = map ? map->NextSpawnPoint() : nullptr;
    if (point) transform().SetPosition(point->position());
}

void BonusesController::BonusBehaviour::OnTriggerEnter2D(Engine::Collider2D& other) { HandleContact(other); }
void BonusesController::BonusBehaviour::OnTriggerStay2D(Engine::Collider2D& other) { HandleContact(other); }

// Only a crowd's unit gets anything from a bonus, and it touches it with its solid disc alone (a unit has its trigger
// disc in the simulation only while it is neutral), so the reach is the bonus's disc plus the unit's solid radius.
void BonusesController::BonusBehaviour::HandleContact(Engine::Collider2D& other) {
    if (Units::Unit* unit = other.gameObject().GetComponent<Units::Unit>()) Interact(unit);
}

// --- BonusesController ---

BonusesController::BonusesController() : bonusPrefabs{BonusAbilityRecharge::kTemplatePath} {}
BonusesController::~BonusesController() = default;

void BonusesController::Init(GameplayController& gameplay) {
    for (const std::string& path : bonusPrefabs) {
        Engine::GameObject* copy = Engine::Templates::Instantiate(path, &transform());
        if (!copy) {
            Engine::Log::Error("BonusesController: no bonus template at '" + path + "'.");
            continue;
        }
        auto* bonus = copy->GetComponent<BonusBehaviour>();
        if (!bonus) {
            Engine::Log::Error("BonusesController: the template at '" + path + "' carries no bonus.");
            Engine::GameObject::Destroy(copy);
            continue;
        }
        // A new bonus lies on the Bonus layer and stays hidden until its first respawn.
        copy->SetLayer(Units::Layers::Bonus);
        bonus->SetIsActive(false);
        bonuses.emplace_back(bonus);
    }
    // The match scene's one hook into the match start: the bonuses appear when the match starts.
    _started = gameplay.OnStarted.AddListener([this] { OnGameStarted(); });
}

void BonusesController::OnGameStarted() {
    for (const Engine::Ref<BonusBehaviour>& bonus : bonuses)
        if (bonus) bonus->Respawn();
}

void BonusesController::OnInteracted(BonusBehaviour& bonus) { bonus.Respawn(); }

}  // namespace Gameplay::Bonuses
