#pragma once
// UnitsController: owns every unit of the match. It spawns each player's crowd at a spawn point of the map (a leader
// and starting members by the local player's rank), fills the map with neutral creeps (a share before the match, the
// rest at a steady rate during it so that the population reaches its limit as the timer runs out), recycles creeps
// instead of destroying them, finds units for others by a set of filters (Get), and brings lost crowd members back
// toward their leader while nobody can see them.
//
//   units->Init(*gameplay, *crowds, *paths);                        // step 5 of the scene initialisation
//   Unit* free = units->Get({.crowdNone = true, .cheatable = true}); // next free creep out of sight, or nullptr
//   Unit* near = units->Get({.nearestPosition = leader->Position()}); // nearest unit of any crowd
//   units->Kill(unit);                                              // recycled while the population allows
#include <climits>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "foundation/circle.h"
#include "foundation/event.h"
#include "foundation/singleton_behaviour.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Data {
class User;
}

namespace Gameplay {
class Crowd;
class CrowdController;
class GameplayController;
class MapInfo;
namespace Paths {
class PathsController;
}
}  // namespace Gameplay

namespace Gameplay::Units {

class Unit;
class UnitController;

/// The filters of Get; every one left at its default is not applied.
struct UnitFilter {
    /// Given: the walk goes all the way round and returns the qualifying unit nearest to this point.
    std::optional<glm::vec2> nearestPosition = std::nullopt;
    /// Given: units of this crowd do not qualify.
    const Crowd* crowdIgnore = nullptr;
    /// Only units that belong to no crowd.
    bool crowdNone = false;
    /// Only units of the local player's crowd.
    bool crowdLocalPlayer = false;
    /// Only units whose crowd has at most this many members (0 for a neutral unit).
    int crowdMaxSize = INT_MAX;
    /// Only units out of the players' sight (CheckCheatable).
    bool cheatable = false;
    /// Given: only units the straight line from this point reaches without crossing an obstacle (Default layer).
    std::optional<glm::vec2> reachableFrom = std::nullopt;
    /// Given: only units strictly inside the circle.
    std::optional<Brimlark::Circle> area = std::nullopt;
};

class UnitsController : public Brimlark::SingletonBehaviour<UnitsController> {
public:
    /// Template paths (Engine::Templates) of the three unit kinds. The defaults are registered by
    /// RegisterDefaultTemplates when nothing else was registered under them.
    static inline const std::string kLocalPlayerTemplate = "Gameplay/Units/UnitLocalPlayer";
    static inline const std::string kPlayerTemplate = "Gameplay/Units/UnitPlayer";
    static inline const std::string kCreepTemplate = "Gameplay/Units/UnitCreep";
    /// Preferences key (plain) of the pre-spawn experiment: 0 or 1, drawn once per installation.
    static inline const std::string keyPreSpawnAll = "Experiment_PreSpawnAll";
    /// Margin around the screen within which a unit still counts as seen (CheckCheatable).
    static constexpr float cheatableViewportOffset = 0.1f;
    static constexpr float cheatableViewportMin = -cheatableViewportOffset;
    static constexpr float cheatableViewportMax = 1 + cheatableViewportOffset;

    /// Template of the local player's leader.
    std::string unitLocalPlayerPrefab = kLocalPlayerTemplate;
    /// Template of a bot player's leader.
    std::string unitPlayerPrefab = kPlayerTemplate;
    /// Template of a creep and of every crowd's starting members; empty: no creeps are spawned.
    std::string unitCreepPrefab = kCreepTemplate;

    /// Share of the free population spawned as creeps before the match, 0.1..1 (default 0.381966). Read it through
    /// CreepsPreSpawnRatio, which applies the pre-spawn experiment.
    float creepsPreSpawnRatio = 0.381966f;
    /// Creeps added per second during the match; recomputed at the start of a timed match.
    float creepsAutoSpawnSpeed = 5;
    /// The growing allowance of the population during the match.
    float unitsCountAutoSpawnLimit = 0;
    /// Spacing factor of a crowd's starting members, 1..10 (default 3).
    float crowdRadius = 3;
    /// Units examined by the lost-unit check per physics step, 0..10 (0, the default, turns it off).
    int checkLostBatchSize = 0;
    /// No bot crowd starts closer than this to the local leader, so that a new player has time to look round before
    /// anyone can reach them: ten seconds of a bot leader's walk at 5 units a second (50), the last five of them under
    /// a perk of the kinds' average speed ratio, 1.77 (+19). Spawn points within reach are skipped, so bots may share
    /// the far points; when every point is within reach the farthest is taken.
    float safeStartReach = 70;

    /// Builds the character visual of a skin under a unit's view and returns it (nullptr: none). The presentation
    /// of units sets it; while it is empty a spawned unit keeps the visuals of its template.
    std::function<Engine::GameObject*(const Data::User* user, Engine::Transform& view)> makeCharacter;
    /// Puts the bot controller on a leader's object (a bot crowd's leader at spawn, the local leader when the match
    /// ends). While it is empty a bot leader gets no controller and the local leader keeps its input controller.
    std::function<UnitController*(Engine::GameObject& leader)> addBotController;

