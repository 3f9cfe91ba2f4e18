/*
 * Keeps one list of units that spawning appends to and Kill shrinks, and works on it from match
 * events and physics steps. Init has to come first: it stores the collaborators, spawns the local
 * crowd and only then listens for joining crowds, so that bot crowds can measure their distance
 * from a local leader. Spawned units come from Instantiate, after which the caller attaches a
 * controller and adds the unit to the list. Get and CheckLostNextUnit walk that list with an index
 * of their own, wrapped to the current size on each call. During the match FixedUpdate raises an
 * allowance and SpawnCreeps fills the gap between it and the population.
 */
#include "match/units_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "foundation/const.h"
#include "foundation/save_prefs.h"
#include "foundation/utils.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "match/layers.h"
#include "match/map_info.h"
#include "match/path_point.h"
#include "match/paths_controller.h"
#include "match/players_controller.h"
#include "match/unit.h"
#include "match/unit_body.h"
#include "match/unit_controller.h"
#include "match/unit_controller_ai_creep.h"
#include "match/unit_controller_input.h"
#include "profile/user.h"
#include "profile/users.h"

namespace Gameplay::Units {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegToRad = kPi / 180;

glm::quat RotationZ(float degrees) { return glm::angleAxis(degrees * kDegToRad, glm::vec3(0, 0, 1)); }

/// The turn about z of a rotation, in degrees (units only ever turn about z).
float DegreesAboutZ(const glm::quat& q) {
    // Turns the x axis by q and reads its angle, so the result lies in -180..180: a rotation of
    // 270 degrees comes back as -90.
    const glm::vec3 x = q * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x) / kDegToRad;
}

/// On the screen: inside the viewport rectangle and in front of the camera.
bool OnScreen(glm::vec3 viewport) { return viewport.z >= 0 && Brimlark::Const::UnitRect.Contains(viewport); }

/// The local user, whose rank sets the size of every crowd's start; nullptr when the users asset cannot be had.
const Data::User* LocalUser() {
    // A failure here is logged and becomes nullptr, which SpawnCrowd treats as rank 1, so a match
    // can still start without the asset.
    try {
        if (Data::Users* users = Data::Users::Instance()) return users->Local();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("UnitsController: no users asset: ") + e.what());
    }
    return nullptr;
}

Engine::GameObject* BuildUnitTemplate(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    Unit* unit = AddUnitBody(*object);
    // GiveLook hangs the character under this child and clears its other children; a unit without
    // a view is skipped there.
    unit->m_View = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("View", &object->transform()));
    return object;
}

}  // namespace

UnitsController::UnitsController() = default;
UnitsController::~UnitsController() = default;

void UnitsController::RegisterDefaultTemplates() {
    const auto add = [](const std::string& path, const std::string& name) {
        if (!Engine::Templates::Exists(path))
            Engine::Templates::Register(path,
                                        [name](Engine::Transform* parent) { return BuildUnitTemplate(name, parent); });
    };
    add(kLocalPlayerTemplate, "UnitLocalPlayer");
    add(kPlayerTemplate, "UnitPlayer");
    add(kCreepTemplate, "UnitCreep");
}

void UnitsController::Init(GameplayController& gameplayController, CrowdController& crowds,
                           Paths::PathsController& pathsController) {
    // Templates have to be registered before the first spawn below, since Instantiate finds them
    // by path.
    RegisterDefaultTemplates();
    gameplay = &gameplayController;
    paths = &pathsController;
    _crowds = &crowds;
    _started = gameplay->OnStarted.AddListener([this] { OnGameplayStarted(); });
    _finished = gameplay->OnFinished.AddListener([this] { OnGameplayFinished(); });

    // The kill reward of the transfer rule draws on the population from now on.
    const Engine::Ref<UnitsController> self(this);
    crowds.hooks.takeRewardCreep = [self]() -> Unit* {
        UnitsController* controller = self.Get();
        return controller ? controller->Get({.crowdNone = true, .cheatable = true}) : nullptr;
    };
    crowds.hooks.spawnCreeps = [self](int count, glm::vec3 position) {
        if (UnitsController* controller = self.Get()) controller->SpawnCreeps(count, position);
    };

    // The local crowd is spawned before the join listener is added: NextSpawnPointAwayFromLocal
    // needs the local leader's position and without it just takes the next point of the cycle.
    if (Crowd* local = crowds.LocalPlayerCrowd()) {
        MapInfo* map = MapInfo::Instance();
        SpawnCrowd(*local, map ? map->NextSpawnPoint() : nullptr);
    }
    _crowdsJoined =
        crowds.OnCrowdsJoined.AddListener([this](std::span<Crowd* const> list) { SpawnNonLocalCrowds(list); });

    // With the limit at 500, 10 units already spawned and a share of 0.381966, 490 places are free
    // and 187.16 rounds to 187 creeps. A negative result spawns nothing, as the loop in
    // SpawnCreeps does not run.
    const float free = static_cast<float>(unitsCountLimit - static_cast<int>(units.size()));
    // Rounded to the nearest integer, halves to even.
    SpawnCreeps(static_cast<int>(std::nearbyint(CreepsPreSpawnRatio() * free)));
}

