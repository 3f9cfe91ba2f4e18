#include "match/crowd_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "foundation/const.h"
#include "foundation/wait_for.h"
#include "match/layers.h"
#include "match/unit.h"

namespace Gameplay {

CrowdController::CrowdController() = default;
CrowdController::~CrowdController() = default;

void CrowdController::Init(PlayersController& players) {
    _playersJoined = players.OnPlayersJoined.AddListener(
        [this](std::span<const PlayersController::Player* const> list) { AddNonLocalCrowds(list); });
    _localPlayerCrowd = CreateCrowd(players.LocalPlayer());
}

void CrowdController::AddNonLocalCrowds(std::span<const PlayersController::Player* const> players) {
    for (const PlayersController::Player* player : players)
        if (player && !player->IsLocal) CreateCrowd(player);
    OnCrowdsJoined.Invoke(Crowds());
}

Crowd* CrowdController::CreateCrowd(const PlayersController::Player* player) {
    const int index = static_cast<int>(_owned.size());
    _owned.push_back(std::make_unique<Crowd>(player, abilityInitialCharged, this, index));
    crowds.push_back(_owned.back().get());
    isSortDirty = true;
    return _owned.back().get();
}

void CrowdController::FixedUpdate() {
    const float dt = Engine::Time::fixedDeltaTime();
    for (Crowd* crowd : crowds) {
        if (!crowd->IsAbilityInUse()) crowd->SetAbilityCharge(crowd->AbilityCharge() + dt * abilityChargeRegeneration);
        crowd->InteractionsCountLimit =
            std::min(crowd->InteractionsCountLimit + dt * static_cast<float>(interactionsPerSecond), 2.0f);
    }
    isSortDirty = true;
}

void CrowdController::SortIfDirty() {
    if (!isSortDirty) return;
    const Comparer compare = RatingComparer ? RatingComparer : ComparerBySize;
    // Fifteen crowds: std::sort runs an insertion sort here, allocation-free.
    std::sort(crowds.begin(), crowds.end(), [compare](const Crowd* x, const Crowd* y) { return compare(*x, *y) < 0; });
    isSortDirty = false;
}

std::span<Crowd* const> CrowdController::RatedCrowds() {
    SortIfDirty();
    return crowds;
}

int CrowdController::GetCrowdIndexInRating(const Crowd& crowd) {
    SortIfDirty();
    const Comparer compare = RatingComparer ? RatingComparer : ComparerBySize;
    int lo = 0;
    int hi = static_cast<int>(crowds.size()) - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        // compare(x, y) = y.Count - x.Count; the search wants crowd.Count - crowds[mid].Count.
        const int c = compare(*crowds[static_cast<size_t>(mid)], crowd);
        if (c == 0) return mid;
        if (c < 0)
            lo = mid + 1;  // the crowd is smaller: it rates further down
        else
            hi = mid - 1;
    }
    return lo;
}

void CrowdController::SetMembersLayer(Crowd& crowd, int layer) const {
    for (Units::Unit* unit : crowd.Units()) unit->gameObject().SetLayer(layer);
}

Engine::Routine CrowdController::PerkRoutine(AbilityPerk effect, Crowd* crowd) {
    const Engine::Ref<Units::Unit> leader(crowd->Master());
    Engine::Ref<Engine::Component> trail;
    if (std::fabs(effect.speedRatio - 1) > Brimlark::Const::Tiny && leader && hooks.spawnSpeedTrail)
        trail = Engine::Ref<Engine::Component>(hooks.spawnSpeedTrail(leader->transform()));

    // The leader's own speed before the ability; members follow it since they move at their leader's speed.
    const float speedBefore = leader ? leader->OwnMoveSpeed() : 0;
    if (leader) leader->SetMoveSpeed(leader->MoveSpeed() * effect.speedRatio);

    if (effect.noclipMode) {
        SetMembersLayer(*crowd, Units::Layers::UnitNoclip);
        if (trail && hooks.colorSpeedTrail) hooks.colorSpeedTrail(*trail, glm::vec4(0.25f, 0.5f, 1, 1));
    }

    while (crowd->AbilityCharge() > Brimlark::Const::Tiny) {
        crowd->SetAbilityCharge(crowd->AbilityCharge() - Engine::Time::fixedDeltaTime() / abilityDuration);
        co_await Brimlark::WaitFor::PhysicsStep();
    }

    // Undo the speed change. Dividing by the ratio would fail for a ratio of 0 and would read another crowd's leader
    // if this one was taken meanwhile, so the speed it had before comes back.
    if (leader) leader->SetMoveSpeed(speedBefore);
    if (effect.noclipMode) SetMembersLayer(*crowd, Units::Layers::Unit);
    if (trail && hooks.fadeSpeedTrail) hooks.fadeSpeedTrail(*trail);
    crowd->SetIsAbilityInUse(false);
}

}  // namespace Gameplay
