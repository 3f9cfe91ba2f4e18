/*
 * Keeps the local user's totals and per-kind match counts in the preferences store. Save splits
 * each in-memory map into two arrays, and Init joins them again by position, so both arrays of a
 * pair must be written in the same order. Init also counts the new session and records the date of
 * the first launch.
 */
#include "profile/local_user_statistics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/log.h"
#include "foundation/save_prefs.h"

namespace Data::Statistics {
namespace {

using Brimlark::SavePrefs;

// Unreadable arrays read as empty: the store has told once and keeps what it found.
template <class T>
std::vector<T> ReadArray(const char* key) {
    try {
        return SavePrefs::Get<std::vector<T>>(key, {});
    } catch (const std::exception&) {
        return {};
    }
}

// Totals and counts are never negative and stop at the largest 32-bit integer; an edited store may hold anything.
int32_t Count(int32_t stored) { return std::max<int32_t>(stored, 0); }

}  // namespace

std::string LocalUserStatistics::UtcDateText() {
    // system_clock counts in UTC, and flooring to whole days drops the time, so the text does not
    // depend on the local time zone.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day date{today};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

void LocalUserStatistics::Init() {
    SavePrefs::Init();
    const auto keys = ReadArray<int32_t>(KeyStatisticsKeys);
    const auto values = ReadArray<int32_t>(KeyStatisticsValues);
    // Stopping at the shorter array also means that if one array of a pair reads as empty, its
    // partner is ignored.
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        statistics[static_cast<UserStat>(keys[i])] = Count(values[i]);

    const auto kinds = ReadArray<std::string>(KeyKinds);
    const auto counts = ReadArray<int32_t>(KeyKindsCount);
    for (size_t i = 0; i < kinds.size() && i < counts.size(); ++i) skinKindUsage[kinds[i]] = Count(counts[i]);

    // This comes after loading, because the assignments above would overwrite a session counted
    // earlier.
    Log(UserStat::Session, 1);

    // The key's presence marks a launch as not the first, so the stored date is written once and
    // then kept.
    if (!SavePrefs::HasKey(KeyFirstLaunch)) {
        SavePrefs::Set<std::string>(KeyFirstLaunch, UtcDateText());
        SavePrefs::Save();
    }
}

bool LocalUserStatistics::Save() {
    std::vector<std::string> kindNames;
    std::vector<int32_t> kindCounts;
    // Pushing name and count in the same step keeps their positions aligned.
    for (const auto& [name, count] : skinKindUsage) {
        kindNames.push_back(name);
        kindCounts.push_back(count);
    }
    SavePrefs::Set(KeyKinds, kindNames);
    SavePrefs::Set(KeyKindsCount, kindCounts);

    std::vector<int32_t> keys;
    std::vector<int32_t> values;
    for (const auto& [type, total] : statistics) {
        keys.push_back(static_cast<int32_t>(type));
        values.push_back(total);
    }
    SavePrefs::Set(KeyStatisticsKeys, keys);
    SavePrefs::Set(KeyStatisticsValues, values);
    return SavePrefs::Save();
}

}  // namespace Data::Statistics
