#include "match/fx_controller.h"

#include <array>
#include <cmath>
#include <span>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/material.h"
#include "engine/render/trail_renderer.h"
#include "match/layers.h"
#include "match/trail_fx.h"

namespace Gameplay {

namespace {

// Room for the idle speed trails: one per crowd whose ability runs at once, and more than the match's crowds; half as
// many are made ahead (a trail still running out after its ability is not free yet).
constexpr size_t kIdleTrailsReserved = 32;
constexpr size_t kTrailsMadeAhead = 16;

struct ScoreLook {
    const char* name;
    glm::vec4 color;
    float size;
};

// A score particle jumps up from above the heads and falls back as it fades.
Engine::ParticleSystem* AddScoreParticles(Engine::Transform& parent, const ScoreLook& look) {
    Engine::GameObject* object = Engine::GameObject::Create(look.name, &parent);
    auto* particles = object->AddComponent<Engine::ParticleSystem>();
    auto material = Engine::Material::Create(look.name, {1, 1, 1, 1});
    material->lit = false;
    particles->sharedMaterial = material;
    particles->startColor = look.color;
    particles->startSize = look.size;
    particles->startLifetime = 0.8f;
    particles->startSpeed = 8;
    particles->direction = {0, 0, -1};
    particles->spreadAngle = 20;
    particles->gravity = {0, 0, 16};
    particles->endSizeScale = 0.4f;
    particles->endAlpha = 0;
    return particles;
}

Engine::GameObject* BuildFXController(Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("FXController", parent);
    object->SetActive(false);  // the fields are set before the controller's creation runs
    auto* fx = object->AddComponent<FXController>();
    fx->scoreParticles = AddScoreParticles(object->transform(), {"ScoreParticles", {1, 0.86f, 0.25f, 1}, 0.6f});
    fx->scoreParticles5 = AddScoreParticles(object->transform(), {"ScoreParticles5", {1, 0.55f, 0.15f, 1}, 1.3f});
    fx->scoreParticleZ = -2.5f;
    fx->speedTrailPrefab = kSpeedTrailTemplate;
    fx->idleTrails.reserve(kIdleTrailsReserved);
    fx->idleTrailsPrefab = fx->speedTrailPrefab;
    // The trails a match needs are made now, with the controller, not in the frame a crowd's ability first runs; they
    // wake with it (their renderers take their room for points then) and are put away at once.
    std::array<Utils::TrailFX*, kTrailsMadeAhead> ahead{};
    for (Utils::TrailFX*& trail : ahead) trail = fx->MakeSpeedTrail(object->transform());
    object->SetActive(true);
    for (Utils::TrailFX* trail : ahead)
        if (trail) fx->PutAwayTrail(*trail);
    return object;
}

// A white ribbon about a unit wide, a little above the ground behind the leader; it fades over half a second.
Engine::GameObject* BuildSpeedTrail(Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("SpeedTrail", parent);
    object->transform().SetLocalPosition({0, 0, -0.3f});
    auto* trail = object->AddComponent<Engine::TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = 0.9f;
    trail->endWidth = 0;
    trail->startColor = {1, 1, 1, 0.8f};
    trail->endColor = {1, 1, 1, 0};
    trail->minVertexDistance = 0.2f;
    object->AddComponent<Utils::TrailFX>();
    return object;
}

}  // namespace

void FXController::ShowScore(glm::vec2 position, int amount) {
    Engine::ParticleSystem* small = scoreParticles.Get();
    if (!small) return;
    scoreParticleParams.Reset();
    scoreParticleParams.position = glm::vec3(position, scoreParticleZ);
    // log10 of 1 and below is 0 or undefined: those amounts show the small particle.
    const bool large = amount > 1 && std::lround(std::log10(static_cast<double>(amount)) * 3) != 0;
    Engine::ParticleSystem* emitter = large ? scoreParticles5.Get() : small;
    if (emitter) emitter->Emit(scoreParticleParams, 1);
}

void FXController::ExplodePhysical(glm::vec2 position, float radius, float power) {
    explosionBufferSize = 0;
    if (!(radius > 0)) return;  // no body is inside, and the falloff would divide by zero
    // One slot per unit: its solid disc. Each unit's trigger disc would take a second slot and push it twice.
    const bool hitTriggers = Engine::Physics2D::queriesHitTriggers();
    Engine::Physics2D::SetQueriesHitTriggers(false);
    explosionBufferSize = Engine::Physics2D::OverlapCircle(position, radius, std::span(explosionBuffer),
                                                           Units::Layers::UnitMask | Units::Layers::UnitNoclipMask);
    Engine::Physics2D::SetQueriesHitTriggers(hitTriggers);
    for (int i = 0; i < explosionBufferSize; ++i) {
        Engine::Rigidbody2D* body = explosionBuffer[static_cast<size_t>(i)]->attachedRigidbody();
        if (!body) continue;
        const glm::vec2 d = body->position() - position;
        const float distance = glm::length(d);
        if (distance < 0.000001f) continue;
        body->AddForce(d / distance * ((1 - distance / radius) * power), Engine::ForceMode2D::Impulse);
    }
}

// A trail kept idle is made new rather than built again, so a steady match frame in which an ability starts or ends
// asks the heap for nothing. Nothing of a trail reaches the rules (no random draw, no collider), so the match plays
// the same either way.
Utils::TrailFX* FXController::SpawnSpeedTrail(Engine::Transform& place) {
    if (idleTrailsPrefab != speedTrailPrefab) {  // kept trails of another template are not what is asked for now
        for (const Engine::Ref<Utils::TrailFX>& idle : idleTrails)
            if (idle) Engine::GameObject::Destroy(&idle->gameObject());
        idleTrails.clear();
        idleTrailsPrefab = speedTrailPrefab;
    }
    while (!idleTrails.empty()) {
        Utils::TrailFX* trail = idleTrails.back().Get();
        idleTrails.pop_back();
        if (!trail || trail->IsDestroying() || trail->gameObject().IsDestroying()) continue;
        Engine::GameObject& object = trail->gameObject();
        object.transform().SetParent(&place, false);
        trail->Restart();
        object.SetActive(true);
        return trail;
    }
    return MakeSpeedTrail(place);
}

Utils::TrailFX* FXController::MakeSpeedTrail(Engine::Transform& place) {
    Engine::GameObject* object = Engine::Templates::Instantiate(speedTrailPrefab, &place);
    Utils::TrailFX* trail = object ? object->GetComponent<Utils::TrailFX>() : nullptr;
    if (!trail) {
        Engine::Log::Warning("FXController: the speed trail template '" + speedTrailPrefab + "' has no TrailFX.");
        if (object) Engine::GameObject::Destroy(object);
        return nullptr;
    }
    trail->putAway = [](Utils::TrailFX& faded) {
        if (IsInstanced())
            Instance()->PutAwayTrail(faded);
        else
            Engine::GameObject::Destroy(&faded.gameObject());
    };
    return trail;
}

void FXController::PutAwayTrail(Utils::TrailFX& trail) {
    Engine::GameObject& object = trail.gameObject();
    if (object.IsDestroying()) return;
    if (IsDestroying() || gameObject().IsDestroying()) {
        Engine::GameObject::Destroy(&object);
        return;
    }
    object.SetActive(false);
    object.transform().SetParent(&transform(), false);
    idleTrails.emplace_back(&trail);
}

void FXController::InstallMatchHooks(MatchHooks& hooks) {
    hooks.showScore = [](glm::vec2 position, int amount) {
        if (FXController* fx = Instance()) fx->ShowScore(position, amount);
    };
    hooks.explodePhysical = [](glm::vec2 position, float radius, float power) {
        if (FXController* fx = Instance()) fx->ExplodePhysical(position, radius, power);
    };
    hooks.spawnSpeedTrail = [](Engine::Transform& place) -> Engine::Component* {
        FXController* fx = Instance();
        return fx ? fx->SpawnSpeedTrail(place) : nullptr;
    };
    hooks.colorSpeedTrail = [](Engine::Component& trail, glm::vec4 colour) {
        if (auto* fx = dynamic_cast<Utils::TrailFX*>(&trail)) fx->SetColor(colour);
    };
    hooks.fadeSpeedTrail = [](Engine::Component& trail) {
        if (auto* fx = dynamic_cast<Utils::TrailFX*>(&trail)) fx->FadeOut();
    };
}

void RegisterFXTemplates() {
    Engine::Templates::Register(FXController::AssetPath(), BuildFXController);
    Engine::Templates::Register(kSpeedTrailTemplate, BuildSpeedTrail);
}

}  // namespace Gameplay
