#include "app/bench_match.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scratch_data_dir.h"
#include "app/simulate.h"
#include "engine/core/random.h"
#include "match/gameplay_controller.h"
#include "match/units_controller.h"

namespace App {
namespace {

// The default match length: only a match whose time runs out counts.
constexpr float kMatchSeconds = 90;

/// One played match: its wall time and the population over its frames of play.
struct PlayedMatch {
    bool fullLength = false;
    double wallSeconds = 0;
    double unitFrames = 0;  // the population summed over the frames of play
    long frames = 0;
    int unitsEnd = 0;
};

/// Plays one match of `seed` at `limit` on a fresh profile of its own (so that runs compare and the player's profile
/// is untouched). Returns nothing when the match could not be played; the reason went to `err`.
std::optional<PlayedMatch> PlayOne(uint64_t seed, int limit, std::ostream& err) {
    std::optional<ScratchDataDir> scratch;
    try {
        scratch.emplace();
    } catch (const std::exception& e) {
        err << "crowd: " << e.what() << "\n";
        return std::nullopt;
    }
    PlayedMatch played;
    SimulateOptions simulate;
    simulate.seed = seed;
    simulate.matches = 1;
    simulate.json = true;
    simulate.unitsLimit = limit;
    simulate.afterFrame = [&played] {
        // Only controllers that exist are read: Instance() would look for (or build) one otherwise.
        using Gameplay::GameplayController;
        using Gameplay::Units::UnitsController;
        if (!GameplayController::IsInstanced() || !UnitsController::IsInstanced()) return;
        if (GameplayController::Instance()->State() != Gameplay::GameState::Started) return;
        const UnitsController* units = UnitsController::Instance();
        played.unitFrames += static_cast<double>(units->Units().size());
        ++played.frames;
    };
    Engine::Random::InitState(seed);
    std::ostringstream discarded;
    const auto start = std::chrono::steady_clock::now();
    const int code = RunSimulate(simulate, discarded, err, [&played](const MatchReport& report) {
        played.fullLength = report.result == "TimeOut" && report.matchTime >= kMatchSeconds - 0.5f;
        played.unitsEnd = report.unitsAtEnd;
    });
    played.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code != 0) return std::nullopt;
    return played;
}

}  // namespace

int RunMatchBench(const MatchBenchOptions& options, std::ostream& out, std::ostream& err) {
    for (const int limit : options.unitsLimits) {
        double wall = 0, unitFrames = 0, unitsEnd = 0;
        long frames = 0;
        int kept = 0;
        std::string passedOver;
        uint64_t seed = options.seed;
        for (int tried = 0; kept < options.matches; ++tried, ++seed) {
            if (tried == options.seedTries) {
                err << "crowd: no full-length match at units limit " << limit << " among " << options.seedTries
                    << " seeds from " << options.seed << "\n";
                return 1;
            }
            const std::optional<PlayedMatch> played = PlayOne(seed, limit, err);
            if (!played) return 1;
            if (!played->fullLength) {
                passedOver += (passedOver.empty() ? "" : " ") + std::to_string(seed);
                continue;
            }
            ++kept;
            wall += played->wallSeconds;
            unitFrames += played->unitFrames;
            frames += played->frames;
            unitsEnd += played->unitsEnd;
        }
        if (!passedOver.empty())
            err << "crowd bench match: units limit " << limit << ": passed over "
                << (passedOver.find(' ') == std::string::npos ? "seed " : "seeds ") << passedOver
                << ", whose matches ended before 90 s\n";

        const auto rounded = [](double v) { return std::round(v * 1000) / 1000; };
        const nlohmann::ordered_json line = {
            {"units_limit", limit},
            {"units_mean", rounded(frames > 0 ? unitFrames / static_cast<double>(frames) : 0)},
            {"units_end", rounded(unitsEnd / kept)},
            {"match_wall_s", rounded(wall / kept)},
            {"realtime_factor", rounded(wall > 0 ? kMatchSeconds * static_cast<float>(kept) / wall : 0)}};
        out << line.dump() << "\n";
        out.flush();
    }
    return 0;
}

}  // namespace App