    /// The filters of Get (see UnitFilter).
    using Filter = UnitFilter;

    UnitsController();
    ~UnitsController() override;

    bool Destroyable() const override { return true; }

    /// Step 5 of the scene initialisation: follows the match's start and finish, spawns the local crowd at the next
    /// spawn point of the map (its units disabled until the start), has the bots' crowds spawned when they join, and
    /// pre-spawns creeps on the path points. Call once.
    void Init(GameplayController& gameplay, CrowdController& crowds, Paths::PathsController& paths);

    /// Target population of the map, all units included (default 500, 1..1000).
    int UnitsCountLimit() const { return unitsCountLimit; }
    /// Stores max(number of leaders spawned, value).
    void SetUnitsCountLimit(int value);

    /// The pre-spawn share: creepsPreSpawnRatio, or 0.38 for an installation drawn into the experiment (the draw is
    /// stored under keyPreSpawnAll the first time this is read).
    float CreepsPreSpawnRatio();

    /// For each crowd of the list, in order, whose player is not local: SpawnCrowd at the next spawn point.
    void SpawnNonLocalCrowds(std::span<Crowd* const> crowds);
    /// Spawns the crowd's leader at `place` (position and rotation) and its starting members: the local user's rank
    /// in units (a bot crowd up to 3 fewer), the members in a half disc on the leader's +y side. Units are enabled
    /// only once the match has started. A null place spawns at the origin.
    void SpawnCrowd(Crowd& crowd, Engine::Transform* place);
    /// Spawns `count` neutral creeps: at `position` with a random facing (they head for the nearest path point), or,
    /// without a position, each at the next point of the path cycle. Nothing without a creep template.
    void SpawnCreeps(int count, std::optional<glm::vec3> position = std::nullopt);

    /// Removes a unit from play: a creep is recycled while the population is within its limit; otherwise it leaves
    /// its crowd and the list of units (the last unit takes its place), and its object is deactivated (a former
    /// leader) or destroyed. A unit that is not in the list only leaves its crowd. Destroyed units are ignored.
    void Kill(Unit* unit);
    /// Makes the unit a neutral creep again on the next point of the path cycle; it keeps its place in Units.
    void RecycleCreep(Unit* creep);

    /// The unit finder: one walk over Units from just after a persistent cursor, wrapping round, that examines every
    /// unit but the one the cursor stood on. Without nearestPosition the first qualifying unit is returned and the
    /// cursor stays on it, so successive calls hand out different units; with it, the nearest qualifying unit (the
    /// first met wins a tie). nullptr when none qualifies (always for a list of one unit).
    Unit* Get(const Filter& filter = {});

    /// True when the position is out of the players' sight: outside the main camera's viewport widened by 0.1 on
    /// every side, or behind the camera. Without a main camera nothing is visible, so it is true.
    bool CheckCheatable(glm::vec3 position) const;

    /// Every unit of the match, in list order (Kill swaps the last unit into the hole).
    std::span<Unit* const> Units() const { return units; }
    /// Every crowd leader ever spawned.
    std::span<Unit* const> PlayerUnits() const { return playerUnits; }
    /// The local player's leader, or nullptr before Init.
    Unit* LocalPlayerUnit() const { return _localPlayerUnit.Get(); }

    /// Enables every unit; with a game mode, sets the auto-spawn rate (a timed match: so that the population reaches
    /// its limit as the timer runs out) and starts the allowance from the current population.
    void OnGameplayStarted();
    /// Hands the local leader, if it still leads, to the bot controller.
    void OnGameplayFinished();

    /// Examines the next unit of the list: a crowd member far from its leader (|v|² ≥ 10 × crowd size) and off
    /// screen is moved toward the leader, just out of sight.
    void CheckLostNextUnit();

    /// The lost-unit check, then during the match the creeps that the growing allowance lets in.
    void FixedUpdate() override;

    /// Registers the code-built default templates under the paths that nothing else has registered yet.
    static void RegisterDefaultTemplates();

private:
    Unit* Instantiate(const std::string& templatePath, glm::vec3 position, const glm::quat& rotation);
    void GiveLook(Unit& unit, const Data::User* user);
    bool MatchStarted() const;
    /// The street network given to Init, else the scene's one if there is one.
    Paths::PathsController* Network() const;
    bool Qualifies(const Unit& unit, const Filter& filter) const;
    /// The next spawn point of the map's cycle that lies beyond safeStartReach of the local leader (see there).
    Engine::Transform* NextSpawnPointAwayFromLocal(MapInfo& map) const;

    int unitsCountLimit = 500;
    std::vector<Unit*> units;
    std::vector<Unit*> playerUnits;
    GameplayController* gameplay = nullptr;
    CrowdController* _crowds = nullptr;
    Paths::PathsController* paths = nullptr;
    int lostCheckIndex = 0;
    int takeIndex = 0;
    Engine::Ref<Unit> _localPlayerUnit;
    Brimlark::ScopedConnection _started;
    Brimlark::ScopedConnection _finished;
    Brimlark::ScopedConnection _crowdsJoined;
};

}  // namespace Gameplay::Units
