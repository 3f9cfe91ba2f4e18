#pragma once
// The analytics provider of this build: it appends each event as one line to the analytics file (analytics_file.h).
// A line is written with a single append, so a crash never leaves half of one. When the data folder cannot be used or
// the file cannot be written, the first failure is told through the storage report and the events are dropped.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "services/analytics.h"
#include "services/analytics_file.h"

namespace Services {

class AnalyticsFileProvider : public AnalyticsService {
public:
    /// The clock's time as the line's "time" ("2026-12-25T09:10:00.123Z").
    using Clock = std::function<std::string()>;

    /// Writes to `path`; an empty path means the analytics file of the data folder at the time of each event.
    explicit AnalyticsFileProvider(std::filesystem::path path = {}, Clock clock = {});

    void Initialize() override;
    void DesignEvent(const std::string& name, float value) override;
    void AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) override;

    /// This run's session id (drawn when the provider is made).
    const std::string& Session() const { return _session; }

private:
    void Append(const std::string& name, nlohmann::json values);
    void TellOnce(const std::string& line);

    std::filesystem::path _path;
    Clock _clock;
    std::string _session;
    bool _told = false;
};

/// The current UTC time with milliseconds, as written in the file.
std::string AnalyticsTimeNow();

}  // namespace Services
