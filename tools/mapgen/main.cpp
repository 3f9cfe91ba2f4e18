// crowd_mapgen: writes the default city map, or checks that a committed map is what it writes.
//   crowd_mapgen --out resources/maps/default.json
//   crowd_mapgen --check resources/maps/default.json
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <queue>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "match/city_map.h"
#include "tools/mapgen/city_generator.h"
#include "tools/mapgen/map_writer.h"

namespace {

/// Problems the loader does not look for: the path network must be one piece and there must be enough spawn points
/// for 15 crowds with room to spare.
std::string CheckPlayable(const Gameplay::CityMap& map) {
    std::vector<bool> seen(map.pathPoints.size(), false);
    std::queue<int> open;
    open.push(0);
    seen[0] = true;
    size_t reached = 1;
    while (!open.empty()) {
        const int p = open.front();
        open.pop();
        for (int n : map.pathPoints[static_cast<size_t>(p)].neighbours)
            if (!seen[static_cast<size_t>(n)]) {
                seen[static_cast<size_t>(n)] = true;
                ++reached;
                open.push(n);
            }
    }
    if (reached != map.pathPoints.size())
        return "the path network is in pieces: " + std::to_string(reached) + " of " +
               std::to_string(map.pathPoints.size()) + " points are reachable from point 0";
    if (map.spawnPoints.size() < 20) return "only " + std::to_string(map.spawnPoints.size()) + " spawn points";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the default city map of the game (deterministic)."};
    std::string out, check;
    MapGen::CityOptions options;
    app.add_option("--out", out, "Write the map to this file (e.g. resources/maps/default.json)");
    app.add_option("--check", check, "Exit with 1 unless this file holds exactly the map the generator writes");
    app.add_option("--seed", options.seed, "Seed of the generator")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    const Gameplay::CityMap map = MapGen::GenerateCity(options);
    const std::string text = MapGen::WriteMapText(map);
    Gameplay::CityMap loaded;
    try {
        loaded = Gameplay::CityMap::FromJson(nlohmann::json::parse(text), "generated map");
    } catch (const std::exception& e) {
        std::cerr << "crowd_mapgen: the generated map is not valid: " << e.what() << "\n";
        return 2;
    }
    if (const std::string problem = CheckPlayable(loaded); !problem.empty()) {
        std::cerr << "crowd_mapgen: the generated map is not playable: " << problem << "\n";
        return 2;
    }

    if (!check.empty()) {
        std::ifstream in(check, std::ios::binary);
        std::stringstream committed;
        committed << in.rdbuf();
        if (!in || committed.str() != text) {
            std::cerr << "crowd_mapgen: " << check << " is not what the generator writes; run crowd_mapgen --out "
                      << check << "\n";
            return 1;
        }
        return 0;
    }
    if (!out.empty()) {
        std::filesystem::create_directories(std::filesystem::path(out).parent_path());
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            std::cerr << "crowd_mapgen: cannot write " << out << "\n";
            return 1;
        }
    }
    size_t links = 0;
    for (const auto& p : loaded.pathPoints) links += p.links.size();
    std::fprintf(out.empty() ? stderr : stdout, "city %gx%g: %zu buildings, %zu streets, %zu plazas, %zu path points, %zu links, %zu spawn points\n",
                loaded.size.x, loaded.size.y, loaded.buildings.size(), loaded.streets.size(), loaded.plazas.size(),
                loaded.pathPoints.size(), links, loaded.spawnPoints.size());
    if (out.empty()) std::fputs(text.c_str(), stdout);
    return 0;
}