void UnitsController::SetUnitsCountLimit(int value) {
    // Changes only the target and removes no units. With 300 units and a new limit of 200, Kill
    // destroys creeps instead of recycling them until the population is back within 200.
    unitsCountLimit = std::max(static_cast<int>(playerUnits.size()), value);
}

float UnitsController::CreepsPreSpawnRatio() {
    int stored = 0;
    try {
        // Drawn only while the key is absent, so later matches read the same answer. Rounding the
        // random value gives 0 or 1.
        if (!Brimlark::SavePrefs::HasKey(keyPreSpawnAll))
            Brimlark::SavePrefs::SetInt(keyPreSpawnAll, static_cast<int>(std::nearbyint(Engine::Random::Value())));
        stored = Brimlark::SavePrefs::GetInt(keyPreSpawnAll);
    } catch (const std::exception& e) {
        // An entry of another type: the installation keeps the map author's share.
        Engine::Log::Warning(std::string("UnitsController: ") + e.what());
        stored = 0;
    }
    if (stored <= 0) return creepsPreSpawnRatio;
    // The field itself is overwritten, so code that reads it directly after this call also sees
    // 0.38.
    creepsPreSpawnRatio = 0.38f;
    return creepsPreSpawnRatio;
}

Paths::PathsController* UnitsController::Network() const {
    // The network passed to Init wins. Callers must cope with nullptr: they then hand a null start
    // point to the creep controller.
    if (paths) return paths;
    return Paths::PathsController::IsInstanced() ? Paths::PathsController::Instance() : nullptr;
}

// Stays true in every state after PreStart, the finished one included, unlike the test in
// FixedUpdate, which lets creeps in only while the state is Started.
bool UnitsController::MatchStarted() const { return gameplay && gameplay->State() > GameState::PreStart; }

// Returns nullptr after logging when the template is missing or has no Unit; an empty path fails
// without a log entry. The new unit is not yet in the list: the caller has to add it, or neither
// Get, Kill nor the start of the match will reach it.
Unit* UnitsController::Instantiate(const std::string& templatePath, glm::vec3 position, const glm::quat& rotation) {
    if (templatePath.empty()) return nullptr;
    Engine::GameObject* object = Engine::Templates::Instantiate(templatePath);
    if (!object) {
        Engine::Log::Error("UnitsController: no unit template \"" + templatePath + "\"");
        return nullptr;
    }
    Unit* unit = object->GetComponent<Unit>();
    if (!unit) {
        Engine::Log::Error("UnitsController: template \"" + templatePath + "\" has no Unit");
        Engine::GameObject::Destroy(object);
        return nullptr;
    }
    // z is forced to 0 because the units live on the ground plane, whatever the height of the
    // spawn point.
    object->transform().SetPosition(glm::vec3(position.x, position.y, 0));
    object->transform().SetRotation(rotation);
    // The physics body keeps a pose of its own, in 2D and in degrees, so it is set along with the
    // transform; otherwise the two would disagree about where the unit stands.
    if (Engine::Rigidbody2D* body = unit->Body()) {
        body->SetPosition(glm::vec2(position));
        body->SetRotation(DegreesAboutZ(rotation));
    }
    return unit;
}

