#include "app/bench_physics.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <iomanip>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <box2d/box2d.h>

#include "app/start_up.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/engine_context.h"
#include "match/city_builder.h"
#include "match/city_map.h"
#include "match/crowd_controller.h"
#include "match/gameplay_controller.h"
#include "match/layers.h"
#include "match/paths_controller.h"
#include "match/players_controller.h"
#include "match/unit.h"
#include "match/unit_body.h"
#include "match/unit_controller.h"
#include "match/unit_controller_ai_creep.h"

namespace App {
namespace {

using Clock = std::chrono::steady_clock;
using Gameplay::Units::Unit;

constexpr int kCrowds = 15;
constexpr float kFrame = 1.0f / 60;
constexpr float kRadians = 0.017453292f;
// Two units in five are neutral creeps; the rest are spread evenly over the crowds, leaders included.
constexpr int kCreepsPerFive = 2;
// Settings of the facade's world, repeated for the bare one.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The naive world is what one writes first: every unit carries a solid disc and a trigger disc of 0.7, whose
// overlaps (at 1.4 between centres) are the pick-up reach.
constexpr float kNaiveTriggerRadius = 0.7f;

/// The overlap group the unit gives its colliders (they all carry the same one).
int OverlapGroupOf(const Unit& unit) { return unit.Colliders().empty() ? 0 : unit.Colliders().front()->overlapGroup(); }

/// The unit's trigger disc, or nullptr.
const Engine::Collider2D* TriggerOf(const Unit& unit) {
    for (const Engine::Collider2D* collider : unit.Colliders())
        if (collider->isTrigger()) return collider;
    return nullptr;
}

/// Whether the unit's trigger disc is in the simulation (the match keeps it only for a neutral unit).
bool Collects(const Unit& unit) {
    const Engine::Collider2D* trigger = TriggerOf(unit);
    return trigger && trigger->enabled();
}

/// What the bare world needs of one unit: where it starts and the velocities the match gave it before every step.
struct BodyTrack {
    Engine::Rigidbody2D* body = nullptr;
    b2Vec2 position{0, 0};
    float angle = 0;
    std::vector<b2Vec2> velocities;
    std::vector<float> angularVelocities;
    /// The overlap group of the unit's colliders before every step (a unit changes crowd when it is taken).
    std::vector<int> overlapGroups;
    /// Before every step, whether the unit's trigger disc was in the simulation.
    std::vector<uint8_t> collecting;
    int layer = 0;
    /// Whether the unit's trigger disc reaches grouped colliders only.
    bool triggerGroupedOnly = false;
};

/// One match on the default city with its units, built on the clean runtime.
class BenchMatch {
public:
    BenchMatch(const Gameplay::CityMap& map, int units) : _map(map) {
        _city = Gameplay::BuildCity(map);
        _city.paths->Init();
        auto* holder = Engine::GameObject::Create("match");
        holder->SetActive(false);  // no initialisation routine: the bench sets the match up itself
        auto* gameplay = holder->AddComponent<Gameplay::GameplayController>();
        Gameplay::GameplayController::SetInstance(gameplay);
        auto* players = holder->AddComponent<Gameplay::PlayersController>();
        players->Init(*gameplay);
        _crowds = Engine::GameObject::Create("CrowdController")->AddComponent<Gameplay::CrowdController>();
        _crowds->Init(*players);
        std::vector<const Gameplay::PlayersController::Player*> bots;
        for (int i = 1; i < kCrowds; ++i) {
            _bots.push_back(std::make_unique<Gameplay::PlayersController::Player>());
            bots.push_back(_bots.back().get());
        }
        _crowds->AddNonLocalCrowds(bots);
        Populate(units);
    }

