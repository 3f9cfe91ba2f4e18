#pragma once
// CityView: how the city looks. It builds the render objects of a city map in a bright, flat-shaded style: one static
// mesh for everything flat or low (the paved playfield and the city round it, the streets with their lane marks, the
// plazas, the parks with their trees, the low kerb along the walls, and the grass far beyond the last block), and one
// box renderer per building, raised to the building's height with a band of windows on every floor.
//
//   Gameplay::CityObjects city = Gameplay::BuildCity(map);
//   Gameplay::BuildCityView(map, city.buildings, Gameplay::GenerateSurroundings(map));
//
// Draw calls stay few: the static mesh is one draw, and the buildings share one mesh per floor count (about ten for
// the default map), each drawn instanced with the building's colour as its tint. Each building renderer sits on a
// "View" child of the building's own object, so the gameplay camera's obstacle fader, which swaps the materials of
// every renderer under a collider it hits, makes exactly the building in the way see-through. The fader's white
// transparent material keeps the building's colour because the colour is the renderer's tint, not its material's.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/graphics.h"
#include "match/city_generator.h"
#include "match/city_map.h"

namespace Engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Gameplay {

class CityView : public Engine::Component {
public:
    /// Colours of the look, RGB 0..1 with alpha 1.
    struct Palette {
        glm::vec4 grass{0.56f, 0.80f, 0.42f, 1};
        glm::vec4 pavement{0.90f, 0.88f, 0.84f, 1};
        glm::vec4 street{0.40f, 0.43f, 0.50f, 1};
        glm::vec4 laneMark{0.98f, 0.97f, 0.90f, 1};
        glm::vec4 plaza{0.96f, 0.84f, 0.62f, 1};
        glm::vec4 kerb{0.80f, 0.74f, 0.68f, 1};
        glm::vec4 trunk{0.55f, 0.38f, 0.26f, 1};
        glm::vec4 crown{0.30f, 0.66f, 0.36f, 1};
        /// The lawns of the parks beyond the walls: a deeper green than the open field's grass.
        glm::vec4 park{0.42f, 0.68f, 0.38f, 1};
        /// Building walls; a building takes one of them by its index in the map.
        std::vector<glm::vec4> buildings{{0.98f, 0.93f, 0.82f, 1}, {0.99f, 0.78f, 0.66f, 1}, {0.78f, 0.90f, 0.98f, 1},
                                         {0.82f, 0.94f, 0.80f, 1}, {0.90f, 0.82f, 0.96f, 1}, {1.00f, 0.88f, 0.58f, 1},
                                         {0.96f, 0.72f, 0.76f, 1}};
    };

    /// Storey height the floor count is worked out from (world units).
    static constexpr float kStoreyHeight = 3.2f;

    /// The floors a building of `height` world units shows: height ÷ kStoreyHeight rounded, at least 1.
    static int FloorsOf(float height);
    /// The wall colour of the building at `index` of the map: a fixed mix over the palette, so that neighbours differ
    /// and every run looks the same.
    static glm::vec4 BuildingColor(const Palette& palette, size_t index);
    /// The building mesh of `floors` floors over a unit footprint (x and y from -0.5 to 0.5, z from 0 up to -floors):
    /// walls in the drawing colour with a window band per floor and a lighter roof. Shared by every building of that
    /// floor count in the run.
    static std::shared_ptr<const Engine::Mesh> BuildingMesh(int floors);
    /// The static mesh of the map: grass, pavement, streets, lane marks, plazas and the kerb, and of its surroundings
    /// the pavement, streets and parks with their trees, every part in its palette colour (part colours, drawn with a
    /// white tint).
    static std::shared_ptr<Engine::Mesh> StaticMesh(const CityMap& map, const Palette& palette,
                                                    const CitySurroundings& surroundings = {});

    Palette palette;
    /// The scene light the city is seen in, put in force by Build: a bright ambient share so that walls in the shade
    /// keep their colour, and a sun from behind the camera's usual side.
    Engine::Lighting lighting{{0.45f, 0.6f, 1.0f}, 0.6f, 0.45f};

    /// The renderer of the static mesh.
    Engine::MeshRenderer* Ground() const { return _ground.Get(); }
    /// One renderer per building, in map order (a building without an object has none: nullptr there).
    std::span<const Engine::Ref<Engine::MeshRenderer>> Buildings() const { return _buildings; }
    /// The opaque lit material every building is drawn with (white: the colour is each renderer's tint).
    const std::shared_ptr<Engine::Material>& BuildingMaterial() const { return _buildingMaterial; }

    /// Builds the renderers: the static mesh on a "Ground" child of this object, a "View" child with a building
    /// renderer under each child of `buildings` (the objects BuildCity made, in map order), and the buildings of the
    /// surroundings under a "Scenery" child (a renderer and a 3D volume each for the sight zone: nothing there has a
    /// body on the plane). Without `buildings` the views
    /// are made under this object at the buildings' places, for a city that only needs its looks. Call once.
    void Build(const CityMap& map, Engine::GameObject* buildings, const CitySurroundings& surroundings = {});

private:
    Engine::Ref<Engine::MeshRenderer> _ground;
    std::vector<Engine::Ref<Engine::MeshRenderer>> _buildings;
    std::shared_ptr<Engine::Material> _buildingMaterial;
};

/// Creates the "CityView" object under `parent` (nullptr: a root of the active scene) and builds the looks of `map`
/// over the building objects under `buildings`, with its surroundings (see CityView::Build).
CityView* BuildCityView(const CityMap& map, Engine::GameObject* buildings, const CitySurroundings& surroundings = {},
                        Engine::Transform* parent = nullptr);

}  // namespace Gameplay
