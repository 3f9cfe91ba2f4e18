// Fuzz target for the city map reader: any bytes as a map file. A map is accepted or refused with one error that
// names its source; an accepted map writes out and reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "match/city_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(data, data + size);
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    Gameplay::CityMap map;
    try {
        map = Gameplay::CityMap::FromJson(json, "fuzz.json");
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).rfind("fuzz.json: ", 0) != 0) std::abort();
        return 0;
    }
    // Written to 0.001, a map reads back as the same map once it has been through the file form.
    const Gameplay::CityMap once = Gameplay::CityMap::FromJson(map.ToJson(), "once");
    const Gameplay::CityMap twice = Gameplay::CityMap::FromJson(once.ToJson(), "twice");
    if (!(once == twice)) std::abort();
    return 0;
}