    const std::vector<Unit*>& Units() const { return _units; }

private:
    void Populate(int units) {
        const int creeps = units * kCreepsPerFive / 5;
        const int inCrowds = units - creeps;
        const auto crowds = _crowds->Crowds();
        for (int c = 0; c < kCrowds; ++c) {
            const int size = inCrowds / kCrowds + (c < inCrowds % kCrowds ? 1 : 0);
            Gameplay::Paths::PathPoint* start = _city.paths->NextRandom();
            const glm::vec2 at(start->Position());
            Unit* leader = Gameplay::Units::CreateUnitObject("leader", at);
            // Leaders walk the streets like creeps; the members follow them.
            leader->gameObject().AddComponent<Gameplay::Units::UnitControllerAICreep>()->Init(start);
            crowds[static_cast<size_t>(c)]->SetMaster(leader);
            _units.push_back(leader);
            int spiral = 1;
            for (int m = 1; m < size; ++m) {
                const glm::vec2 place = FreePlaceNear(at, spiral);
                Unit* member = Gameplay::Units::CreateUnitObject("member", place);
                member->gameObject().AddComponent<Gameplay::Units::UnitController>();
                crowds[static_cast<size_t>(c)]->Add(member);
                _units.push_back(member);
            }
        }
        for (int i = 0; i < creeps; ++i) {
            Gameplay::Paths::PathPoint* start = _city.paths->NextRandom();
            Unit* creep = Gameplay::Units::CreateUnitObject("creep", glm::vec2(start->Position()));
            creep->gameObject().AddComponent<Gameplay::Units::UnitControllerAICreep>()->Init(start);
            // Once every point holds a creep, later ones stand beside them.
            if (i >= static_cast<int>(_city.paths->PathPoints().size()))
                creep->SetPosition(glm::vec2(start->Position()) + 2.0f * Engine::Random::InsideUnitCircle());
            _units.push_back(creep);
        }
    }

    /// The next point of a sunflower spiral around `centre`, 1.1 units apart, that is clear of the buildings and
    /// inside the playfield.
    glm::vec2 FreePlaceNear(glm::vec2 centre, int& spiral) const {
        constexpr float kGolden = 2.3999632f;  // radians between successive points of the spiral
        const glm::vec2 half = _map.HalfSize() - glm::vec2(1);
        while (true) {
            const float k = static_cast<float>(spiral++);
            const glm::vec2 p = centre + 0.62f * std::sqrt(k) * glm::vec2(std::cos(k * kGolden), std::sin(k * kGolden));
            if (std::abs(p.x) > half.x || std::abs(p.y) > half.y) continue;
            bool clear = true;
            for (const glm::vec2 corner :
                 {glm::vec2(-0.6f, -0.6f), glm::vec2(0.6f, -0.6f), glm::vec2(-0.6f, 0.6f), glm::vec2(0.6f, 0.6f)})
                clear = clear && !_map.InsideBuilding(p + corner);
            if (clear) return p;
        }
    }

    const Gameplay::CityMap& _map;
    Gameplay::CityObjects _city;
    Gameplay::CrowdController* _crowds = nullptr;
    std::vector<std::unique_ptr<Gameplay::PlayersController::Player>> _bots;
    std::vector<Unit*> _units;
};

/// What the filtered bare world's contact filter reads of a fixture: the layer of its object, its overlap group and,
/// for a trigger, whether it reaches grouped fixtures only.
struct FixtureTag {
    int layer = 0;
    int overlapGroup = 0;
    bool groupedOnly = false;
};

/// The match's contact filter over FixtureTags: collision groups first, then no contact for a pair with a trigger
/// whose two sides share a non-zero overlap group, nor for a trigger reaching grouped fixtures only and a fixture of
/// no group, then the layer matrix.
class TagFilter final : public b2ContactFilter {
public:
    TagFilter() {
        for (size_t layer = 0; layer < _matrix.size(); ++layer)
            _matrix[layer] = Engine::Physics2D::GetLayerCollisionMask(static_cast<int>(layer));
    }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        const b2Filter& a = fixtureA->GetFilterData();
        const b2Filter& b = fixtureB->GetFilterData();
        if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
        const FixtureTag& tagA = *reinterpret_cast<const FixtureTag*>(fixtureA->GetUserData().pointer);
        const FixtureTag& tagB = *reinterpret_cast<const FixtureTag*>(fixtureB->GetUserData().pointer);
        if ((fixtureA->IsSensor() || fixtureB->IsSensor()) && tagA.overlapGroup != 0 &&
            tagA.overlapGroup == tagB.overlapGroup)
            return false;
        if ((fixtureA->IsSensor() && tagA.groupedOnly && tagB.overlapGroup == 0) ||
            (fixtureB->IsSensor() && tagB.groupedOnly && tagA.overlapGroup == 0))
            return false;
        return (_matrix[static_cast<size_t>(tagA.layer)] >> tagB.layer) & 1u;
    }

private:
    std::array<uint32_t, 32> _matrix{};
};

/// The same bodies straight in Box2D: static boxes for the buildings and walls, and per unit a dynamic body that does
/// not turn from contacts, of mass 1, with a solid disc. Naive: every unit also carries a trigger disc of 0.7 and
/// every pair of fixtures whose boxes overlap makes a contact. Filtered: the match's fixtures and contact filter, with
/// the overlap groups the units had before each step (a changed group refilters the body's fixtures, as the match
/// does) and their trigger discs (of the match's radius, reaching what the match's do) only while the match had them in
/// the simulation.
class BareWorld {
public:
    enum class Filter { Naive, Match };

