#include "match/match_hooks.h"

namespace Gameplay {

// The statistics, sound, presentation and population of the match assign their hooks when they are brought up;
// until then every hook stays empty and the transfer rule and the abilities run without them.
MatchHooks DefaultMatchHooks() { return MatchHooks{}; }

}  // namespace Gameplay
