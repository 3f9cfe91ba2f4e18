#include "app/bench_match.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <cmath>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/simulate.h"
#include "engine/core/data_folder.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "foundation/save_prefs.h"
#include "foundation/singleton_asset.h"

#include <unistd.h>

namespace App {
namespace {
// The default match length; a match that finishes earlier (the local leader taken) is played on to it.
constexpr float kMatchSeconds = 90;

/// A temporary data folder for the time it lives; the one before is put back afterwards.
class ScratchDataDir {
public:
    ScratchDataDir() : _previous(Engine::DataFolder::Path()) {
        static int count = 0;
        _dir = std::filesystem::temp_directory_path() /
               ("crowd-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Engine::DataFolder::SetPath(_dir);
        ForgetProfile();
    }
    ~ScratchDataDir() {
        ForgetProfile();
        Engine::DataFolder::SetPath(_previous);
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

private:
    /// Drops what was read of the previous folder, as a new program would start.
    static void ForgetProfile() {
        Brimlark::DataAsset::UnloadAll();
        Brimlark::SavePrefs::Unload();
        Engine::PlayerPrefs::Unload();
    }
    std::filesystem::path _previous, _dir;
};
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
        const ScratchDataDir scratch;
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