    BareWorld(const Gameplay::CityMap& map, const std::vector<BodyTrack>& tracks, Filter filter)
        : _world(b2Vec2(0, 0)) {
        if (filter == Filter::Match) {
            _filter = std::make_unique<TagFilter>();
            _world.SetContactFilter(_filter.get());
        }
        _world.SetAllowSleeping(true);
        _world.SetContinuousPhysics(false);  // as the facade's world
        for (const auto& building : map.buildings) AddBox(building.centre, building.size * 0.5f, glm::vec2(0));
        // The walls as MapInfo builds them: four boxes as large as the playfield around it.
        const float w = map.size.x, h = map.size.y;
        AddBox(glm::vec2(0), glm::vec2(w, 2 * h) * 0.5f, glm::vec2(-w, 0));
        AddBox(glm::vec2(0), glm::vec2(2 * w, h) * 0.5f, glm::vec2(0, h));
        AddBox(glm::vec2(0), glm::vec2(w, 2 * h) * 0.5f, glm::vec2(w, 0));
        AddBox(glm::vec2(0), glm::vec2(2 * w, h) * 0.5f, glm::vec2(0, -h));
        const Gameplay::Units::UnitBodySettings unit;
        _tags.resize(tracks.size());
        _triggerTags.resize(tracks.size());
        _triggers.resize(tracks.size(), nullptr);
        for (size_t i = 0; i < tracks.size(); ++i) {
            const BodyTrack& track = tracks[i];
            _tags[i] = {track.layer, track.overlapGroups.empty() ? 0 : track.overlapGroups.front(), 0};
            _triggerTags[i] = {track.layer, _tags[i].overlapGroup, filter == Filter::Match && track.triggerGroupedOnly};
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = track.position;
            def.angle = track.angle;
            def.fixedRotation = true;
            def.angularDamping = 0.05f;
            b2Body* body = _world.CreateBody(&def);
            b2CircleShape solid;
            solid.m_radius = unit.radius;
            b2FixtureDef solidDef;
            solidDef.shape = &solid;
            solidDef.density = 1;
            solidDef.friction = 0;
            solidDef.userData.pointer = reinterpret_cast<uintptr_t>(&_tags[i]);
            body->CreateFixture(&solidDef);
            b2MassData mass;
            body->GetMassData(&mass);
            mass.mass = unit.mass;
            body->SetMassData(&mass);
            _bodies.push_back(body);
            if (filter == Filter::Naive)
                AddTrigger(i, kNaiveTriggerRadius);
            else if (!track.collecting.empty() && track.collecting.front())
                AddTrigger(i, unit.triggerRadius);
        }
    }

    /// Finds the contacts of the starting positions without moving anything (a step of no time), as the match's world
    /// has them already when the measurement begins.
    void Settle() { _world.Step(0, kVelocityIterations, kPositionIterations); }

