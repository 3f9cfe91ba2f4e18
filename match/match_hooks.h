#pragma once
// MatchHooks: the calls that units and crowds make into the rest of the game — statistics, sound and vibration,
// score particles and pushes, the speed trail of a running ability, the population's spare creeps, and the perk of a
// crowd's skin. Each hook is optional: an empty one means "nothing there" (no statistics kept, silence, no effect,
// no spare creep, a perk that changes nothing). The crowd controller holds one set, filled by DefaultMatchHooks() with
// the services that need no match controller (statistics, sound and vibration, perks); the controllers that own the
// rest (effects, population) assign their hooks in their Init, so Unit and Crowd never change when a service arrives.
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "match/players_controller.h"

namespace Engine {
class Component;
class Transform;
}  // namespace Engine

namespace Gameplay {

class Crowd;
namespace Units {
class Unit;
}

/// What a crowd's ability does while it runs (the perk of the kind of its player's skin).
struct AbilityPerk {
    /// Factor on the leader's speed while the ability runs, 0..10; 1 changes nothing.
    float speedRatio = 1;
    /// While the ability runs, the crowd's units pass through obstacles.
    bool noclipMode = false;
};

/// The counters of a user's statistics that the transfer rule logs.
enum class TransferStat {
    Kill,      // the taker took a lone leader; the detail is that leader
    Death,     // the user's lone leader was taken; no detail
    MobTaken,  // the taker took a neutral unit; the detail is that unit
    MobSteal,  // the taker took a unit out of another crowd; the detail is that unit
};

struct MatchHooks {
    using Player = PlayersController::Player;

    /// Adds `value` to a counter of the player's user; `detail` is the unit the entry is about, or nullptr.
    std::function<void(const Player& player, TransferStat stat, int value, Units::Unit* detail)> logStatistic;
    /// Plays a named sound, flat (not positional).
    std::function<void(std::string_view name)> playSound;
    /// One haptic pulse; the duration in seconds is a hint.
    std::function<void(float seconds)> vibrate;
    /// Shows a score particle of `amount` (1 for a taken unit, 5 for a kill reward) at a point of the plane.
    std::function<void(glm::vec2 position, int amount)> showScore;
    /// Pushes units away from a point: radius in world units (10 for a kill), power in impulse units (10).
    std::function<void(glm::vec2 position, float radius, float power)> explodePhysical;

    /// Starts a speed trail under `place` (the leader) and returns it, or nullptr.
    std::function<Engine::Component*(Engine::Transform& place)> spawnSpeedTrail;
    /// Recolours a trail (RGB used, each end keeping its alpha).
    std::function<void(Engine::Component& trail, glm::vec4 colour)> colorSpeedTrail;
    /// Lets a trail fade out and remove itself.
    std::function<void(Engine::Component& trail)> fadeSpeedTrail;

    /// A neutral unit out of the players' sight, for the kill reward; nullptr when there is none.
    std::function<Units::Unit*()> takeRewardCreep;
    /// Spawns `count` new neutral creeps at a position (they join the taker only by later contact).
    std::function<void(int count, glm::vec3 position)> spawnCreeps;

    /// The perk a crowd's ability runs: that of the kind of its player's skin.
    std::function<AbilityPerk(const Crowd& crowd)> abilityPerkOf;
};

/// The hooks a new crowd controller starts with: logStatistic counts on the player's user's statistics, playSound and
/// vibrate go to the sound manager (it keeps the sound and vibration settings), abilityPerkOf reads the perk of the
/// kind of the player's skin. The effect, trail and population hooks stay empty for their owners to fill.
MatchHooks DefaultMatchHooks();

}  // namespace Gameplay
