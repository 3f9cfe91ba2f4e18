// The city map loader: a good file, the committed default map, and a table of bad files, each of which must fail with
// the file's name, the field and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <glm/geometric.hpp>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "match/city_map.h"

using Gameplay::CityMap;
using nlohmann::json;

namespace {

/// A small valid map: a 40 x 20 playfield, one building in the middle, a street with four path points around it.
json GoodMap() {
    // Each call parses a fresh copy, so a test can change its own freely. The building covers x
    // -5..5 and y -3..3, and the path points form a ring around it with four links, 0-1, 0-3, 1-2
    // and 2-3, each written on one end only. The expected values and error texts below depend on
    // these numbers.
    return json::parse(R"({
      "name": "tiny",
      "size": [40, 20],
      "buildings": [ {"centre": [0, 0], "size": [10, 6], "height": 12} ],
      "streets": [ {"from": [-15, -6], "to": [15, -6], "width": 6} ],
      "plazas": [ {"centre": [15, 5], "size": [6, 6]} ],
      "pathPoints": [
        {"position": [-10, -6], "spawn": true, "links": [1, 3]},
        {"position": [10, -6], "links": [2]},
        {"position": [10, 6]},
        {"position": [-10, 6], "links": [2]}
      ],
      "spawnPoints": [ {"position": [-15, 0], "tag": "Respawn"}, {"position": [15, 0]} ]
    })");
}

