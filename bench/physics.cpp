// The cost of one physics step of the match with 250, 500 and 1000 units against two bare Box2D worlds with the same
// bodies, fixtures and velocities (one without a contact filter, one with the match's), measured in the same run: one
// JSON line per count on standard output, the touching contacts of the three worlds also on standard error. Run it
// pinned to one core (taskset -c 2 bench_physics) for steady figures.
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
        std::cerr << r.units << " units: " << r.matchContacts << " touching contacts in the match, "
                  << r.filteredContacts << " in the filtered bare world, " << r.naiveContacts << " in the naive one\n";
    return 0;
}
