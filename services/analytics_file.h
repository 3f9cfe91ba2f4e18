#pragma once
// The analytics file: "analytics.jsonl" in the data folder, one JSON object per line, appended as events happen:
//
//   {"time":"2026-12-25T09:10:00.123Z","session":"5f0c...","name":"Game_Win","values":{"value":3.0}}
//
// "time" is the wall clock in UTC, "session" one run's random id (analytics_session.h), "name" the event's name and
// "values" its values (empty for "initialise").
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Services {

inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";
/// The name of the line written when a session starts.
inline constexpr const char* kAnalyticsInitialiseName = "initialise";

/// The analytics file in the current data folder.
std::filesystem::path AnalyticsFilePath();

/// One line of the file.
struct AnalyticsRecord {
    std::string time;
    std::string session;
    std::string name;
    nlohmann::json values = nlohmann::json::object();
};

/// The line for a record, without its line break.
std::string FormatAnalyticsLine(const AnalyticsRecord& record);

/// A line read back, or why it is not an event ("not JSON", "\"name\" is missing or not a text", ...).
struct AnalyticsLineRead {
    std::optional<AnalyticsRecord> record;
    std::string problem;
};
AnalyticsLineRead ParseAnalyticsLine(const std::string& line);

}  // namespace Services
