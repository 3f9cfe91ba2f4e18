#include "app/bench_match.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scratch_data_dir.h"
#include "app/simulate.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"

namespace App {
namespace {
// The default match length; a match that finishes earlier (the local leader taken) is played on to it.
constexpr float kMatchSeconds = 90;

}  // namespace

int RunMatchBench(const MatchBenchOptions& options, std::ostream& out, std::ostream& err) {
    for (const int limit : options.unitsLimits) {
        SimulateOptions simulate;
        simulate.seed = options.seed;
        simulate.matches = options.matches;
        simulate.json = true;
        simulate.unitsLimit = limit;
        simulate.playOutSeconds = kMatchSeconds;
        Engine::Random::InitState(options.seed);

        // Each measurement plays on a fresh profile of its own, so runs compare and the player's profile is untouched.
        std::optional<ScratchDataDir> scratch;
        try {
            scratch.emplace();
        } catch (const std::exception& e) {
            err << "crowd: " << e.what() << "\n";
            return 1;
        }
        double simulated = 0;  // every match is played out to its full length
        std::ostringstream discarded;
        const auto start = std::chrono::steady_clock::now();
        const int code = RunSimulate(simulate, discarded, err, [&](const MatchReport&) { simulated += kMatchSeconds; });
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) return code;

        const auto rounded = [](double v) { return std::round(v * 1000) / 1000; };
        const nlohmann::ordered_json line = {{"units_limit", limit},
                                             {"match_wall_s", rounded(wall / options.matches)},
                                             {"realtime_factor", rounded(wall > 0 ? simulated / wall : 0)}};
        out << line.dump() << "\n";
        out.flush();
    }
    return 0;
}

}  // namespace App
