#pragma once
// `crowd simulate`: whole matches played headless, one after another, with each result printed.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/match_report.h"

namespace App {

struct SimulateOptions {
    uint64_t seed = 1;
    int matches = 1;
    bool json = false;
    int unitsLimit = 0;  // 0: the game's own limit
    /// Seconds of game time each match lasts; 0: the game's own 90 s.
    float matchSeconds = 0;
    /// Adds the process's resident memory and its live heap after each match ("rss_kb" and "heap_kb" in JSON), for
    /// soak runs.
    bool memory = false;
    /// Called after every frame of a match (the match benchmark counts the population with it). It must not change
    /// the match.
    std::function<void()> afterFrame;
    /// Wall-clock seconds one match (with its load) may take before the run is stopped as stuck; 0: 120 s plus 0.06 s
    /// per unit of the limit (ten times that in a sanitizer build), so that a large limit still finishes.
    double watchdogSeconds = 0;
    /// The local player gives no input: the leader stands where it spawned (no autopilot) until its crowd is taken or
    /// the match ends. Measures what the start alone does to a player who has not acted yet.
    bool idleLocal = false;
    /// Sets the local profile's experience to the threshold of this rank before the first match; 0 leaves the
    /// profile as it is. The rank sets the size of every crowd's start.
    int localRank = 0;
};

/// The watchdog of a match in wall-clock seconds for these options.
double MatchWatchdogSeconds(const SimulateOptions& options);

/// Plays the matches through the real flow (the loading scene opens the gameplay scene; each finished match restarts
/// it) and prints each result to `out`: a table, or one JSON object per line. A data folder that cannot be claimed
/// (unusable, or in use by another copy), a broken map or a match stopped by the watchdog (or a quit) gets one line on
/// `err`.
/// Returns the process exit code: 1 also when any save of the profile failed (each failure is logged once).
/// `onMatch`, when given, also receives each match's report.
int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err,
                const std::function<void(const MatchReport&)>& onMatch = {});

}  // namespace App
