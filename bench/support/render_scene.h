#pragma once
// A synthetic city scene for the render smoke test and the render benchmark: ground, streets, box buildings, a crowd
// of procedural characters spread over the visible ground, and a chase camera like the gameplay camera's, widening its
// view as the crowd grows.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/render/render.h"

namespace RenderScene {

struct Scene {
    Engine::Camera* camera = nullptr;
    std::vector<Engine::GameObject*> units;
    std::vector<Engine::MeshRenderer*> buildings;
    Engine::ParticleSystem* particles = nullptr;
    Engine::TrailRenderer* trail = nullptr;
};

inline glm::vec4 SkinColor(int i) {
    static const glm::vec4 colors[] = {{0.95f, 0.30f, 0.30f, 1}, {0.25f, 0.55f, 0.95f, 1}, {0.98f, 0.80f, 0.20f, 1},
                                       {0.40f, 0.85f, 0.40f, 1}, {0.75f, 0.45f, 0.90f, 1}, {1.00f, 0.55f, 0.20f, 1},
                                       {0.30f, 0.85f, 0.85f, 1}, {0.95f, 0.50f, 0.75f, 1}};
    return colors[static_cast<size_t>(i) % 8];
}

/// Rest pose of a character under a unit: head toward -z, facing the object's +x (Euler 90, 0, 180).
inline glm::quat RestRotation() {
    return glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
}

/// Builds the scene with `unitCount` characters in view. `share` (0..1) of all units held by the followed crowd sets
/// the camera's width the way the gameplay camera does (five times wider at 1).
/// How a unit is drawn: a detailed mesh and its coarse stand-ins for far away and farther.
struct UnitModel {
    std::shared_ptr<const Engine::Mesh> mesh;
    std::shared_ptr<const Engine::Mesh> lowMesh;
    std::shared_ptr<const Engine::Mesh> farMesh;
};

/// `models` are cycled over the units (the game's characters in the benchmarks); none: plain boxes.
inline Scene Build(int unitCount, float share, const std::vector<UnitModel>& models = {}) {
    using namespace Engine;
    Scene scene;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };

    // Camera: 100 units behind the aim point, looking down the +y heading.
    const float initialFov = 25;
    const float initialDimension = 2 * 100 * std::tan(glm::radians(initialFov) * 0.5f);
    const float dimension = initialDimension * (1 + 4 * std::clamp(share, 0.0f, 1.0f));
    const float fov = glm::degrees(2 * std::atan(dimension / 200));
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    const glm::vec3 direction = glm::normalize(glm::vec3(0, 1, fov / 100));
    cameraObject->transform().SetPosition(-direction * 100.0f);
    cameraObject->transform().SetRotation(LookRotation(direction));
    scene.camera = cameraObject->AddComponent<Camera>();
    scene.camera->fieldOfView = fov;

    auto ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->mesh = Meshes::Ground(1200, 1200);
    ground->sharedMaterial = Material::Create("Ground", {0.62f, 0.78f, 0.52f, 1});

    // A street grid every 40 units with blocks of buildings between.
    std::vector<Meshes::StreetSegment> streets;
    for (int i = -8; i <= 8; ++i) {
        const float c = static_cast<float>(i) * 40;
        streets.push_back({{c, -340}, {c, 340}});
        streets.push_back({{-340, c}, {340, c}});
    }
    auto street = GameObject::Create("Streets")->AddComponent<MeshRenderer>();
    street->mesh = Meshes::Streets(streets, 9);
    street->sharedMaterial = Material::Create("Street", {0.42f, 0.44f, 0.48f, 1});

