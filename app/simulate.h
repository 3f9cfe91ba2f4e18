#pragma once
// `crowd simulate`: whole matches played headless, one after another, with each result printed.
#include <cstdint>
#include <iosfwd>

namespace App {

struct SimulateOptions {
    uint64_t seed = 1;
    int matches = 1;
    bool json = false;
    int unitsLimit = 0;  // 0: the game's own limit
};

/// Plays the matches and prints them to `out`. Returns the process exit code.
int RunSimulate(const SimulateOptions& options, std::ostream& out);

}  // namespace App
