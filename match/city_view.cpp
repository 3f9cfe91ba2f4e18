#include "match/city_view.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider3d.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace Gameplay {

namespace {

// Heights of the flat layers above the grass (up is -z): each lies a little above the one below, so that none
// flickers against another at the camera's distance.
constexpr float kPavementZ = -0.02f;
constexpr float kPlazaZ = -0.04f;
constexpr float kStreetZ = -0.06f;
constexpr float kMarkZ = -0.08f;
// The grass reaches this far beyond the city on every side.
constexpr float kGrassMargin = 400;
constexpr float kKerbHeight = 1.0f;
constexpr float kKerbWidth = 1.5f;

glm::vec4 Part(const glm::vec4& color) { return {color.r, color.g, color.b, 1}; }

/// A flat quad on the plane at height z from `min` to `max`, facing up.
void FlatRect(Engine::MeshBuilder& b, glm::vec2 min, glm::vec2 max, float z) {
    // Counter-clockwise seen from above (-z): normal = cross(b - a, c - a) points to -z.
    b.Quad({min.x, min.y, z}, {min.x, max.y, z}, {max.x, max.y, z}, {max.x, min.y, z});
}

/// A flat strip from `from` to `to`, `width` wide, at height z, facing up.
void FlatStrip(Engine::MeshBuilder& b, glm::vec2 from, glm::vec2 to, float width, float z) {
    const glm::vec2 along = to - from;
    if (glm::length(along) < 1e-6f) return;
    const glm::vec2 dir = glm::normalize(along);
    const glm::vec2 side = glm::vec2(-dir.y, dir.x) * (width * 0.5f);
    const glm::vec3 p0(from - side, z), p1(from + side, z), p2(to + side, z), p3(to - side, z);
    // Wound so that the normal points up (-z) whatever the direction.
    const glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
    if (n.z < 0)
        b.Quad(p0, p1, p2, p3);
    else
        b.Quad(p0, p3, p2, p1);
}

/// A small deterministic generator for the trees' places (the look must not draw from the game's generator).
struct Scatter {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

void AddTree(Engine::MeshBuilder& b, const CityView::Palette& palette, glm::vec2 at, float size) {
    b.SetColor(Part(palette.trunk));
    b.Cylinder({at, 0}, {0, 0, -1}, size * 0.9f, size * 0.18f, size * 0.14f, 5);
    b.SetColor(Part(palette.crown));
    b.Cylinder({at, -size * 0.7f}, {0, 0, -1}, size * 2.1f, size * 0.95f, 0, 7);
}

}  // namespace

int CityView::FloorsOf(float height) { return std::max(1, static_cast<int>(std::lround(height / kStoreyHeight))); }

glm::vec4 CityView::BuildingColor(const Palette& palette, size_t index) {
    if (palette.buildings.empty()) return {1, 1, 1, 1};
    // A stride prime to the palette's length walks through every colour before repeating, and neighbours differ.
    return palette.buildings[(index * 3 + index / palette.buildings.size()) % palette.buildings.size()];
}

std::shared_ptr<const Engine::Mesh> CityView::BuildingMesh(int floors) {
    floors = std::max(1, floors);
    static std::map<int, std::shared_ptr<const Engine::Mesh>> meshes;
    auto& mesh = meshes[floors];
    if (mesh) return mesh;

    // Each storey of a side: wall below the sill, the window band, wall above it.
    constexpr float kSill = 0.38f, kLintel = 0.74f;
    const glm::vec4 window(0.66f, 0.84f, 0.98f, 0.7f);  // mostly sky-blue glass, a little of the wall's colour
    Engine::MeshBuilder b;
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int side = 0; side < 4; ++side) {
        const glm::vec2 a = corners[side], c = corners[(side + 1) % 4];
        auto band = [&](float z0, float z1) {
            // Outward facing: seen from outside, a (low) -> c (low) -> c (high) -> a (high) runs counter-clockwise.
            const glm::vec3 p0(a, -z0), p1(c, -z0), p2(c, -z1), p3(a, -z1);
            const glm::vec3 outward(glm::vec2(a + c) * 2.0f, 0);
            if (glm::dot(glm::cross(p1 - p0, p2 - p0), outward) > 0)
                b.Quad(p0, p1, p2, p3);
            else
                b.Quad(p0, p3, p2, p1);
        };
        for (int floor = 0; floor < floors; ++floor) {
            const float base = static_cast<float>(floor);
            b.ResetColor();
            band(base, base + kSill);
            b.SetColor(window);
            band(base + kSill, base + kLintel);
            b.ResetColor();
            band(base + kLintel, base + 1);
        }
    }
    // The roof, a little lighter than the walls, with a small box of machinery on it.
    const float top = static_cast<float>(floors);
    b.SetColor({1, 1, 1, 0.35f});
    b.Quad({-0.5f, -0.5f, -top}, {-0.5f, 0.5f, -top}, {0.5f, 0.5f, -top}, {0.5f, -0.5f, -top});
    b.SetColor({0.72f, 0.74f, 0.78f, 1});
    b.Box({0.18f, 0.12f, -top - 0.12f}, {0.14f, 0.16f, 0.12f});
    mesh = b.Build("Building" + std::to_string(floors) + "F");
    return mesh;
}