    const glm::vec4 buildingColors[] = {
        {0.96f, 0.92f, 0.84f, 1}, {0.85f, 0.88f, 0.95f, 1}, {0.98f, 0.85f, 0.78f, 1}, {0.88f, 0.95f, 0.88f, 1}};
    std::vector<std::shared_ptr<Material>> buildingMaterials;
    for (const glm::vec4& c : buildingColors) buildingMaterials.push_back(Material::Create("Building", c));
    for (int bx = -8; bx < 8; ++bx)
        for (int by = -8; by < 8; ++by) {
            if (std::abs(bx) <= 0 && by >= -1 && by <= 0) continue;  // an open square where the crowd stands
            const glm::vec2 corner(static_cast<float>(bx) * 40 + 8, static_cast<float>(by) * 40 + 8);
            for (int k = 0; k < 2; ++k) {
                const float w = 9 + next() * 6, d = 9 + next() * 8, h = 6 + next() * 16;
                GameObject* b = GameObject::Create("Building");
                b->transform().SetPosition(
                    {corner.x + 4 + static_cast<float>(k) * 13 + w * 0.5f, corner.y + 5 + d * 0.5f, 0});
                b->transform().SetLocalScale({w, d, h});
                auto* r = b->AddComponent<MeshRenderer>();
                r->mesh = Meshes::Box();
                r->sharedMaterial = buildingMaterials[static_cast<size_t>(bx + by + 16 + k) % buildingMaterials.size()];
                scene.buildings.push_back(r);
            }
        }

    // Units spread over the visible ground (rays through random viewport points).
    for (int i = 0; i < unitCount; ++i) {
        glm::vec3 p(0);
        scene.camera->ViewportPointToRay({0.04f + next() * 0.92f, 0.04f + next() * 0.8f, 0}).IntersectPlaneZ(p);
        GameObject* unit = GameObject::Create("Unit");
        unit->transform().SetPosition(p);
        unit->transform().SetRotation(glm::angleAxis(next() * 6.283f, glm::vec3(0, 0, 1)));
        GameObject* view = GameObject::Create("View", &unit->transform());
        view->transform().SetLocalRotation(RestRotation());
        auto* r = view->AddComponent<MeshRenderer>();
        const size_t kinds = std::max<size_t>(models.size(), 1);
        if (models.empty()) {
            r->mesh = Meshes::Box();
        } else {
            r->mesh = models[static_cast<size_t>(i) % kinds].mesh;
            r->lowMesh = models[static_cast<size_t>(i) % kinds].lowMesh;
            r->farMesh = models[static_cast<size_t>(i) % kinds].farMesh;
        }
        r->color = SkinColor(i / static_cast<int>(kinds));
        scene.units.push_back(unit);
    }

    GameObject* fx = GameObject::Create("Score particles");
    fx->transform().SetPosition({0, 5, -3});
    scene.particles = fx->AddComponent<ParticleSystem>();
    scene.particles->startColor = {1, 0.9f, 0.3f, 1};
    scene.particles->startSize = 0.8f;
    scene.particles->gravity = {0, 0, 6};
    scene.particles->rateOverTime = 30;
    scene.particles->Play();

    GameObject* runner = GameObject::Create("Runner");
    scene.trail = runner->AddComponent<TrailRenderer>();
    scene.trail->time = 1.0f;
    scene.trail->startWidth = 1.2f;
    scene.trail->startColor = {0.25f, 0.5f, 1, 0.9f};
    scene.trail->endColor = {0.25f, 0.5f, 1, 0};
    return scene;
}

/// Moves the units a little (a slow walk around their headings) and the trail's runner in a circle.
inline void Animate(Scene& scene, float time) {
    for (size_t i = 0; i < scene.units.size(); ++i) {
        Engine::Transform& t = scene.units[i]->transform();
        const glm::quat turn = glm::angleAxis(0.01f, glm::vec3(0, 0, 1));
        t.SetRotation(turn * t.rotation());
        t.SetPosition(t.position() + t.right() * 0.05f);
    }
    scene.trail->transform().SetPosition({std::cos(time * 2) * 12, 10 + std::sin(time * 2) * 6, -1});
}

}  // namespace RenderScene
