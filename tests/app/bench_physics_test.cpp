// The physics benchmark compares like with like: its filtered bare world makes the contacts the match makes, the
// naive one makes more, and each count prints one JSON line with the figures of all three worlds.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bench_physics.h"
#include "profile/profile_fixture.h"

namespace {

class BenchPhysicsTest : public TestSupport::ProfileTest {};

TEST_F(BenchPhysicsTest, TheFilteredBareWorldMakesTheMatchsContacts) {
    App::PhysicsBenchOptions options;
    options.unitCounts = {150, 400};
    options.warmupSteps = 60;
    options.measuredSteps = 20;
    std::ostringstream out;
    const std::vector<App::PhysicsBenchResult> results = App::RunPhysicsBench(out, options);
    ASSERT_EQ(results.size(), 2u);
    for (const App::PhysicsBenchResult& r : results) {
        SCOPED_TRACE(r.units);
        ASSERT_GT(r.matchContacts, 0);
        // The same bodies, velocities and filter: a few contacts may differ where the worlds' rounding parts.
        EXPECT_NEAR(r.filteredContacts, r.matchContacts, 0.05 * r.matchContacts);
        EXPECT_GT(r.naiveContacts, r.filteredContacts) << "without the filter the crowds' triggers overlap";
    }

    const std::set<std::string> keys = {
        "units",          "match_ms_per_step", "naive_ms_per_step", "filtered_ms_per_step", "ratio_naive",
        "ratio_filtered", "match_contacts",    "naive_contacts",    "filtered_contacts"};
    std::istringstream lines(out.str());
    std::string line;
    size_t at = 0;
    while (std::getline(lines, line)) {
        ASSERT_LT(at, results.size());
        const auto json = nlohmann::json::parse(line);
        std::set<std::string> found;
        for (const auto& item : json.items()) found.insert(item.key());
        EXPECT_EQ(found, keys) << line;
        EXPECT_EQ(json["units"], results[at].units);
        EXPECT_EQ(json["filtered_contacts"], results[at].filteredContacts);
        ++at;
    }
    EXPECT_EQ(at, results.size());
}

}  // namespace