void UnitsController::GiveLook(Unit& unit, const Data::User* user) {
    if (!makeCharacter) return;
    Engine::GameObject* view = unit.m_View.Get();
    if (!view) return;
    // The new character is built before the old visuals go, and the loop spares only that one.
    // When makeCharacter returns nullptr, every child is destroyed and the unit is left without a
    // visual. The child list is copied first because destroying objects may change it.
    Engine::GameObject* character = makeCharacter(user, view->transform());
    const std::vector<Engine::Transform*> children = view->transform().children();
    for (Engine::Transform* child : children)
        if (&child->gameObject() != character) Engine::GameObject::Destroy(&child->gameObject());
    unit.m_Character = Engine::Ref<Engine::GameObject>(character);
}

void UnitsController::SpawnNonLocalCrowds(std::span<Crowd* const> crowds) {
    // The list comes again with every join; a crowd that already has its leader is not spawned twice.
    const std::vector<Crowd*> list(crowds.begin(), crowds.end());
    // Works on a copy, so spawning may change the list behind the span without upsetting the loop.
    // A crowd whose leader could not be built still has no master and is tried again at the next
    // join.
    for (Crowd* crowd : list) {
        if (!crowd || !crowd->Player() || crowd->Player()->IsLocal || crowd->Master()) continue;
        MapInfo* map = MapInfo::Instance();
        SpawnCrowd(*crowd, map ? NextSpawnPointAwayFromLocal(*map) : nullptr);
    }
}

Engine::Transform* UnitsController::NextSpawnPointAwayFromLocal(MapInfo& map) const {
    const Unit* local = _localPlayerUnit.Get();
    if (!local) return map.NextSpawnPoint();
    const glm::vec2 from = local->Position();
    // One round of the cycle at most; the points of that round that were too near are passed over for this crowd.
    const size_t tries = std::max<size_t>(1, map.SpawnPoints().size());
    Engine::Transform* farthest = nullptr;
    // Starts below any real distance, so even a point right at the local leader's position becomes
    // a candidate. With a reach of 70, points at 40, 60 and 75 give the third; points at 40, 60
    // and 50 give the second, after the full round.
    float farthestDistance = -1;
    for (size_t i = 0; i < tries; ++i) {
        Engine::Transform* point = map.NextSpawnPoint();
        if (!point) return nullptr;
        const float distance = glm::distance(glm::vec2(point->position()), from);
        if (distance >= safeStartReach) return point;
        if (distance > farthestDistance) {
            farthest = point;
            farthestDistance = distance;
        }
    }
    return farthest;
}

void UnitsController::SpawnCrowd(Crowd& crowd, Engine::Transform* place) {
    const PlayersController::Player* player = crowd.Player();
    const bool local = player && player->IsLocal;
    const Data::User* user = player ? player->User : nullptr;
    const glm::vec3 at = place ? place->position() : glm::vec3(0);
    const glm::quat rotation = place ? place->rotation() : glm::quat(1, 0, 0, 0);

    Unit* leader = Instantiate(local ? unitLocalPlayerPrefab : unitPlayerPrefab, at, rotation);
    if (!leader) return;
    // Having a master marks the crowd as spawned: SpawnNonLocalCrowds skips it from here on.
    crowd.SetMaster(leader);
    Engine::GameObject& leaderObject = leader->gameObject();
    if (local) {
        leaderObject.AddComponent<UnitControllerInput>();
        Brimlark::SetNamePostfix(leaderObject, "Local");
        _localPlayerUnit = Engine::Ref<Unit>(leader);
    } else {
        if (addBotController) addBotController(leaderObject);
        if (player && player->User) Brimlark::SetNamePostfix(leaderObject, player->User->Name());
    }
    GiveLook(*leader, user);
    leader->SetEnabled(MatchStarted());
    units.push_back(leader);
    playerUnits.push_back(leader);

    const Data::User* localUser = LocalUser();
    // The rank is the size of the whole crowd, leader included. Rank 10 gives the local player 9
    // members and a bot crowd 6 to 9. Without a local user the rank is 1 at most, so the leader
    // stands alone.
    int rank = localUser ? localUser->Rank() : 1;
    if (!local) rank += Engine::Random::Range(-3, 1);
    if (rank < 2) return;

    const glm::vec3 centre = glm::vec3(leader->Position(), 0);
    const glm::quat leaderRotation = leaderObject.transform().rotation();
    for (int i = 1; i < rank; ++i) {
        // Members start in the half disc on the leader's +y side, further out for each one.
        const float u = Engine::Random::Range(0.5f, 0.6f);
        // The fractional part of a growing square root spreads the angles over the half disc, and
        // u adds a little jitter. For i = 4 and u = 0.5, turn is 1.5, the angle is half of pi, and
        // with crowdRadius 3 the distance is ln(5) * 3, about 4.83. The logarithm makes each
        // further member add less distance than the one before.
        const float turn = std::sqrt(static_cast<float>(i)) - u;
        const float angle = (turn - std::floor(turn)) * kPi;
        const float distance = std::log(static_cast<float>(i + 1)) * crowdRadius;
        Unit* member = Instantiate(unitCreepPrefab, centre + glm::vec3(std::cos(angle), std::sin(angle), 0) * distance,
                                   leaderRotation);
        if (!member) return;
        GiveLook(*member, user);
        member->gameObject().AddComponent<UnitController>();
        Brimlark::SetNamePostfix(member->gameObject(), leaderObject.name() + "_" + std::to_string(i));
        crowd.Add(member);
        member->SetEnabled(MatchStarted());
        units.push_back(member);
    }
}

