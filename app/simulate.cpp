#include "app/simulate.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "app/match_rules.h"
#include "app/match_session.h"
#include "app/start_up.h"
#include "engine/core/frame_loop.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/storage_report.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/render/graphics.h"
#include "foundation/scenes_controller.h"
#include "match/gameplay_controller.h"
#include "match/units_controller.h"
#include "profile/score.h"
#include "profile/user.h"
#include "profile/users.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"

namespace App {
namespace {

using Gameplay::GameplayController;

// Headless frames advance by a fixed 1/60 s; physics keeps its own 0.02 s step.
constexpr float kFrame = 1.0f / 60;
// The population limit of a match when the options set none (the units controller's default).
constexpr int kDefaultUnitsLimit = 500;

using CrowdResult = CrowdReport;
using MatchResult = MatchReport;

/// Resident memory of this process in KiB (0 where /proc is not there).
/// Bytes the allocator has handed out and not had back, in KiB: live heap memory, whatever the allocator keeps cached
/// (0 where the C library cannot tell).
long HeapInUseKb() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return static_cast<long>(::mallinfo2().uordblks / 1024);
#else
    return 0;
#endif
}

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void PrintTable(std::ostream& out, const MatchResult& r) {
    out << "match " << r.match << ": " << r.result << ", local place " << r.localPlaceIndex + 1 << " of "
        << r.crowds.size() << ", " << std::fixed << std::setprecision(1) << r.matchTime << " s, creeps pre-spawned "
        << r.prespawnedCreeps << ", units " << r.unitsAtStart << " at start, " << r.unitsAtEnd << " at end";
    if (r.rssKb > 0) out << ", resident memory " << r.rssKb << " KiB, heap in use " << r.heapKb << " KiB";
    out << "\n";
    out << "  place  nickname              skin              kind        units  kills  experience\n";
    for (const CrowdResult& c : r.crowds) {
        std::ostringstream nick;
        nick << c.nickname << (c.local ? " *" : "");
        out << "  " << std::right << std::setw(5) << c.placeIndex + 1 << "  " << std::left << std::setw(20)
            << nick.str() << "  " << std::setw(16) << c.skin << "  " << std::setw(10) << c.kind << "  " << std::right
            << std::setw(5) << c.units << "  " << std::setw(5) << c.kills << "  " << std::setw(10) << c.experienceGain
            << "\n";
    }
}

}  // namespace

double MatchWatchdogSeconds(const SimulateOptions& options) {
    if (options.watchdogSeconds > 0) return options.watchdogSeconds;
#if defined(__SANITIZE_ADDRESS__)
    constexpr double kBuildSlowness = 10;  // the sanitizers' checks make every step several times slower
#else
    constexpr double kBuildSlowness = 1;
#endif
    return kBuildSlowness * (120 + 0.06 * (options.unitsLimit > 0 ? options.unitsLimit : kDefaultUnitsLimit));
}

int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err,
                const std::function<void(const MatchReport&)>& onMatch) {
    // A run starts from a clean engine and a new physics world, so that it is a function of its seed and data folder
    // alone, also when a process plays more than one run.
    // Nobody watches: the half-time Continue is pressed after a second of real time, and the advertisement cards of a
    // headless run close themselves.
    if (const std::string problem =
            StartGame({.seed = options.seed, .autoContinueAfterRealSeconds = kUnwatchedContinueSeconds});
        !problem.empty()) {
        err << "crowd: " << problem << "\n";
        return 1;
    }
    // No rule of a match asks a renderer whether it is seen (off screen is the camera's viewport mapping), so the
    // headless run skips the renderers' visibility pass; the setting is given back when the run ends.
    struct VisibilityPassOff {
        const bool before = Engine::Graphics::visibilityWithoutGpu();
        VisibilityPassOff() { Engine::Graphics::SetVisibilityWithoutGpu(false); }
        ~VisibilityPassOff() { Engine::Graphics::SetVisibilityWithoutGpu(before); }
        VisibilityPassOff(const VisibilityPassOff&) = delete;
        VisibilityPassOff& operator=(const VisibilityPassOff&) = delete;
    } visibilityPassOff;
    const MatchRules rules({.unitsLimit = options.unitsLimit, .matchSeconds = options.matchSeconds});

    if (options.localRank > 0) {
        Data::Users* users = Data::Users::Instance();
        if (!users) {
            err << "crowd: the users asset cannot be read, so the local rank cannot be set\n";
            return 1;
        }
        users->Local()->SetScore(Data::Score::Experience, users->RankToExperience(options.localRank));
    }

    // Each match starts as soon as its scene is up (the menu wait is skipped), with the local crowd on the autopilot
    // unless the local player is to stay idle.
    MatchSession session({.autoStart = true, .autopilot = !options.idleLocal});
    std::unique_ptr<MatchWatch> watch;
    int match = 0;
    const Brimlark::ScopedConnection newMatch =
        GameplayController::OnInstanceChanged().AddListener([&](GameplayController* gameplay) {
            if (gameplay && match < options.matches) watch = std::make_unique<MatchWatch>(*gameplay, match);
        });

    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
    int code = 0;
    const double watchdog = MatchWatchdogSeconds(options);
    const auto afterFrame = [&](float) {
        session.AfterFrame();
        if (options.afterFrame) options.afterFrame();
    };
    while (match < options.matches) {
        // The watchdog counts wall time, not game time: it stops a run that is stuck or far too slow, and never
        // changes what a finished match prints.
        const Engine::FrameLoopStop stop = Engine::RunFrames({.frameSeconds = kFrame,
                                                              .until = [&] { return watch && watch->Finished(); },
                                                              .watchdogSeconds = watchdog,
                                                              .afterFrame = afterFrame});
        if (stop == Engine::FrameLoopStop::Watchdog)
            err << "crowd: match " << match << " did not finish within " << watchdog
                << " s of wall time; the run is stopped (see --watchdog)\n";
        else if (stop == Engine::FrameLoopStop::Quit)
            err << "crowd: match " << match << " was ended by a quit; the run is stopped\n";
        if (stop != Engine::FrameLoopStop::Done) {
            code = 1;
            break;
        }
        MatchReport report = watch->Result();
        if (options.memory) {
            report.rssKb = ResidentKb();
            report.heapKb = HeapInUseKb();
        }
        if (options.json)
            out << MatchJsonLine(options.seed, options.memory, report);
        else
            PrintTable(out, report);
        if (onMatch) onMatch(report);
        out.flush();
        watch.reset();
        if (++match < options.matches) {
            if (auto* loader = Scenes::ScenesController::Instance()) loader->Restart();
        }
    }
    Engine::Runtime::Reset();
    // Every failed save was logged once as it happened; the run reports failure.
    if (!Engine::StorageReport::FirstFailure().empty()) code = 1;
    return code;
}

}  // namespace App
