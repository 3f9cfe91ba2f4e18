#pragma once
// What one finished match printed, read off the gameplay scene while it plays (MatchWatch), and its JSON line: the
// line `crowd simulate --json` prints, and `crowd play --autopilot` too, so that a seed's match can be compared
// between runs and builds.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "foundation/event.h"

namespace Gameplay {
class GameplayController;
}

namespace App {

/// One crowd's line of a finished match, in rating order.
struct CrowdReport {
    std::string nickname, skin, kind;
    bool local = false;
    int units = 0, kills = 0, experienceGain = 0, placeIndex = 0;
};

/// What a finished match printed.
struct MatchReport {
    int match = 0;
    std::string result;        // "TimeOut", "Win" or "Lose"
    int localPlaceIndex = -1;  // 0 is first
    float matchTime = 0;       // seconds of game time from the start to the finish
    int prespawnedCreeps = 0, unitsAtStart = 0, unitsAtEnd = 0;
    long rssKb = 0;   // only with SimulateOptions::memory
    long heapKb = 0;  // likewise: bytes allocated and not freed (the sanitizers' allocator reports 0)
    std::vector<CrowdReport> crowds;
};

/// Reads one match of the gameplay scene: the creeps pre-spawned by its initialisation, the population and the
/// experience at the start, and the result when it finishes. (The match session starts it and sets the autopilot.)
class MatchWatch {
public:
    MatchWatch(Gameplay::GameplayController& gameplay, int match);
    MatchWatch(const MatchWatch&) = delete;
    MatchWatch& operator=(const MatchWatch&) = delete;

    bool Finished() const { return _done; }
    const MatchReport& Result() const { return _result; }

private:
    void OnStarted();
    void OnFinished();

    Gameplay::GameplayController& _gameplay;
    MatchReport _result;
    std::map<int, int> _experienceAtStart;  // by crowd index
    bool _done = false;
    Brimlark::ScopedConnection _initialized, _started, _finished;
};

/// The match's one JSON line (with "rss_kb" and "heap_kb" when `memory`), ending in a newline. Match time is printed
/// to the millisecond so that equal runs print equal text.
std::string MatchJsonLine(uint64_t seed, bool memory, const MatchReport& report);

}  // namespace App