void UnitsController::SpawnCreeps(int count, std::optional<glm::vec3> position) {
    if (unitCreepPrefab.empty() || !Engine::Templates::Exists(unitCreepPrefab)) return;
    for (int i = 0; i < count; ++i) {
        Unit* creep = nullptr;
        if (position) {
            creep = Instantiate(unitCreepPrefab, *position,
                                RotationZ(static_cast<float>(Engine::Random::Range(-180, 180))));
            if (!creep) return;
            // On activation it heads for the path point nearest to it.
            creep->gameObject().AddComponent<UnitControllerAICreep>();
        } else {
            creep = Instantiate(unitCreepPrefab, glm::vec3(0), glm::quat(1, 0, 0, 0));
            if (!creep) return;
            auto* controller = creep->gameObject().AddComponent<UnitControllerAICreep>();
            Paths::PathsController* network = Network();
            controller->Init(network ? network->NextRandom() : nullptr);
        }
        // The number is the list size at the time of spawning. Kill shrinks the list, so numbers
        // can repeat and must not serve as identifiers.
        Brimlark::SetNamePostfix(creep->gameObject(), std::to_string(units.size()));
        units.push_back(creep);
    }
}

void UnitsController::Kill(Unit* unit) {
    if (!unit || !unit->IsAlive()) return;
    // With a limit of 500, a creep killed in a population of 500 is recycled, while at 501 it is
    // removed and the population shrinks. Crowd members that carry another controller are removed
    // in either case.
    if (static_cast<int>(units.size()) <= unitsCountLimit && unit->gameObject().GetComponent<UnitControllerAICreep>()) {
        RecycleCreep(unit);
        return;
    }
    // Read before the unit leaves its crowd, because leaving may end its leadership and the choice
    // at the end depends on it.
    const bool wasLeader = unit->IsMaster();
    if (Crowd* crowd = unit->Crowd()) crowd->Remove(unit);
    const auto found = std::find(units.begin(), units.end(), unit);
    if (found == units.end()) return;
    *found = units.back();
    units.pop_back();
    // The unit is already out of the list here, so no later walk meets it. A leader is only
    // deactivated because playerUnits, which is never shortened, still points to it.
    if (wasLeader)
        unit->gameObject().SetActive(false);
    else
        Engine::GameObject::Destroy(&unit->gameObject());
}