    /// Gives every body its recorded velocities (and, filtered, overlap group) of `step` and advances the world by
    /// `seconds`.
    void Step(const std::vector<BodyTrack>& tracks, size_t step, float seconds) {
        for (size_t i = 0; i < _bodies.size(); ++i) {
            b2Body* body = _bodies[i];
            if (_filter && tracks[i].overlapGroups[step] != _tags[i].overlapGroup) {
                _tags[i].overlapGroup = tracks[i].overlapGroups[step];
                _triggerTags[i].overlapGroup = _tags[i].overlapGroup;
                for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
                    fixture->Refilter();
                body->SetTransform(body->GetPosition(), body->GetAngle());  // new pairs are looked for next step
            }
            if (_filter && (tracks[i].collecting[step] != 0) != (_triggers[i] != nullptr)) {
                if (_triggers[i]) {
                    body->DestroyFixture(_triggers[i]);
                    _triggers[i] = nullptr;
                } else {
                    AddTrigger(i, Gameplay::Units::UnitBodySettings{}.triggerRadius);
                }
            }
            body->SetLinearVelocity(tracks[i].velocities[step]);
            body->SetAngularVelocity(tracks[i].angularVelocities[step]);
        }
        _world.Step(seconds, kVelocityIterations, kPositionIterations);
    }

    int TouchingContactCount() {
        int count = 0;
        for (b2Contact* contact = _world.GetContactList(); contact; contact = contact->GetNext())
            if (contact->IsTouching()) ++count;
        return count;
    }

private:
    void AddTrigger(size_t i, float radius) {
        b2CircleShape trigger;
        trigger.m_radius = radius;
        b2FixtureDef triggerDef;
        triggerDef.shape = &trigger;
        triggerDef.density = 0;
        triggerDef.isSensor = true;
        triggerDef.userData.pointer = reinterpret_cast<uintptr_t>(&_triggerTags[i]);
        _triggers[i] = _bodies[i]->CreateFixture(&triggerDef);
    }

    void AddBox(glm::vec2 position, glm::vec2 halfSize, glm::vec2 offset) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(position.x, position.y);
        b2Body* body = _world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(halfSize.x, halfSize.y, b2Vec2(offset.x, offset.y), 0);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.4f;
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(&_obstacle);
        body->CreateFixture(&fixture);
    }

    std::unique_ptr<TagFilter> _filter;
    FixtureTag _obstacle{Gameplay::Units::Layers::Default, 0};
    std::vector<FixtureTag> _tags;         // one per unit body, never resized after the fixtures point into it
    std::vector<FixtureTag> _triggerTags;  // the same for the trigger discs
    b2World _world;
    std::vector<b2Body*> _bodies;
    std::vector<b2Fixture*> _triggers;  // the unit's trigger disc while it has one
};

/// Plays frames of the fixed step until `done`, with `afterFrame` after each. Nothing of the bench's match sends a
/// quit; one that came anyway would leave nothing to measure, and stops the bench.
void RunFramesUntil(std::function<bool()> done, std::function<void(float)> afterFrame = {}) {
    const Engine::FrameLoopStop stop =
        Engine::RunFrames({.frameSeconds = kFrame, .until = std::move(done), .afterFrame = std::move(afterFrame)});
    if (stop != Engine::FrameLoopStop::Done) throw std::runtime_error("the physics bench was ended by a quit");
}

