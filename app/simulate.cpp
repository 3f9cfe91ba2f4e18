#include "app/simulate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <malloc.h>
#include <unistd.h>

#include "app/match_session.h"
#include "app/start_up.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/storage_report.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/main_loop.h"
#include "engine/render/graphics.h"
#include "foundation/scenes_controller.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "match/unit.h"
#include "match/units_controller.h"
#include "profile/kind.h"
#include "profile/score.h"
#include "profile/skin.h"
#include "profile/user.h"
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

const char* OutcomeName(Gameplay::Outcome outcome) {
    switch (outcome) {
        case Gameplay::Outcome::None: return "None";
        case Gameplay::Outcome::TimeOut: return "TimeOut";
        case Gameplay::Outcome::Win: return "Win";
        case Gameplay::Outcome::Lose: return "Lose";
    }
    return "None";
}

int CountCreeps(const Gameplay::Units::UnitsController& units) {
    const auto all = units.Units();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto* u) { return u && !u->Crowd(); }));
}

int Experience(Data::User* user) { return user ? user->GetScore(Data::Score::Experience) : 0; }

/// Reads one match of the gameplay scene: the creeps pre-spawned by its initialisation, the population and the
/// experience at the start, and the result when it finishes. (The match session starts it and sets the autopilot.)
class MatchWatch {
public:
    MatchWatch(GameplayController& gameplay, int match) : _gameplay(gameplay) {
        _result.match = match;
        _initialized = gameplay.OnInitialized.AddListener([this](GameplayController*) {
            if (auto* units = Gameplay::Units::UnitsController::Instance())
                _result.prespawnedCreeps = CountCreeps(*units);
        });
        _started = gameplay.OnStarted.AddListener([this] { OnStarted(); });
        _finished = gameplay.OnFinished.AddListener([this] { OnFinished(); });
    }

    bool Finished() const { return _done; }
    const MatchResult& Result() const { return _result; }

private:
    void OnStarted() {
        auto* units = Gameplay::Units::UnitsController::Instance();
        if (units) _result.unitsAtStart = static_cast<int>(units->Units().size());
        if (auto* crowds = Gameplay::CrowdController::Instance())
            for (const Gameplay::Crowd* crowd : crowds->Crowds())
                if (crowd && crowd->Player()) _experienceAtStart[crowd->Index()] = Experience(crowd->Player()->User);
    }

    void OnFinished() {
        _done = true;
        _result.matchTime = _gameplay.GameTime();
        if (auto* mode = Gameplay::GameModeController::Instance()) _result.result = OutcomeName(mode->GameResult);
        if (auto* units = Gameplay::Units::UnitsController::Instance())
            _result.unitsAtEnd = static_cast<int>(units->Units().size());
        auto* crowds = Gameplay::CrowdController::Instance();
        if (!crowds) return;
        const auto rated = crowds->RatedCrowds();
        for (size_t place = 0; place < rated.size(); ++place) {
            const Gameplay::Crowd* crowd = rated[place];
            const auto* player = crowd ? crowd->Player() : nullptr;
            if (!player) continue;
            CrowdResult row;
            row.placeIndex = static_cast<int>(place);
            row.local = player->IsLocal;
            row.units = crowd->Count();
            if (Data::User* user = player->User) {
                row.nickname = user->Name();
                if (const auto* skin = user->Skin()) {
                    row.skin = skin->Name();
                    if (const auto* kind = skin->Kind()) row.kind = kind->Name();
                }
                row.kills = user->Statistics().GetChange(Data::Statistics::UserStat::Kill);
                const auto start = _experienceAtStart.find(crowd->Index());
                row.experienceGain = Experience(user) - (start == _experienceAtStart.end() ? 0 : start->second);
            }
            if (row.local) _result.localPlaceIndex = row.placeIndex;
            _result.crowds.push_back(std::move(row));
        }
    }

    GameplayController& _gameplay;
    MatchResult _result;
    std::map<int, int> _experienceAtStart;  // by crowd index
    bool _done = false;
    Brimlark::ScopedConnection _initialized, _started, _finished;
};

void PrintJson(std::ostream& out, uint64_t seed, bool memory, const MatchResult& r) {
    nlohmann::ordered_json crowds = nlohmann::ordered_json::array();
    for (const CrowdResult& c : r.crowds)
        crowds.push_back({{"nickname", c.nickname},
                          {"skin", c.skin},
                          {"kind", c.kind},
                          {"local", c.local},
                          {"units", c.units},
                          {"kills", c.kills},
                          {"experience_gain", c.experienceGain},
                          {"place_index", c.placeIndex}});
    // Match time is printed to the millisecond so that equal runs print equal text.
    const double matchTime = std::round(static_cast<double>(r.matchTime) * 1000) / 1000;
    const nlohmann::ordered_json line = {{"seed", seed},
                                         {"match", r.match},
                                         {"result", r.result},
                                         {"local_place_index", r.localPlaceIndex},
                                         {"match_time", matchTime},
                                         {"prespawned_creeps", r.prespawnedCreeps},
                                         {"units_at_start", r.unitsAtStart},
                                         {"units_at_end", r.unitsAtEnd},
                                         {"crowds", crowds}};
    if (!memory) {
        out << line.dump() << "\n";
        return;
    }
    nlohmann::ordered_json withMemory = line;
    withMemory["rss_kb"] = r.rssKb;
    withMemory["heap_kb"] = r.heapKb;
    out << withMemory.dump() << "\n";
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
    if (const std::string problem = StartGame({.seed = options.seed}); !problem.empty()) {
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
    // The population's limit is a field of each match's controller: set it on every new one.
    const Brimlark::ScopedConnection unitsLimit =
        Gameplay::Units::UnitsController::OnInstanceChanged.AddListener([&](Gameplay::Units::UnitsController* units) {
            if (units && options.unitsLimit > 0) units->SetUnitsCountLimit(options.unitsLimit);
        });

    // Each match starts as soon as its scene is up (the menu wait is skipped), with the local crowd on the autopilot.
    MatchSession session({.autoStart = true, .autopilot = true});
    std::unique_ptr<MatchWatch> watch;
    int match = 0;
    const Brimlark::ScopedConnection newMatch =
        GameplayController::OnInstanceChanged.AddListener([&](GameplayController* gameplay) {
            if (gameplay && match < options.matches) watch = std::make_unique<MatchWatch>(*gameplay, match);
        });

    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
    int code = 0;
    const double watchdog = MatchWatchdogSeconds(options);
    while (match < options.matches) {
        // The watchdog counts wall time, not game time: it stops a run that is stuck or far too slow, and never
        // changes what a finished match prints.
        const auto begun = std::chrono::steady_clock::now();
        const auto overdue = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count() > watchdog;
        };
        bool stuck = false;
        while (!(watch && watch->Finished()) && !(stuck = overdue())) {
            Engine::Runtime::Frame(kFrame);
            session.AfterFrame();
            if (options.afterFrame) options.afterFrame();
        }
        if (stuck) {
            err << "crowd: match " << match << " did not finish within " << watchdog
                << " s of wall time; the run is stopped (see --watchdog)\n";
            code = 1;
            break;
        }
        MatchReport report = watch->Result();
        if (options.memory) {
            report.rssKb = ResidentKb();
            report.heapKb = HeapInUseKb();
        }
        if (options.json)
            PrintJson(out, options.seed, options.memory, report);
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
