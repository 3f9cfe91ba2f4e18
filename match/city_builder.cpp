/*
 * Turns the plain data of a CityMap into game objects under three roots: map, buildings and paths.
 * Each root is created inactive, filled with children and components, and activated last, so
 * components start up with their data in place. BuildCity runs the three builders and returns
 * pointers to what they made.
 */
#include "match/city_builder.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "match/layers.h"
#include "match/map_info.h"
#include "match/path_point.h"
#include "match/paths_controller.h"

namespace Gameplay {

namespace {

// Callers must finish with SetActive(true), or the root and everything below it stays off.
Engine::GameObject* CreateInactive(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    object->SetActive(false);
    return object;
}

// Children are not deactivated themselves; the inactive parent holds them back until it is
// switched on.
Engine::GameObject* CreateAt(const std::string& name, glm::vec2 position, Engine::Transform& parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->transform().SetPosition(glm::vec3(position, 0));
    return object;
}

MapInfo* BuildMapInfo(const CityMap& map, Engine::Transform* parent) {
    Engine::GameObject* root = CreateInactive("Map", parent);
    root->SetLayer(Units::Layers::Default);
    for (size_t i = 0; i < map.spawnPoints.size(); ++i) {
        const CityMap::SpawnPoint& spawn = map.spawnPoints[i];
        CreateAt("SpawnPoint" + std::to_string(i), spawn.position, root->transform())->SetTag(spawn.tag);
    }
    // The spawn point children and the size must both be there before the activation below,
    // because MapInfo looks for its spawn points when it comes up.
    auto* info = root->AddComponent<MapInfo>();
    info->SetSize(map.size);
    root->SetActive(true);
    return info;
}

Engine::GameObject* BuildBuildings(const CityMap& map, Engine::Transform* parent) {
    Engine::GameObject* root = CreateInactive("Buildings", parent);
    for (size_t i = 0; i < map.buildings.size(); ++i) {
        const CityMap::Building& building = map.buildings[i];
        Engine::GameObject* object = CreateAt("Building" + std::to_string(i), building.centre, root->transform());
        object->SetLayer(Units::Layers::Default);
        object->AddComponent<Engine::BoxCollider2D>()->SetSize(building.size);
    }
    root->SetActive(true);
    return root;
}

Paths::PathsController* BuildPaths(const CityMap& map, Engine::Transform* parent) {
    Engine::GameObject* root = CreateInactive("Paths", parent);
    auto* paths = root->AddComponent<Paths::PathsController>();
    // Keeps the points in map order, so that a link's number can serve as an index into this list.
    std::vector<Paths::PathPoint*> points;
    points.reserve(map.pathPoints.size());
    for (size_t i = 0; i < map.pathPoints.size(); ++i) {
        Engine::GameObject* object =
            CreateAt("PathPoint" + std::to_string(i), map.pathPoints[i].position, root->transform());
        auto* point = object->AddComponent<Paths::PathPoint>();
        point->isSpawnPoint = map.pathPoints[i].isSpawnPoint;
        points.push_back(point);
    }
    // Links need a second pass because a point may link to a later one: point 0 linking to 5 needs
    // point 5 to exist. Numbers outside the list are skipped. Only the linking point gets the
    // entry here; the reverse direction is not added.
    for (size_t i = 0; i < map.pathPoints.size(); ++i)
        for (int link : map.pathPoints[i].links)
            if (link >= 0 && link < static_cast<int>(points.size()))
                points[i]->adjacents.emplace_back(points[static_cast<size_t>(link)]);
    root->SetActive(true);  // the points build their neighbourhoods now
    return paths;
}

}  // namespace

CityObjects BuildCity(const CityMap& map, Engine::Transform* parent) {
    CityObjects objects;
    objects.mapInfo = BuildMapInfo(map, parent);
    objects.buildings = BuildBuildings(map, parent);
    objects.paths = BuildPaths(map, parent);
    return objects;
}

}  // namespace Gameplay
