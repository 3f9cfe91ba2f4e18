// crowd_mapgen: writes the default city map, or checks that a committed map is what it writes.
//   crowd_mapgen --out resources/maps/default.json
//   crowd_mapgen --check resources/maps/default.json
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "match/city_generator.h"
#include "match/city_map.h"
#include "tools/mapgen/map_writer.h"

// Generates the map, turns it into text and reads that text back before anything is compared or
// written, so a map that fails either test leaves existing files untouched. After parsing the
// options, exit code 2 means the generated map was rejected, and 1 a failed check or write. If
// both --check and --out are given, only the check runs.
int main(int argc, char** argv) {
    CLI::App app{"Writes the default city map of the game (deterministic)."};
    std::string out, check;
    Gameplay::CityOptions options;
    app.add_option("--out", out, "Write the map to this file (e.g. resources/maps/default.json)");
    app.add_option("--check", check, "Exit with 1 unless this file holds exactly the map the generator writes");
    app.add_option("--seed", options.seed, "Seed of the generator")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    const Gameplay::CityMap map = Gameplay::GenerateCity(options);
    const std::string text = MapGen::WriteMapText(map);
    Gameplay::CityMap loaded;
    try {
        loaded = Gameplay::CityMap::FromJson(nlohmann::json::parse(text), "generated map");
    } catch (const std::exception& e) {
        std::cerr << "crowd_mapgen: the generated map is not valid: " << e.what() << "\n";
        return 2;
    }
    if (const std::string problem = Gameplay::FindPlayProblem(loaded); !problem.empty()) {
        std::cerr << "crowd_mapgen: the generated map is not playable: " << problem << "\n";
        return 2;
    }

    if (!check.empty()) {
        std::ifstream in(check, std::ios::binary);
        std::stringstream committed;
        committed << in.rdbuf();
        // The comparison is byte for byte on a binary read, so a difference in spacing or line
        // endings fails too, as does a file that cannot be opened.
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
        // Flushing here brings out write errors that would otherwise stay in the buffer until the
        // file closes.
        if (!file.flush()) {
            std::cerr << "crowd_mapgen: cannot write " << out << "\n";
            return 1;
        }
    }
    size_t links = 0;
    // Counts the entries in each point's own list, so a link listed at both of its ends counts
    // twice.
    for (const auto& p : loaded.pathPoints) links += p.links.size();
    // Without --out the map itself goes to stdout, so the summary moves to stderr and redirected
    // output stays valid JSON.
    std::fprintf(out.empty() ? stderr : stdout,
                 "city %gx%g: %zu buildings, %zu streets, %zu plazas, %zu path points, %zu links, %zu spawn points\n",
                 loaded.size.x, loaded.size.y, loaded.buildings.size(), loaded.streets.size(), loaded.plazas.size(),
                 loaded.pathPoints.size(), links, loaded.spawnPoints.size());
    if (out.empty()) std::fputs(text.c_str(), stdout);
    return 0;
}