PhysicsBenchResult MeasureCount(const Gameplay::CityMap& map, int units, const PhysicsBenchOptions& options) {
    StartGame({.seed = options.seed, .claim = StartOptions::Claim::None});  // the map is read already
    const float step = Engine::Time::fixedDeltaTime();
    PhysicsBenchResult result;
    result.units = units;

    BenchMatch match(map, units);
    int warmed = 0;
    Engine::Runtime::SetPhysicsStepper([&warmed](float seconds) {
        Engine::Physics2D::Simulate(seconds);
        ++warmed;
    });
    RunFramesUntil([&] { return warmed >= options.warmupSteps; });

    // Where the bodies stand when the measurement begins, and, before every measured step, the velocities the units
    // gave them (read in the stepper, after the per-step hooks and before Box2D).
    std::vector<BodyTrack> tracks;
    for (Unit* unit : match.Units()) {
        BodyTrack track;
        track.body = unit->Body();
        const glm::vec2 p = track.body->position();
        track.position.Set(p.x, p.y);
        track.angle = track.body->rotation() * kRadians;
        track.velocities.reserve(static_cast<size_t>(options.measuredSteps) + 8);
        track.angularVelocities.reserve(static_cast<size_t>(options.measuredSteps) + 8);
        track.overlapGroups.reserve(static_cast<size_t>(options.measuredSteps) + 8);
        track.overlapGroups.push_back(OverlapGroupOf(*unit));
        track.collecting.reserve(static_cast<size_t>(options.measuredSteps) + 8);
        track.collecting.push_back(Collects(*unit));
        track.layer = unit->gameObject().layer();
        if (const Engine::Collider2D* trigger = TriggerOf(*unit))
            track.triggerGroupedOnly = trigger->reachesGroupedOnly();
        tracks.push_back(std::move(track));
    }
    BareWorld naive(map, tracks, BareWorld::Filter::Naive);
    BareWorld filtered(map, tracks, BareWorld::Filter::Match);
    naive.Settle();
    filtered.Settle();
    for (BodyTrack& track : tracks) {
        track.overlapGroups.clear();
        track.collecting.clear();
    }

    int measured = 0;
    const std::vector<Unit*>& matchUnits = match.Units();
    Engine::Runtime::SetPhysicsStepper([&](float seconds) {
        for (size_t i = 0; i < tracks.size(); ++i) {
            BodyTrack& track = tracks[i];
            const glm::vec2 v = track.body->velocity();
            track.velocities.emplace_back(v.x, v.y);
            track.angularVelocities.push_back(track.body->angularVelocity() * kRadians);
            track.overlapGroups.push_back(OverlapGroupOf(*matchUnits[i]));
            track.collecting.push_back(Collects(*matchUnits[i]));
        }
        Engine::Physics2D::Simulate(seconds);
        ++measured;
    });
    // The three worlds take turns, frame by frame, so that all see the same load on the machine: the match's frame
    // is timed from the end of the previous turn of the bare worlds.
    Clock::duration matchTime{}, naiveTime{}, filteredTime{};
    int bareSteps = 0;
    Clock::time_point frameStart = Clock::now();
    RunFramesUntil([&] { return measured >= options.measuredSteps; },
                   [&](float) {
                       const Clock::time_point naiveStart = Clock::now();
                       matchTime += naiveStart - frameStart;
                       for (int s = bareSteps; s < measured; ++s) naive.Step(tracks, static_cast<size_t>(s), step);
                       const Clock::time_point filteredStart = Clock::now();
                       naiveTime += filteredStart - naiveStart;
                       for (int s = bareSteps; s < measured; ++s) filtered.Step(tracks, static_cast<size_t>(s), step);
                       frameStart = Clock::now();
                       filteredTime += frameStart - filteredStart;
                       bareSteps = measured;
                   });
    result.matchContacts = Engine::Physics2D::TouchingContactCount();
    result.naiveContacts = naive.TouchingContactCount();
    result.filteredContacts = filtered.TouchingContactCount();

    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    result.matchMsPerStep = Milliseconds(matchTime) / measured;
    result.naiveMsPerStep = Milliseconds(naiveTime) / measured;
    result.filteredMsPerStep = Milliseconds(filteredTime) / measured;
    result.ratioNaive = ratio(result.matchMsPerStep, result.naiveMsPerStep);
    result.ratioFiltered = ratio(result.matchMsPerStep, result.filteredMsPerStep);
    Engine::EngineContext::Reset();
    return result;
}

}  // namespace

std::vector<PhysicsBenchResult> RunPhysicsBench(std::ostream& out, const PhysicsBenchOptions& options) {
    const Gameplay::CityMap map = Gameplay::CityMap::Load(Engine::Resources::PathOf("maps/default.json"));
    std::vector<PhysicsBenchResult> results;
    for (int count : options.unitCounts) {
        const PhysicsBenchResult r = MeasureCount(map, std::max(count, kCrowds), options);
        out << "{\"units\":" << r.units << std::fixed << std::setprecision(4)
            << ",\"match_ms_per_step\":" << r.matchMsPerStep << ",\"naive_ms_per_step\":" << r.naiveMsPerStep
            << ",\"filtered_ms_per_step\":" << r.filteredMsPerStep << ",\"ratio_naive\":" << r.ratioNaive
            << ",\"ratio_filtered\":" << r.ratioFiltered << ",\"match_contacts\":" << r.matchContacts
            << ",\"naive_contacts\":" << r.naiveContacts << ",\"filtered_contacts\":" << r.filteredContacts << "}"
            << std::defaultfloat << std::endl;
        results.push_back(r);
    }
    return results;
}

}  // namespace App
