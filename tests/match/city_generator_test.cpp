// The city generator: every city it makes, for any seed, is one the loader accepts and one that can be played — every
// path point linked and every one reachable from every other, enough spawn points, each inside the walls and off the
// buildings — and the same seed makes the same city. The play check itself names what is wrong with a broken city.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "match/city_generator.h"
#include "match/city_map.h"

namespace {

using Gameplay::CityMap;

TEST(CityGeneratorTest, EverySeedMakesASoundCity) {
    for (const uint64_t seed : {Gameplay::CityOptions::kDefaultSeed, uint64_t{1}, uint64_t{2}, uint64_t{3},
                                uint64_t{42}, uint64_t{777}, uint64_t{65536}, uint64_t{987654321}}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Gameplay::CityOptions options;
        options.seed = seed;
        const CityMap generated = Gameplay::GenerateCity(options);
        CityMap map;
        ASSERT_NO_THROW(map = CityMap::FromJson(generated.ToJson(), "generated")) << "the loader refuses it";
        EXPECT_EQ(Gameplay::FindPlayProblem(map), "");
        EXPECT_GE(map.buildings.size(), 40u);
        EXPECT_EQ(map.size, glm::vec2(options.size));
        for (const CityMap::SpawnPoint& spawn : map.spawnPoints) {
            EXPECT_LT(std::abs(spawn.position.x), map.HalfSize().x);
            EXPECT_LT(std::abs(spawn.position.y), map.HalfSize().y);
            EXPECT_FALSE(map.InsideBuilding(spawn.position));
        }
        EXPECT_EQ(Gameplay::GenerateCity(options), generated) << "the same seed made another city";
    }
    Gameplay::CityOptions other;
    other.seed = 2;
    EXPECT_NE(Gameplay::GenerateCity(other).buildings, Gameplay::GenerateCity().buildings);
    EXPECT_EQ(Gameplay::GenerateCity().name, "default");
}

TEST(CityGeneratorTest, ThePlayCheckNamesWhatIsWrong) {
    // A ring of four points round a building, with spawn points beside it.
    const auto sound = [] {
        CityMap map;
        map.size = {40, 40};
        map.buildings.push_back({{0, 0}, {10, 10}, 12});
        const glm::vec2 corners[] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
        for (int i = 0; i < 4; ++i) {
            CityMap::PathPoint p;
            p.position = corners[i];
            p.neighbours = {(i + 1) % 4, (i + 3) % 4};
            map.pathPoints.push_back(p);
        }
        for (int i = 0; i < 20; ++i) map.spawnPoints.push_back({{-15 + 1.5f * static_cast<float>(i), -15}, "Respawn"});
        return map;
    };
    ASSERT_EQ(Gameplay::FindPlayProblem(sound()), "");
    struct Case {
        const char* name;
        std::function<void(CityMap&)> breakIt;
        const char* problem;
    } cases[] = {
        {"no path points", [](CityMap& m) { m.pathPoints.clear(); }, "no path points"},
        {"a point without links",
         [](CityMap& m) {
             CityMap::PathPoint lone;
             lone.position = {15, 15};
             m.pathPoints.push_back(lone);
         },
         "path point 4 has no link"},
        {"two pieces",
         [](CityMap& m) {
             for (auto& p : m.pathPoints) p.neighbours.clear();
             m.pathPoints[0].neighbours = {1};
             m.pathPoints[1].neighbours = {0};
             m.pathPoints[2].neighbours = {3};
             m.pathPoints[3].neighbours = {2};
         },
         "in pieces: 2 of 4"},
        {"too few spawn points", [](CityMap& m) { m.spawnPoints.resize(19); }, "only 19 spawn points"},
        {"a spawn point outside",
         [](CityMap& m) {
             m.spawnPoints[3].position = {0, 20};
         },
         "spawn point 3 is outside"},
        {"a spawn point in a building",
         [](CityMap& m) {
             m.spawnPoints[5].position = {1, 2};
         },
         "spawn point 5 is inside a building"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CityMap map = sound();
        c.breakIt(map);
        EXPECT_NE(Gameplay::FindPlayProblem(map).find(c.problem), std::string::npos) << Gameplay::FindPlayProblem(map);
    }
}

}  // namespace
