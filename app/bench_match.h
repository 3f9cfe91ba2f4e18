#pragma once
// `crowd bench match`: whole matches headless at given unit limits, timed on the wall clock.
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace App {

struct MatchBenchOptions {
    /// Population limits to measure, one line each.
    std::vector<int> unitsLimits{500, 1000};
    /// Matches per limit (the figures are their totals).
    int matches = 1;
    uint64_t seed = 1;
};

/// Plays the matches through the simulate flow, each for its full 90 s (an early finish is played on with the crowds
/// under their bots), and writes one JSON line per limit to `out`:
/// {"units_limit":500,"match_wall_s":3.2,"realtime_factor":28.1}, where match_wall_s is the wall time of one match
/// (its load and initialisation included) and realtime_factor the 90 s of a match per wall second of it.
/// Returns the process exit code.
int RunMatchBench(const MatchBenchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace App
