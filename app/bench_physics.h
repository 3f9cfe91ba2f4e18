#pragma once
// The physics benchmark behind `crowd bench physics` and bench_physics: the cost of one physics step of the match on
// the default city (fifteen crowds following their leaders along the streets, neutral creeps walking the network,
// every contact delivered to the units), against two bare Box2D worlds holding the same bodies and fixtures and driven
// with the same velocities, measured in the same run: a naive one, where every pair of fixtures whose boxes overlap
// makes a contact, and a filtered one with the match's contact filter (layers and overlap groups), which makes the
// same contacts as the match and is the like-for-like comparison.
#include <cstdint>
#include <ostream>
#include <vector>

namespace App {

struct PhysicsBenchOptions {
    /// Units on the map per measurement (leaders, members and creeps together); each at least 15.
    std::vector<int> unitCounts{250, 500, 1000};
    /// Physics steps (0.02 s) played before measuring, so that the crowds have formed and contacts are live.
    int warmupSteps = 150;
    /// Physics steps measured, for the match and again for the bare world.
    int measuredSteps = 300;
    /// Seed of the random generator: the run is a function of it.
    uint64_t seed = 1;
};

struct PhysicsBenchResult {
    int units = 0;
    /// Wall-clock milliseconds per physics step: the match's whole frames divided by their steps, and each bare
    /// world's velocity updates and steps.
    double matchMsPerStep = 0;
    double naiveMsPerStep = 0;
    double filteredMsPerStep = 0;
    /// matchMsPerStep over each bare world's figure: below 1 the match costs less than that world alone.
    double ratioNaive = 0;
    double ratioFiltered = 0;
    /// Touching contacts at the end of the measurement, in the match's world and in each bare one.
    int matchContacts = 0;
    int naiveContacts = 0;
    int filteredContacts = 0;
};

/// Runs the benchmark for every unit count and writes one JSON line per count to `out`:
/// {"units":1000,"match_ms_per_step":1.23,"naive_ms_per_step":1.50,"filtered_ms_per_step":1.10,"ratio_naive":0.82,
///  "ratio_filtered":1.12,"match_contacts":2100,"naive_contacts":5400,"filtered_contacts":2090}
/// Resets the runtime and the physics world before and after each count, so nothing else may be running. Counts
/// below 15 are raised to 15 (one leader per crowd).
std::vector<PhysicsBenchResult> RunPhysicsBench(std::ostream& out, const PhysicsBenchOptions& options = {});

}  // namespace App