std::shared_ptr<Engine::Mesh> CityView::StaticMesh(const CityMap& map, const Palette& palette,
                                                   const CitySurroundings& surroundings) {
    Engine::MeshBuilder b;
    const glm::vec2 half = map.HalfSize();
    const glm::vec2 reach = glm::max(half, glm::vec2(surroundings.reach));

    b.SetColor(Part(palette.grass));
    FlatRect(b, -reach - kGrassMargin, reach + kGrassMargin, 0);

    b.SetColor(Part(palette.pavement));
    FlatRect(b, -half - kKerbWidth, half + kKerbWidth, kPavementZ);
    if (surroundings.reach > 0) FlatRect(b, -reach, reach, kPavementZ);

    b.SetColor(Part(palette.plaza));
    for (const CityMap::Plaza& plaza : map.plazas)
        FlatRect(b, plaza.centre - plaza.size * 0.5f, plaza.centre + plaza.size * 0.5f, kPlazaZ);
    b.SetColor(Part(palette.park));
    for (const CityMap::Plaza& park : surroundings.parks)
        FlatRect(b, park.centre - park.size * 0.5f, park.centre + park.size * 0.5f, kPlazaZ);

    // Streets reach half their width past both ends, so that crossings are filled.
    b.SetColor(Part(palette.street));
    for (const std::vector<CityMap::Street>* streets : {&map.streets, &surroundings.streets})
        for (const CityMap::Street& street : *streets) {
            const glm::vec2 along = street.to - street.from;
            if (glm::length(along) < 1e-6f) continue;
            const glm::vec2 dir = glm::normalize(along);
            FlatStrip(b, street.from - dir * (street.width * 0.5f), street.to + dir * (street.width * 0.5f),
                      street.width, kStreetZ);
        }
    // Dashed centre lines, kept out of the crossings at the ends.
    b.SetColor(Part(palette.laneMark));
    constexpr float kDash = 2.5f, kGap = 2.5f, kMarkWidth = 0.35f;
    for (const std::vector<CityMap::Street>* streets : {&map.streets, &surroundings.streets})
        for (const CityMap::Street& street : *streets) {
            const glm::vec2 along = street.to - street.from;
            const float length = glm::length(along);
            const float clear = street.width * 0.75f;
            if (length < 2 * clear + kDash) continue;
            const glm::vec2 dir = along / length;
            for (float s = clear; s + kDash <= length - clear; s += kDash + kGap)
                FlatStrip(b, street.from + dir * s, street.from + dir * (s + kDash), kMarkWidth, kMarkZ);
        }

    // A low kerb along the playfield's edge, where the walls stand.
    b.SetColor(Part(palette.kerb));
    const float k = kKerbWidth * 0.5f;
    b.Box({0, -half.y - k, -kKerbHeight * 0.5f}, {half.x + kKerbWidth, k, kKerbHeight * 0.5f});
    b.Box({0, half.y + k, -kKerbHeight * 0.5f}, {half.x + kKerbWidth, k, kKerbHeight * 0.5f});
    b.Box({-half.x - k, 0, -kKerbHeight * 0.5f}, {k, half.y, kKerbHeight * 0.5f});
    b.Box({half.x + k, 0, -kKerbHeight * 0.5f}, {k, half.y, kKerbHeight * 0.5f});

    // Trees in the parks, about one to every 45 square units, kept off the park's edge.
    Scatter scatter{0x5eedu};
    for (const CityMap::Plaza& park : surroundings.parks) {
        const glm::vec2 inner = glm::max(park.size - 4.0f, glm::vec2(0));
        const int trees = static_cast<int>(inner.x * inner.y / 45);
        for (int i = 0; i < trees; ++i) {
            const glm::vec2 at = park.centre + (glm::vec2(scatter.Next(), scatter.Next()) - 0.5f) * inner;
            AddTree(b, palette, at, 1.6f + scatter.Next() * 1.4f);
        }
    }
    return b.Build("City");
}

