#pragma once
// The physics benchmark behind `crowd bench physics` and bench_physics: the cost of one physics step of the match on
// the default city (fifteen crowds following their leaders along the streets, neutral creeps walking the network,
// every contact delivered to the units), against a bare Box2D world holding the same bodies and fixtures and driven
// with the same velocities, measured in the same run.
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
    /// Wall-clock milliseconds per physics step: the match's whole frames divided by their steps, and the bare
    /// world's velocity updates and steps.
    double matchMsPerStep = 0;
    double bareBox2dMsPerStep = 0;
    /// matchMsPerStep / bareBox2dMsPerStep: below 1 the match costs less than Box2D alone would.
    double ratio = 0;
    /// Touching contacts at the end of the measurement, in the match's world and in the bare one.
    int matchContacts = 0;
    int bareContacts = 0;
};

/// Runs the benchmark for every unit count and writes one JSON line per count to `out`:
/// {"units":1000,"match_ms_per_step":1.23,"bare_box2d_ms_per_step":1.50,"ratio":0.82}
/// Resets the runtime and the physics world before and after each count, so nothing else may be running. Counts
/// below 15 are raised to 15 (one leader per crowd).
std::vector<PhysicsBenchResult> RunPhysicsBench(std::ostream& out, const PhysicsBenchOptions& options = {});

}  // namespace App
