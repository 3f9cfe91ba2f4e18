#pragma once
// UserStatistics: a user's counters (UserStat) in memory, with baselines that give the gain in the current match.
// Gameplay code logs events; widgets listen to OnChanged. A bot's statistics live only as long as the bot; the local
// user's are LocalUserStatistics, kept in the preferences store.
//
//   user.Statistics().Log(UserStat::Kill, 1, takenLeader);        // fires OnChanged(Kill, new total, takenLeader)
//   user.Statistics().Log(UserStat::ScoreMax, crowdSize);          // kept as a maximum
//   user.Statistics().LogSkinKindUsed(skin->Kind());               // one finished match with a skin of that kind
//   user.Statistics().CaptureChange(UserStat::Kill);               // match start: new baseline
//   user.Statistics().GetChange(UserStat::Kill);                   // kills in this match
#include <map>
#include <string>

#include "engine/core/object.h"
#include "foundation/event.h"
#include "profile/kind.h"
#include "profile/user_stat.h"

namespace Data::Statistics {

class UserStatistics {
public:
    UserStatistics() = default;
    UserStatistics(const UserStatistics&) = delete;
    UserStatistics& operator=(const UserStatistics&) = delete;
    virtual ~UserStatistics() = default;

    /// Fired after every Log with the counter, its new total and the detail (none, or the unit the entry is about).
    Brimlark::Event<UserStat, int, Engine::Object*> OnChanged;

    /// The total, 0 for a counter never logged.
    int Get(UserStat type) const;
    /// Adds value to the counter (ScoreMax keeps the larger of old and value), fires OnChanged, returns the total.
    int Log(UserStat type, int value = 1, Engine::Object* info = nullptr);
    /// Finished matches with a skin of the kind (by its asset name); 0 for none or a null kind.
    int GetSkinKindUsed(const Skins::Kind* kind) const;
    /// Counts one finished match with a skin of the kind and returns the new count. Fires no event; a null kind is
    /// ignored (returns 0).
    int LogSkinKindUsed(const Skins::Kind* kind);
    /// Takes a new baseline for the counter; returns the change since the previous baseline (0 for the first).
    int CaptureChange(UserStat type);
    /// The change since the last baseline, 0 when none was taken. Leaves the baseline alone.
    int GetChange(UserStat type) const;
    /// Writes the counters out; nothing for a bot. False when they were not all saved (the store has said why).
    virtual bool Save() { return true; }

protected:
    std::map<std::string, int> skinKindUsage;
    std::map<UserStat, int> statistics;
    std::map<UserStat, int> capturedStatistics;
};

}  // namespace Data::Statistics
