// The cost of one physics step of the match with 250, 500 and 1000 units against a bare Box2D world with the same
// bodies, fixtures and velocities, measured in the same run: one JSON line per count on standard output, the touching
// contacts of both worlds on standard error. Run it pinned to one core (taskset -c 2 bench_physics) for steady figures.
#include <cstdlib>
#include <iostream>

#include "app/bench_physics.h"

// Arguments, all optional: the unit counts to measure (250 500 1000 without any).
int main(int argc, char** argv) {
    App::PhysicsBenchOptions options;
    if (argc > 1) options.unitCounts.clear();
    for (int i = 1; i < argc; ++i) {
        const int count = std::atoi(argv[i]);
        if (count <= 0) {
            std::cerr << "bench_physics: '" << argv[i] << "' is not a unit count (a whole number above 0)\n";
            return 2;
        }
        options.unitCounts.push_back(count);
    }
    const auto results = App::RunPhysicsBench(std::cout, options);
    for (const auto& r : results)
        std::cerr << r.units << " units: " << r.matchContacts << " touching contacts in the match, " << r.bareContacts
                  << " in the bare world\n";
    return 0;
}