void UnitsController::RecycleCreep(Unit* creep) {
    if (!creep || !creep->IsAlive()) return;
    if (Crowd* crowd = creep->Crowd()) crowd->Remove(creep);
    Paths::PathsController* network = Network();
    Paths::PathPoint* start = network ? network->NextRandom() : nullptr;
    if (auto* controller = creep->gameObject().GetComponent<UnitControllerAICreep>()) {
        // The start point first, so that the walk that enabling starts heads for it.
        controller->Init(start);
        controller->SetEnabled(true);
        return;
    }
    // A unit that played another role has its old controller switched off before it is destroyed,
    // so that it stops steering even if the destruction takes effect later. Only then does the
    // creep controller take over.
    if (auto* old = creep->gameObject().GetComponent<UnitController>()) {
        old->SetEnabled(false);
        Engine::GameObject::Destroy(old);
    }
    auto* controller = creep->gameObject().AddComponent<UnitControllerAICreep>();
    controller->Init(start);
}

// All given filters must hold together, so crowdNone combined with crowdLocalPlayer matches
// nothing. A neutral unit counts as a crowd of 0 and passes any crowdMaxSize from 0 up. The plain
// crowd tests come before the camera test and the ray cast, which cost more.
bool UnitsController::Qualifies(const Unit& unit, const Filter& filter) const {
    const Crowd* crowd = unit.Crowd();
    if (filter.crowdIgnore && crowd == filter.crowdIgnore) return false;
    if (filter.crowdNone && crowd) return false;
    if (filter.crowdLocalPlayer && (!crowd || !crowd->Player() || !crowd->Player()->IsLocal)) return false;
    if ((crowd ? crowd->Count() : 0) > filter.crowdMaxSize) return false;
    const glm::vec2 position = unit.Position();
    if (filter.cheatable && !CheckCheatable(glm::vec3(position, 0))) return false;
    if (filter.reachableFrom && Engine::Physics2D::Linecast(*filter.reachableFrom, position, Layers::DefaultMask))
        return false;
    if (filter.area && !filter.area->Overlap(position)) return false;
    return true;
}

Unit* UnitsController::Get(const Filter& filter) {
    const int count = static_cast<int>(units.size());
    if (count == 0) return nullptr;
    // The list may have shrunk since the last call, so the cursor is wrapped first: a cursor of 7
    // in a list of 5 becomes 2, and unit 3 is examined first.
    takeIndex = ((takeIndex % count) + count) % count;
    Unit* best = nullptr;
    float bestDistance = 0;
    for (int examined = 1; examined < count; ++examined) {
        takeIndex = (takeIndex + 1) % count;
        Unit* unit = units[static_cast<size_t>(takeIndex)];
        if (!filter.nearestPosition) {
            if (Qualifies(*unit, filter)) return unit;
            continue;
        }
        // Only a strictly nearer unit can replace the best so far, so the distance is told before the filters (the
        // line of sight is a ray cast, the dearest of them).
        const glm::vec2 d = unit->Position() - *filter.nearestPosition;
        // Squared distances order units just as real distances do, so no square root is taken.
        const float distance = d.x * d.x + d.y * d.y;
        if (best && !(distance < bestDistance)) continue;
        if (!Qualifies(*unit, filter)) continue;
        best = unit;
        bestDistance = distance;
    }
    return best;
}

bool UnitsController::CheckCheatable(glm::vec3 position) const {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return true;  // nobody is looking
    const glm::vec3 p = camera->WorldToViewportPoint(position);
    // Stricter than OnScreen: a point at viewport x = 1.05 is off the screen but within the
    // margin, so it does not yet count as out of sight.
    return p.x < cheatableViewportMin || p.x > cheatableViewportMax || p.y < cheatableViewportMin ||
           p.y > cheatableViewportMax || p.z < 0;
}

void UnitsController::OnGameplayStarted() {
    for (Unit* unit : units) unit->SetEnabled(true);
    // Only a game mode that exists already: the lookup must not create one.
    if (GameModeController::IsInstanced()) {
        const float duration = GameModeController::Instance()->ModeTimerDuration();
        // With 200 units, a limit of 500 and a timer of 120 seconds, the rate becomes 300 / 120 =
        // 2.5 creeps per second. A duration of 0 or another mode keeps the rate set earlier.
        if (GameModeController::Mode() == GameMode::Timer && duration > 0)
            creepsAutoSpawnSpeed = static_cast<float>(unitsCountLimit - static_cast<int>(units.size())) / duration;
        unitsCountAutoSpawnLimit = static_cast<float>(units.size());
    }
}

