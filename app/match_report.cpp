/*
 * Gathers the figures of one match through three listeners on the gameplay controller and turns
 * them into a line of JSON. Initialisation yields the creep count, the start yields the population
 * and each crowd's experience, and the finish fills in the rest and marks the report done. The
 * finish handler subtracts the experience stored by the start handler, so the watch must be
 * attached before the match starts. Each handler looks up the controllers it needs afresh, and a
 * null one leaves its fields at their defaults.
 */
#include "app/match_report.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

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

namespace App {
namespace {

using Gameplay::GameplayController;

// There is no default case, so a compiler that warns about unhandled enumerators can point here
// when an outcome is added. The last return covers values outside the enumeration.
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
    // A creep is a unit without a crowd. Null entries are skipped: of five entries, one null and
    // three in crowds, the count is 1.
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto* u) { return u && !u->Crowd(); }));
}

int Experience(Data::User* user) { return user ? user->GetScore(Data::Score::Experience) : 0; }

}  // namespace

MatchWatch::MatchWatch(GameplayController& gameplay, int match) : _gameplay(gameplay) {
    _result.match = match;
    // The listeners capture this, so the watch must stay at one address while they are connected.
    _initialized = gameplay.OnInitialized.AddListener([this](GameplayController*) {
        if (auto* units = Gameplay::Units::UnitsController::Instance()) _result.prespawnedCreeps = CountCreeps(*units);
    });
    _started = gameplay.OnStarted.AddListener([this] { OnStarted(); });
    _finished = gameplay.OnFinished.AddListener([this] { OnFinished(); });
}

void MatchWatch::OnStarted() {
    auto* units = Gameplay::Units::UnitsController::Instance();
    if (units) _result.unitsAtStart = static_cast<int>(units->Units().size());
    // Keyed by the crowd's own index, because its place in the rating can change before the
    // finish.
    if (auto* crowds = Gameplay::CrowdController::Instance())
        for (const Gameplay::Crowd* crowd : crowds->Crowds())
            if (crowd && crowd->Player()) _experienceAtStart[crowd->Index()] = Experience(crowd->Player()->User);
}

void MatchWatch::OnFinished() {
    // Set before the early return below, so the match counts as finished even without a crowd
    // controller.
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
        // A skipped entry still uses up its place: if the second of three has no player, the rows
        // carry places 0 and 2.
        if (!player) continue;
        CrowdReport row;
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
            // With 120 at the start and 150 now the gain is 30. A crowd not recorded at the start
            // is measured from 0.
            row.experienceGain = Experience(user) - (start == _experienceAtStart.end() ? 0 : start->second);
        }
        if (row.local) _result.localPlaceIndex = row.placeIndex;
        _result.crowds.push_back(std::move(row));
    }
}

std::string MatchJsonLine(uint64_t seed, bool memory, const MatchReport& r) {
    // The ordered variant keeps keys in insertion order, so the text does not depend on sorting.
    nlohmann::ordered_json crowds = nlohmann::ordered_json::array();
    for (const CrowdReport& c : r.crowds)
        crowds.push_back({{"nickname", c.nickname},
                          {"skin", c.skin},
                          {"kind", c.kind},
                          {"local", c.local},
                          {"units", c.units},
                          {"kills", c.kills},
                          {"experience_gain", c.experienceGain},
                          {"place_index", c.placeIndex}});
    // Widened to double before rounding, so the printed digits are not those of a float: 12.3456
    // becomes 12.346.
    const double matchTime = std::round(static_cast<double>(r.matchTime) * 1000) / 1000;
    nlohmann::ordered_json line = {{"seed", seed},
                                   {"match", r.match},
                                   {"result", r.result},
                                   {"local_place_index", r.localPlaceIndex},
                                   {"match_time", matchTime},
                                   {"prespawned_creeps", r.prespawnedCreeps},
                                   {"units_at_start", r.unitsAtStart},
                                   {"units_at_end", r.unitsAtEnd},
                                   {"crowds", crowds}};
    if (memory) {
        line["rss_kb"] = r.rssKb;
        line["heap_kb"] = r.heapKb;
    }
    // Without an indent argument dump() writes a single line and escapes line breaks inside names,
    // so the final newline is the only one.
    return line.dump() + "\n";
}

}  // namespace App
