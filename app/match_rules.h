#pragma once
// The run options that change every match of a run: the population's limit and the match's length. Both are fields
// of each match's controllers, so they are set on every new one for as long as this object lives.
//
//   const MatchRules rules({.unitsLimit = 1000, .matchSeconds = 20});   // then load the matches
#include "foundation/event.h"

namespace App {

struct MatchRulesOptions {
    /// Most units on the map at once; 0: the game's own limit.
    int unitsLimit = 0;
    /// Seconds of game time a match lasts; 0: the game's own length (90 s). A shorter match serves the tests whose
    /// subject is not the match itself (a profile saved after each of five matches).
    float matchSeconds = 0;
};

class MatchRules {
public:
    explicit MatchRules(const MatchRulesOptions& options);

private:
    Brimlark::ScopedConnection _unitsLimit, _matchLength;
};

}  // namespace App
