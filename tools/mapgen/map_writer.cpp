/*
 * Lays out a map's JSON with a fixed key order and one list item per line. The --check option
 * compares this text exactly, so changing even its spacing makes previously written maps fail.
 */
#include "tools/mapgen/map_writer.h"

#include <sstream>

#include <nlohmann/json.hpp>

namespace MapGen {

std::string WriteMapText(const Gameplay::CityMap& map) {
    const nlohmann::json json = map.ToJson();
    std::ostringstream out;
    out << "{\n";
    out << "  \"name\": " << json["name"].dump() << ",\n";
    out << "  \"size\": " << json["size"].dump() << ",\n";
    const char* lists[] = {"buildings", "streets", "plazas", "pathPoints", "spawnPoints"};
    for (size_t l = 0; l < std::size(lists); ++l) {
        const nlohmann::json& list = json[lists[l]];
        out << "  \"" << lists[l] << "\": [";
        // The separator precedes each item, leaving no trailing comma; an empty list closes as [].
        for (size_t i = 0; i < list.size(); ++i) out << (i ? ",\n    " : "\n    ") << list[i].dump();
        out << (list.empty() ? "]" : "\n  ]") << (l + 1 < std::size(lists) ? ",\n" : "\n");
    }
    out << "}\n";
    return out.str();
}

}  // namespace MapGen