void UnitsController::OnGameplayFinished() {
    Unit* leader = _localPlayerUnit.Get();
    if (!leader || !leader->IsMaster() || !addBotController) return;
    // The old controller is disabled and destroyed before the bot one is added, so that two
    // controllers do not steer the same leader.
    if (auto* controller = leader->gameObject().GetComponent<UnitController>()) {
        controller->SetEnabled(false);
        Engine::GameObject::Destroy(controller);
    }
    addBotController(leader->gameObject());
}

void UnitsController::CheckLostNextUnit() {
    const int count = static_cast<int>(units.size());
    if (count == 0) return;
    // Moves on by one unit per call, so a full round of 500 units with a batch of 5 takes 100
    // physics steps.
    lostCheckIndex = (lostCheckIndex + 1) % count;
    if (lostCheckIndex < 0) lostCheckIndex = 0;
    Unit* unit = units[static_cast<size_t>(lostCheckIndex)];
    const Crowd* crowd = unit->Crowd();
    if (!crowd) return;
    const Unit* leader = crowd->Master();
    if (!leader || leader == unit) return;

    // The permitted distance grows with the square root of the crowd size, as the area a crowd
    // covers grows with its count. For 40 members the limit is 400 squared, or 20 units from the
    // leader.
    const float n = static_cast<float>(crowd->Count());
    const glm::vec2 position = unit->Position();
    const glm::vec2 from = leader->Position();
    const glm::vec2 v = position - from;
    const float lengthSq = glm::dot(v, v);
    if (lengthSq < 10 * n) return;  // close enough

    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera || OnScreen(camera->WorldToViewportPoint(glm::vec3(position, 0)))) return;  // never moved in sight

    const float radius = std::sqrt(10 * n);
    const glm::vec2 direction = v / std::sqrt(lengthSq);
    // Cast from the leader toward the unit: an obstacle within the radius stops the target at the
    // hit point, so the unit is not placed beyond it. With a clear line the target falls at a
    // fixed fraction of the radius.
    const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(from, direction, radius, Layers::DefaultMask);
    glm::vec2 target = hit ? hit.point : from + direction * radius * Brimlark::Const::GoldenInv;

    const glm::vec3 seen = camera->WorldToViewportPoint(glm::vec3(target, 0));
    if (OnScreen(seen)) {
        // Out to the circle through the screen's corners, in the same direction from the centre, and down onto the
        // ground: the unit reappears just out of sight.
        glm::vec2 d = glm::vec2(seen) - glm::vec2(0.5f);
        const float length = std::sqrt(glm::dot(d, d));
        d = length > Brimlark::Const::Tiny ? d / length : glm::vec2(0, 1);
        // Dividing by the square root of 2 gives d a length of about 0.707, the distance from the
        // viewport centre to a corner. A target seen at (0.8, 0.5) moves out to x = 1.207; along a
        // diagonal it lands on the corner itself.
        const Engine::Ray ray = camera->ViewportPointToRay(glm::vec3(glm::vec2(0.5f) + d / 1.4142135f, 0));
        glm::vec3 ground;
        if (!ray.IntersectPlaneZ(ground)) return;  // that way the ground is not under the camera: stay put
        target = glm::vec2(ground);
    }
    if (Engine::Rigidbody2D* body = unit->Body())
        body->SetPosition(target);
    else
        unit->SetPosition(target);
}

void UnitsController::FixedUpdate() {
    // Runs in every state of the match, before the state test below.
    for (int i = 0; i < checkLostBatchSize; ++i) CheckLostNextUnit();
    if (!gameplay || gameplay->State() != GameState::Started) return;
    if (unitsCountAutoSpawnLimit < static_cast<float>(unitsCountLimit)) {
        unitsCountAutoSpawnLimit += creepsAutoSpawnSpeed * Engine::Time::fixedDeltaTime();
        // Truncation holds back fractions until they add up to a whole creep: at 2.5 per second
        // and a step of 0.02 seconds the allowance gains 0.05, so about every twentieth step
        // spawns one. As the gap is measured against the list, units destroyed by Kill are made up
        // for too.
        const int n = static_cast<int>(unitsCountAutoSpawnLimit - static_cast<float>(units.size()));
        if (n > 0) SpawnCreeps(n);
    }
}

}  // namespace Gameplay::Units
