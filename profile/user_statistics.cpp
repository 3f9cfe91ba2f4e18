/*
 * Keeps totals in one map and baselines in another; a gain is the total minus its baseline. Log
 * changes only totals and CaptureChange only baselines, so the baseline must be taken before the
 * events it should measure.
 */
#include "profile/user_statistics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Data::Statistics {
namespace {

// Subtracts in 64 bits because int overflow is undefined: 2000000000 minus -2000000000 is
// 4000000000, which clamps to 2147483647.
int Difference(int now, int before) {
    return static_cast<int>(
        std::clamp<int64_t>(int64_t{now} - before, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int UserStatistics::Get(UserStat type) const {
    const auto it = statistics.find(type);
    return it == statistics.end() ? 0 : it->second;
}

int UserStatistics::Log(UserStat type, int value, Engine::Object* info) {
    const auto it = statistics.find(type);
    // A first entry is stored as given, even for ScoreMax, which is not compared with 0.
    int total = value;
    if (it != statistics.end()) {
        // Sums saturate instead of wrapping (a total read from an edited store may already be near the limit).
        const int64_t sum = std::clamp<int64_t>(int64_t{it->second} + value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max());
        total = type == UserStat::ScoreMax ? std::max(it->second, value) : static_cast<int>(sum);
    }
    // Stored before the event, so a listener calling Get sees the total it was sent.
    statistics[type] = total;
    OnChanged.Invoke(type, total, info);
    return total;
}

int UserStatistics::GetSkinKindUsed(const Skins::Kind* kind) const {
    if (!kind) return 0;
    const auto it = skinKindUsage.find(kind->Name());
    return it == skinKindUsage.end() ? 0 : it->second;
}

int UserStatistics::LogSkinKindUsed(const Skins::Kind* kind) {
    if (!kind) return 0;
    int& count = skinKindUsage[kind->Name()];
    if (count < std::numeric_limits<int>::max()) ++count;  // saturates
    return count;
}

int UserStatistics::CaptureChange(UserStat type) {
    const int now = Get(type);
    const auto it = capturedStatistics.find(type);
    // With baseline 5 and total 8 this returns 3 and moves the baseline to 8; an immediate second
    // call returns 0.
    const int change = it == capturedStatistics.end() ? 0 : Difference(now, it->second);
    capturedStatistics[type] = now;
    return change;
}

int UserStatistics::GetChange(UserStat type) const {
    const auto it = capturedStatistics.find(type);
    return it == capturedStatistics.end() ? 0 : Difference(Get(type), it->second);
}

}  // namespace Data::Statistics
