#pragma once
// Builds the scene objects of a city map: the map object (MapInfo with the playfield's size, its four walls and the
// spawn points), the buildings as static boxes, and the path network under its PathsController.
#include "match/city_map.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Gameplay {

class MapInfo;
namespace Paths {
class PathsController;
}

struct CityObjects {
    /// "Map": MapInfo, the four wall boxes, and one child per spawn point (tagged as the map says, "Respawn").
    MapInfo* mapInfo = nullptr;
    /// "Buildings": one child per building, each a solid static box on the Default layer.
    Engine::GameObject* buildings = nullptr;
    /// "Paths": PathsController and one PathPoint child per point, with the authored links. Its Init is left to the
    /// scene initialisation.
    Paths::PathsController* paths = nullptr;
};

/// Creates the map's objects under `parent` (nullptr: roots of the active scene). Every object is complete before
/// it first comes up, so MapInfo finds its spawn points and the path points build their neighbourhoods at once.
CityObjects BuildCity(const CityMap& map, Engine::Transform* parent = nullptr);

}  // namespace Gameplay
