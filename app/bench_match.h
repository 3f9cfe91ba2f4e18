#pragma once
// `crowd bench match`: whole headless matches at given unit limits, timed on the wall clock. Only matches that run
// their full 90 s count: in a match that ends early (the local leader taken, or every other leader) the creeps stop
// coming and the population never reaches its limit, so such a seed is passed over for the next one.
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace App {

struct MatchBenchOptions {
    /// Population limits to measure, one line each.
    std::vector<int> unitsLimits{1000, 2000, 4000};
    /// Full-length matches per limit (the figures are over all of them).
    int matches = 1;
    /// The first seed tried; a seed whose match ends early is passed over for the next one.
    uint64_t seed = 1;
    /// Seeds tried per limit before the run gives up.
    int seedTries = 40;
};

/// Plays the matches through the simulate flow and writes one JSON line per limit to `out`:
/// {"units_limit":1000,"units_mean":702.4,"units_end":1000,"match_wall_s":9.2,"realtime_factor":9.8}
/// units_mean is the population averaged over the frames of the 90 s of play, units_end the population when the time
/// ran out (the mean over the matches), match_wall_s the wall time of one match (its load and initialisation
/// included) and realtime_factor the 90 s of a match per wall second of it. The seeds passed over go to `err`, one
/// line per limit. Returns the process exit code (1 when no seed among seedTries gives a full-length match).
int RunMatchBench(const MatchBenchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace App
