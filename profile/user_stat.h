#pragma once
// UserStat: the counters every user of a match carries. Stored as 32-bit integers under these numeric values.
namespace Data::Statistics {

enum class UserStat : int {
    Session = 0,      // +1 each launch, when the local statistics are initialised
    GameStart = 1,    // +1 for the local user when a match starts
    GameOver = 2,     // +1 for the local user when a match finishes, whatever the outcome
    GameWon = 3,      // +1 for the local user when the local crowd finishes first
    PlaceSumm = 4,    // + the local crowd's place index at the finish (0 for first)
    Kill = 5,         // +1 for the taker's user when a crowd takes a lone leader (detail: the leader unit)
    Death = 6,        // +1 for the user whose lone leader is taken
    MobTaken = 7,     // +1 for the taker's user when a crowd takes a neutral unit (detail: that unit)
    MobSteal = 8,     // +1 for the taker's user when a crowd takes a unit out of another crowd (detail: that unit)
    AbilityUsed = 9,  // +1 for the local user each time the ability is fired
    EnergyGain = 10,  // +1 for the local user for each ability-recharge pick-up
    ScoreMax = 11,    // the local crowd's unit count at the finish, kept as a maximum
};

}  // namespace Data::Statistics
