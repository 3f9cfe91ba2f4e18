#pragma once
// LocalUserStatistics: the local user's counters and kind usage, kept in the preferences store as four plain arrays
// that correspond by position, plus the date of the first launch.
//
//   "PlayerStatistics_keys" / "PlayerStatistics_values"       int[] / int[]: UserStat values and their totals
//   "PlayerStatistics_Kinds" / "PlayerStatistics_KindsCount"  string[] / int[]: kind names and finished matches
//   "first_launch"                                            string: UTC date of the first launch, "20240131"
#include <string>

#include "profile/user_statistics.h"

namespace Data::Statistics {

class LocalUserStatistics : public UserStatistics {
public:
    static constexpr const char* KeyStatisticsKeys = "PlayerStatistics_keys";
    static constexpr const char* KeyStatisticsValues = "PlayerStatistics_values";
    static constexpr const char* KeyKinds = "PlayerStatistics_Kinds";
    static constexpr const char* KeyKindsCount = "PlayerStatistics_KindsCount";
    static constexpr const char* KeyFirstLaunch = "first_launch";

    /// Loads the stored counters (arrays of unequal length pair up to the shorter), logs one Session (firing
    /// OnChanged) and, on the first launch, stores the date and saves the store. Called once per run by the users
    /// asset. Stored arrays of another form read as empty (the store keeps them as they were and says so once);
    /// stored totals and counts below 0 read as 0.
    void Init();
    /// Writes the four arrays and saves the store; false when the store could not save everything.
    bool Save() override;

    /// Today's date in universal time as eight digits, year month day.
    static std::string UtcDateText();
};

}  // namespace Data::Statistics
