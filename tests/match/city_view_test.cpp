// The city's looks: every building gets one renderer under its own object, raised to its height, so that the camera's
// obstacle fader finds exactly that building's renderer; buildings share a mesh per floor count (few draws); the
// fader's white transparent material keeps the building's colour; the static mesh covers the playfield.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "match/city_builder.h"
#include "match/city_map.h"
#include "match/city_view.h"
#include "support/engine_fixture.h"

using Gameplay::CityMap;
using Gameplay::CityView;

namespace {

CityMap SmallMap() {
    return CityMap::FromJson(nlohmann::json::parse(R"({
      "name": "small",
      "size": [60, 40],
      "buildings": [ {"centre": [-15, 5], "size": [10, 6], "height": 12},
                     {"centre": [0, 5], "size": [6, 8], "height": 13},
                     {"centre": [15, 5], "size": [8, 8], "height": 28} ],
      "streets": [ {"from": [-25, -6], "to": [25, -6], "width": 6} ],
      "plazas": [ {"centre": [20, -14], "size": [6, 6]} ],
      "pathPoints": [ {"position": [-20, -6], "spawn": true, "links": [1]}, {"position": [20, -6]} ],
      "spawnPoints": [ {"position": [-20, -10]} ]
    })"),
                             "small.json");
}

class CityViewTest : public TestSupport::EngineTest {};

TEST_F(CityViewTest, EveryBuildingHasOneRendererUnderItsColliderRaisedToItsHeight) {
    const CityMap map = SmallMap();
    const Gameplay::CityObjects city = Gameplay::BuildCity(map);
    CityView* view = Gameplay::BuildCityView(map, city.buildings);
    ASSERT_EQ(view->Buildings().size(), map.buildings.size());

    for (size_t i = 0; i < map.buildings.size(); ++i) {
        SCOPED_TRACE(i);
        Engine::GameObject& object = city.buildings->transform().GetChild(static_cast<int>(i))->gameObject();
        ASSERT_NE(object.GetComponent<Engine::BoxCollider2D>(), nullptr);
        // What the obstacle fader collects for a hit on this building's collider.
        std::vector<Engine::Renderer*> renderers;
        object.GetComponentsInChildren(renderers);
        ASSERT_EQ(renderers.size(), 1u);
        EXPECT_EQ(renderers[0], view->Buildings()[i].Get());

        Engine::MeshRenderer* renderer = view->Buildings()[i].Get();
        renderer->UpdateBounds();
        const Engine::Bounds& b = renderer->bounds();
        const CityMap::Building& building = map.buildings[i];
        const glm::vec3 min = b.Center() - b.Extents(), max = b.Center() + b.Extents();
        EXPECT_NEAR(min.x, building.centre.x - building.size.x / 2, 1e-3f);
        EXPECT_NEAR(max.y, building.centre.y + building.size.y / 2, 1e-3f);
        EXPECT_NEAR(max.z, 0, 1e-3f) << "stands on the plane";
        // The roof at -height; the machinery on it stands a little higher.
        EXPECT_LE(min.z, -building.height + 1e-3f);
        EXPECT_GT(min.z, -building.height - 1.0f);
    }
}

TEST_F(CityViewTest, BuildingsShareAMeshPerFloorCountAndDifferInColour) {
    const CityMap map = SmallMap();
    const Gameplay::CityObjects city = Gameplay::BuildCity(map);
    CityView* view = Gameplay::BuildCityView(map, city.buildings);
    // 12 and 13 units both make four floors; 28 makes nine.
    EXPECT_EQ(CityView::FloorsOf(12), 4);
    EXPECT_EQ(CityView::FloorsOf(13), 4);
    EXPECT_EQ(CityView::FloorsOf(28), 9);
    EXPECT_EQ(CityView::FloorsOf(0.5f), 1) << "a very low building still has a floor";
    EXPECT_EQ(view->Buildings()[0]->mesh, view->Buildings()[1]->mesh);
    EXPECT_NE(view->Buildings()[0]->mesh, view->Buildings()[2]->mesh);

    std::set<std::vector<float>> colours;
    for (size_t i = 0; i < view->palette.buildings.size(); ++i) {
        const glm::vec4 c = CityView::BuildingColor(view->palette, i);
        colours.insert({c.r, c.g, c.b});
        EXPECT_NE(c, CityView::BuildingColor(view->palette, i + 1)) << "neighbours differ at " << i;
    }
    EXPECT_EQ(colours.size(), view->palette.buildings.size()) << "a palette's worth of buildings uses every colour";
}

TEST_F(CityViewTest, TheFadersTransparentWhiteKeepsTheBuildingsColour) {
    const CityMap map = SmallMap();
    CityView* view = Gameplay::BuildCityView(map, Gameplay::BuildCity(map).buildings);
    Engine::MeshRenderer* renderer = view->Buildings()[2].Get();
    const glm::vec4 opaque = renderer->EffectiveColor();
    EXPECT_FALSE(renderer->EffectiveTransparent());

    renderer->sharedMaterial = Engine::Material::Create("Obstacle (Transparent)", {1, 1, 1, 0.35f}, true);
    const glm::vec4 faded = renderer->EffectiveColor();
    EXPECT_TRUE(renderer->EffectiveTransparent());
    EXPECT_EQ(glm::vec3(faded), glm::vec3(opaque));
    EXPECT_FLOAT_EQ(faded.a, 0.35f);
}

TEST_F(CityViewTest, WithoutBuildingObjectsTheViewMakesItsOwnAndTheGroundCoversThePlayfield) {
    const CityMap map = SmallMap();
    CityView* view = Gameplay::BuildCityView(map, nullptr);
    ASSERT_EQ(view->Buildings().size(), map.buildings.size());
    for (size_t i = 0; i < map.buildings.size(); ++i) {
        ASSERT_NE(view->Buildings()[i].Get(), nullptr);
        EXPECT_NEAR(view->Buildings()[i]->transform().position().x, map.buildings[i].centre.x, 1e-4f);
    }

    Engine::MeshRenderer* ground = view->Ground();
    ASSERT_NE(ground, nullptr);
    ground->UpdateBounds();
    const Engine::Bounds& b = ground->bounds();
    EXPECT_LE(b.Center().x - b.Extents().x, -map.HalfSize().x);
    EXPECT_GE(b.Center().y + b.Extents().y, map.HalfSize().y);
    // Every vertex of the flat parts is drawn in its own palette colour (weight 1), so the white tint never shows.
    for (const Engine::Vertex& v : ground->mesh->vertices()) ASSERT_EQ(v.color[3], 255);
}

}  // namespace
