#pragma once
// A session id: 32 hexadecimal digits drawn from the system's own random source, never from the game's seeded
// generator, so that a seeded run's draws are the same whether or not analytics runs.
#include <string>

namespace Services {

std::string NewAnalyticsSessionId();

}  // namespace Services
