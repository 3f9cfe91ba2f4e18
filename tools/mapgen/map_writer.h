#pragma once
// Writes a city map as the JSON text that is committed: one entry per line, fields in a fixed order, so that a change
// of the generator shows as a readable diff.
#include <string>

#include "match/city_map.h"

namespace MapGen {

std::string WriteMapText(const Gameplay::CityMap& map);

}  // namespace MapGen