// Gives each test a temporary folder of its own, so that map files go through the real file
// reading of CityMap::Load. The bad-file fixture derives from it.
class CityMapTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("city_map_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A parameterised test's name contains a slash, as in
        // "FailsNamingTheFileAndTheProblem/no_size", so dir can be two levels deep;
        // create_directories makes both, where create_directory would fail on the missing parent.
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        auto path = dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the caller gets the path of a complete file. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(CityMapTest, LoadsAGoodFileAndBuildsTheNeighbourhood) {
    const CityMap map = CityMap::Load(Write("good.json", GoodMap().dump()));
    EXPECT_EQ(map.name, "tiny");
    EXPECT_EQ(map.size, glm::vec2(40, 20));
    EXPECT_EQ(map.HalfSize(), glm::vec2(20, 10));
    ASSERT_EQ(map.buildings.size(), 1u);
    EXPECT_EQ(map.buildings[0].size, glm::vec2(10, 6));
    EXPECT_EQ(map.buildings[0].height, 12);
    ASSERT_EQ(map.streets.size(), 1u);
    EXPECT_EQ(map.streets[0].width, 6);
    ASSERT_EQ(map.plazas.size(), 1u);
    ASSERT_EQ(map.pathPoints.size(), 4u);
    EXPECT_TRUE(map.pathPoints[0].isSpawnPoint);
    EXPECT_FALSE(map.pathPoints[1].isSpawnPoint);
    EXPECT_EQ(map.pathPoints[0].links, (std::vector<int>{1, 3})) << "links as authored";
    EXPECT_EQ(map.pathPoints[2].links, std::vector<int>{});
    // Point 2 writes no links itself, but points 1 and 3 both name it, so neighbours has {1, 3}
    // while links stays empty. These are vector comparisons, so the order counts too.
    EXPECT_EQ(map.pathPoints[2].neighbours, (std::vector<int>{1, 3})) << "links stored on the other end count too";
    EXPECT_EQ(map.pathPoints[0].neighbours, (std::vector<int>{1, 3}));
    ASSERT_EQ(map.spawnPoints.size(), 2u);
    EXPECT_EQ(map.spawnPoints[1].tag, "Respawn") << "the default tag";
}

TEST_F(CityMapTest, OptionalFieldsMayBeLeftOut) {
    json j = GoodMap();
    j.erase("name");
    j.erase("plazas");
    j["pathPoints"][2].erase("links");
    const CityMap map = CityMap::FromJson(j, "inline");
    EXPECT_EQ(map.name, "");
    EXPECT_TRUE(map.plazas.empty());
}

TEST_F(CityMapTest, ToJsonReadsBackAsTheSameMap) {
    const CityMap map = CityMap::FromJson(GoodMap(), "inline");
    // The output is read through the same checks as the input. Each link must therefore come out
    // on one end only: written from neighbours, 0-1 would appear under both points and be refused
    // as given twice.
    EXPECT_EQ(CityMap::FromJson(map.ToJson(), "again"), map);
}

TEST_F(CityMapTest, GeometryHelpers) {
    const CityMap map = CityMap::FromJson(GoodMap(), "inline");
    // The building's half size is (5, 3), so this point lies 0.1 inside two of its edges.
    EXPECT_TRUE(map.InsideBuilding({4.9f, 2.9f}));
    EXPECT_FALSE(map.InsideBuilding({5, 0})) << "on the edge is outside";
    EXPECT_TRUE(map.CrossesBuilding({-10, 0}, {10, 0}));
    // Both ends lie outside the box; the segment enters at (-4.5, -3) and leaves at (4.5, 3), so
    // looking at the ends alone would miss it.
    EXPECT_TRUE(map.CrossesBuilding({-6, -4}, {6, 4})) << "diagonally through";
    // y stays at -3, the building's lower edge: touching without entering does not count, so a
    // path may run flush with a wall.
    EXPECT_FALSE(map.CrossesBuilding({-5, -3}, {5, -3})) << "along an edge";
    EXPECT_FALSE(map.CrossesBuilding({-10, 5}, {10, 5}));
}

// One row of the table: a change to the good map and the error it must cause. Starting from a
// valid map keeps other faults from hiding the one under test.
struct BadCase {
    // Also becomes the test's name through the generator below, so two rows must still differ once
    // spaces and punctuation have turned into underscores.
    const char* what;
    std::function<void(json&)> spoil;
    const char* message;  // part of the error text after the file name
};

// CityMapTest brings the folder and Write, WithParamInterface brings GetParam. TestWithParam would
// not do as the second base: it derives from testing::Test as well, which would give the class two
// copies of it.
class CityMapBadFileTest : public CityMapTest, public testing::WithParamInterface<BadCase> {};

TEST_P(CityMapBadFileTest, FailsNamingTheFileAndTheProblem) {
    json j = GoodMap();
    GetParam().spoil(j);
    const auto path = Write("bad.json", j.dump());
    try {
        CityMap::Load(path);
        FAIL() << GetParam().what << ": loaded without error";
    } catch (const std::runtime_error& e) {
        const std::string text = e.what();
        // rfind with position 0 can match only at the start, so this is a prefix test: the text
        // must begin with the full path and ": ".
        EXPECT_EQ(text.rfind(path.string() + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(GetParam().message), std::string::npos) << GetParam().what << ": " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CityMapBadFileTest,
    testing::Values(BadCase{"no size", [](json& j) { j.erase("size"); }, "size: missing field"},
                    BadCase{"size not a pair", [](json& j) { j["size"] = {40}; },
                            "size: must be an array of two numbers"},
                    BadCase{"size too small",
                            [](json& j) {
                                j["size"] = {0.5, 20};
                            },
                            "size: width and height must be at least 1"},
                    BadCase{"size of text",
                            [](json& j) {
                                // nlohmann turns a braced list into an object only when each
                                // element is a two-item array starting with a string, so this is
                                // the array ["wide", 20].
                                j["size"] = {"wide", 20};
                            },
                            "size[0]: must be a number"},
                    BadCase{"size beyond any city",
                            [](json& j) {
                                // A float can hold 1e7, so it is the limit of 4000 that refuses
                                // it. The value is a double, hence the ".0" in the expected text.
                                j["size"] = {1e7, 20};
                            },
                            "size[0]: must be a number from -4000 to 4000, got 10000000.0"},
                    BadCase{"size beyond a float",
                            [](json& j) {
                                // 1e308 fits a double but is far above the largest float, about
                                // 3.4e38. The fault sits in the second value this time, so the
                                // index must be 1.
                                j["size"] = {20, 1e308};
                            },
                            "size[1]: must be a number from -4000"},
                    BadCase{"no buildings", [](json& j) { j.erase("buildings"); }, "buildings: missing field"},
                    BadCase{"buildings not a list", [](json& j) { j["buildings"] = 3; }, "buildings: must be an array"},
                    BadCase{"building without height", [](json& j) { j["buildings"][0].erase("height"); },
                            "buildings[0].height: missing field"},
                    BadCase{"building of no width",
                            [](json& j) {
                                j["buildings"][0]["size"] = {0, 6};
                            },
                            "buildings[0].size: both values must be above 0"},
                    BadCase{"building of negative height", [](json& j) { j["buildings"][0]["height"] = -1; },
                            "buildings[0].height: must be above 0"},
                    BadCase{"building outside the playfield",
                            [](json& j) {
                                // The centre is within the playfield, but a width of 10 makes the
                                // building span x 12..22, past the edge at 20.
                                j["buildings"][0]["centre"] = {17, 0};
                            },
                            "buildings[0]: the building at (17, 0) reaches outside the playfield"},
                    BadCase{"street with no width", [](json& j) { j["streets"][0]["width"] = 0; },
                            "streets[0].width: must be above 0"},
                    BadCase{"street of one point",
                            [](json& j) {
                                j["streets"][0]["to"] = {-15, -6};
                            },
                            "streets[0]: a street needs two different ends"},
                    BadCase{"street outside",
                            [](json& j) {
                                j["streets"][0]["to"] = {25, -6};
                            },
                            "streets[0]: the street reaches outside the playfield"},
                    BadCase{"plaza outside",
                            [](json& j) {
                                // With a size of 6 the plaza spans x 16..22, so it fails though
                                // its centre lies inside.
                                j["plazas"][0]["centre"] = {19, 5};
                            },
                            "plazas[0]: the plaza reaches outside the playfield"},
                    BadCase{"no path points", [](json& j) { j["pathPoints"] = json::array(); },
                            "pathPoints: a map needs at least one path point"},
                    BadCase{"point without position", [](json& j) { j["pathPoints"][1].erase("position"); },
                            "pathPoints[1].position: missing field"},
                    BadCase{"point outside",
                            [](json& j) {
                                j["pathPoints"][1]["position"] = {30, 0};
                            },
                            "pathPoints[1]: the point (30, 0) is outside the playfield"},
                    BadCase{"point inside a building",
                            [](json& j) {
                                // The link from point 0 to this place crosses the building as
                                // well, so the row also requires the position to be reported ahead
                                // of the link.
                                j["pathPoints"][1]["position"] = {1, 1};
                            },
                            "pathPoints[1]: the point (1, 1) is inside a building"},
                    BadCase{"spawn flag of text", [](json& j) { j["pathPoints"][1]["spawn"] = "yes"; },
                            "pathPoints[1].spawn: must be true or false"},
                    BadCase{"link to a missing point",
                            [](json& j) {
                                // Valid indices are 0 to 3. The 2 is good, so the error must name
                                // the second entry, links[1].
                                j["pathPoints"][1]["links"] = {2, 9};
                            },
                            "pathPoints[1].links[1]: links to point 9, which does not exist (there are 4)"},
                    BadCase{"link to itself", [](json& j) { j["pathPoints"][1]["links"] = {1}; },
                            "pathPoints[1].links[0]: a point cannot link to itself"},
                    BadCase{"negative link", [](json& j) { j["pathPoints"][1]["links"] = {-1}; },
                            "pathPoints[1].links[0]: index -1 is out of range"},
                    BadCase{"link of text", [](json& j) { j["pathPoints"][1]["links"] = {"two"}; },
                            "pathPoints[1].links[0]: must be an integer index"},
                    BadCase{"link on both ends", [](json& j) { j["pathPoints"][2]["links"] = {1}; },
                            "pathPoints[2].links[0]: the link between points 2 and 1 is given twice"},
                    BadCase{"link through a building",
                            [](json& j) {
                                // Points 1 and 3 are opposite corners, and the line between them
                                // passes through (0, 0), the building's centre. The link to 2 runs
                                // clear along x = 10.
                                j["pathPoints"][1]["links"] = {2, 3};
                            },
                            "pathPoints[1].links[1]: the link from (10, -6) to (-10, 6) runs through a building"},
                    BadCase{"no spawn points", [](json& j) { j["spawnPoints"] = json::array(); },
                            "spawnPoints: a map needs at least one spawn point"},
                    BadCase{"spawn point inside a building",
                            [](json& j) {
                                j["spawnPoints"][0]["position"] = {0, 0};
                            },
                            "spawnPoints[0]: the point (0, 0) is inside a building"},
                    BadCase{"spawn point with a numeric tag", [](json& j) { j["spawnPoints"][0]["tag"] = 5; },
                            "spawnPoints[0].tag: must be a string"},
                    BadCase{"not an object", [](json& j) { j = json::array(); }, "the map must be a JSON object"}),
    [](const testing::TestParamInfo<BadCase>& test) {
        // gtest accepts only letters, digits and underscores in parameter names, so "size not a
        // pair" becomes "size_not_a_pair".
        std::string name = test.param.what;
        // The cast matters because isalnum is undefined for negative values other than EOF, and a
        // plain char may hold one.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(CityMapTest, AFileThatIsMissingOrNotJsonFailsWithItsName) {
    const auto missing = dir / "missing.json";
    // The inner handler checks the text and throws again, so the outer macro still sees the
    // exception. A load that succeeds fails here too, as nothing is thrown.
    EXPECT_THROW(
        {
            try {
                CityMap::Load(missing);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot open the map file: it does not exist");
                throw;
            }
        },
        std::runtime_error);
    // Something that is not a file is refused at once (a pipe is never waited on).
    std::filesystem::create_directories(dir / "folder.json");
    try {
        CityMap::Load(dir / "folder.json");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("folder.json: cannot open the map file: it is a folder"),
                  std::string::npos)
            << e.what();
    }
    // The array is cut off in the middle. Only the start of the message is compared, so any detail
    // after it is free to change.
    const auto broken = Write("broken.json", "{\"size\": [1, ");
    try {
        CityMap::Load(broken);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(broken.string() + ": not valid JSON", 0), 0u) << e.what();
    }
}

TEST_F(CityMapTest, TheDefaultMapIsACityForFifteenCrowds) {
    const CityMap map = CityMap::Load(Engine::Resources::PathOf("maps/default.json"));
    EXPECT_EQ(map.size, glm::vec2(160, 160));
    EXPECT_GE(map.buildings.size(), 60u);
    EXPECT_GE(map.streets.size(), 14u);
    EXPECT_GE(map.plazas.size(), 1u);
    EXPECT_GE(map.spawnPoints.size(), 20u);
    for (const auto& s : map.spawnPoints) EXPECT_EQ(s.tag, "Respawn");
    for (const auto& s : map.streets) {
        EXPECT_GE(s.width, 8);
        EXPECT_LE(s.width, 12);
    }
    // Spawn points are spread: no two closer than 15 units.
    for (size_t a = 0; a < map.spawnPoints.size(); ++a)
        for (size_t b = a + 1; b < map.spawnPoints.size(); ++b)
            EXPECT_GT(glm::distance(map.spawnPoints[a].position, map.spawnPoints[b].position), 15.0f) << a << "," << b;
    // Path points a few units apart along the links, the network in one piece.
    std::set<int> reached{0};
    // Braces give one element, point 0; parentheses would give an empty vector and the walk would
    // end at once.
    std::vector<int> open{0};
    while (!open.empty()) {
        const int p = open.back();
        open.pop_back();
        // Neighbours hold a link from both ends, so starting at point 0 works whichever end wrote
        // it; with links alone the walk could not go back along one.
        for (int n : map.pathPoints[static_cast<size_t>(p)].neighbours) {
            EXPECT_LE(glm::distance(map.pathPoints[static_cast<size_t>(p)].position,
                                    map.pathPoints[static_cast<size_t>(n)].position),
                      30.0f);
            // insert reports true only for a new index, so each point is pushed at most once and
            // loops in the network cannot keep the walk going.
            if (reached.insert(n).second) open.push_back(n);
        }
    }
    EXPECT_EQ(reached.size(), map.pathPoints.size());
}

}  // namespace