void CityView::Build(const CityMap& map, Engine::GameObject* buildings, const CitySurroundings& surroundings) {
    Engine::Graphics::lighting() = lighting;
    Engine::GameObject* groundObject = Engine::GameObject::Create("Ground", &transform());
    auto* ground = groundObject->AddComponent<Engine::MeshRenderer>();
    ground->mesh = StaticMesh(map, palette, surroundings);
    ground->sharedMaterial = Engine::Material::Create("City", {1, 1, 1, 1});
    _ground = Engine::Ref<Engine::MeshRenderer>(ground);

    _buildingMaterial = Engine::Material::Create("Building", {1, 1, 1, 1});
    _buildings.clear();
    _buildings.reserve(map.buildings.size());
    for (size_t i = 0; i < map.buildings.size(); ++i) {
        const CityMap::Building& building = map.buildings[i];
        Engine::Transform* owner = nullptr;
        if (!buildings) {
            Engine::GameObject* object = Engine::GameObject::Create("Building" + std::to_string(i), &transform());
            object->transform().SetPosition({building.centre, 0});
            owner = &object->transform();
        } else if (static_cast<int>(i) < buildings->transform().childCount()) {
            owner = buildings->transform().GetChild(static_cast<int>(i));
        }
        if (!owner) {
            _buildings.emplace_back();
            continue;
        }
        const int floors = FloorsOf(building.height);
        Engine::GameObject* view = Engine::GameObject::Create("View", owner);
        view->SetLayer(owner->gameObject().layer());
        view->transform().SetLocalPosition({0, 0, 0});
        view->transform().SetLocalScale({building.size, building.height / static_cast<float>(floors)});
        auto* renderer = view->AddComponent<Engine::MeshRenderer>();
        renderer->mesh = BuildingMesh(floors);
        renderer->sharedMaterial = _buildingMaterial;
        renderer->color = BuildingColor(palette, i);
        _buildings.emplace_back(renderer);
    }

    if (surroundings.buildings.empty()) return;
    Engine::Transform& scenery = Engine::GameObject::Create("Scenery", &transform())->transform();
    for (size_t i = 0; i < surroundings.buildings.size(); ++i) {
        const CityMap::Building& building = surroundings.buildings[i];
        const int floors = FloorsOf(building.height);
        Engine::GameObject* view = Engine::GameObject::Create("View", &scenery);
        view->transform().SetLocalPosition({building.centre, 0});
        view->transform().SetLocalScale({building.size, building.height / static_cast<float>(floors)});
        auto* renderer = view->AddComponent<Engine::MeshRenderer>();
        renderer->mesh = BuildingMesh(floors);
        renderer->sharedMaterial = _buildingMaterial;
        renderer->color = BuildingColor(palette, map.buildings.size() + i);
        // A volume for the sight zone that fades what hides the leader (no body: nothing on the plane meets it).
        auto* volume = view->AddComponent<Engine::Collider3D>();
        volume->size = {1, 1, static_cast<float>(floors)};
        volume->center = {0, 0, -static_cast<float>(floors) * 0.5f};
    }
}

CityView* BuildCityView(const CityMap& map, Engine::GameObject* buildings, const CitySurroundings& surroundings,
                        Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("CityView", parent);
    auto* view = object->AddComponent<CityView>();
    view->Build(map, buildings, surroundings);
    return view;
}

}  // namespace Gameplay
