#include "profile/local_user_statistics.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/log.h"
#include "foundation/save_prefs.h"

namespace Data::Statistics {
namespace {

using Brimlark::SavePrefs;

template <class T>
std::vector<T> ReadArray(const char* key) {
    try {
        return SavePrefs::Get<std::vector<T>>(key, {});
    } catch (const std::exception& e) {
        Engine::Log::Error(Engine::Str("Statistics: ", e.what(), "; read as empty."));
        return {};
    }
}

}  // namespace

std::string LocalUserStatistics::UtcDateText() {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day date{today};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

void LocalUserStatistics::Init() {
    SavePrefs::Init();
    const auto keys = ReadArray<int32_t>(KeyStatisticsKeys);
    const auto values = ReadArray<int32_t>(KeyStatisticsValues);
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) statistics[static_cast<UserStat>(keys[i])] = values[i];

    const auto kinds = ReadArray<std::string>(KeyKinds);
    const auto counts = ReadArray<int32_t>(KeyKindsCount);
    for (size_t i = 0; i < kinds.size() && i < counts.size(); ++i) skinKindUsage[kinds[i]] = counts[i];

    Log(UserStat::Session, 1);

    if (!SavePrefs::HasKey(KeyFirstLaunch)) {
        SavePrefs::Set<std::string>(KeyFirstLaunch, UtcDateText());
        SavePrefs::Save();
    }
}

void LocalUserStatistics::Save() {
    std::vector<std::string> kindNames;
    std::vector<int32_t> kindCounts;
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
    SavePrefs::Save();
}

}  // namespace Data::Statistics
