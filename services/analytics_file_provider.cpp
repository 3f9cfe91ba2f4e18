/*
 * Writes each analytics event as a line of JSON at the end of a file. The three event methods
 * differ only in the name and values they build; Append then chooses the path, adds time and
 * session, and has the line written. The file is opened and closed for each event, so no
 * descriptor is held between them. A failure travels back as text and is told once, and the event
 * is not tried again.
 */
#include "services/analytics_file_provider.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "engine/core/browser_storage.h"
#include "engine/core/data_folder.h"
#include "engine/core/storage_report.h"
#include "services/analytics_session.h"

namespace Services {
namespace {

// Appends one whole line to the file: never through a link, never to something that is not a regular file, and with
// one write so that the line is whole or absent. Empty when it was written, else why not.
std::string AppendLine(const std::filesystem::path& path, const std::string& line) {
    // O_APPEND places the write at the file's current end. O_NONBLOCK keeps the open from waiting
    // when the path is a pipe with no reader. Mode 0600 lets only the owner read or write a newly
    // created file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    std::string problem;
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the one written to even
    // if the path changes meanwhile.
    if (::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
    } else {
        const ssize_t written = ::write(fd, line.data(), line.size());
        if (written < 0)
            problem = std::strerror(errno);
        else if (static_cast<size_t>(written) != line.size())
            problem = "the disk took only part of a line";
    }
    ::close(fd);
    if (problem.empty()) Engine::BrowserStorage::Changed(path);  // in a browser, copied to its storage soon
    return problem;
}

// "shown", "reward_received"; "banner", "interstitial", "rewarded_video": the parts of an ad event's line name.
std::string Snake(const char* words) {
    std::string name = words;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

}  // namespace

std::string AnalyticsTimeNow() {
    // One reading of the clock serves both the seconds and the milliseconds; two readings could
    // fall on either side of a second.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    // The length leaves out the terminator: it is 19 for "2026-12-25T09:10:00", so the next call
    // overwrites the terminator with ".123Z" and ends the text again. The whole takes 24
    // characters of the 32.
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

AnalyticsFileProvider::AnalyticsFileProvider(std::filesystem::path path, Clock clock)
    : _path(std::move(path)),
      _clock(clock ? std::move(clock) : Clock(AnalyticsTimeNow)),
      _session(NewAnalyticsSessionId()) {}

void AnalyticsFileProvider::Initialize() { Append(kAnalyticsInitialiseName, nlohmann::json::object()); }

void AnalyticsFileProvider::DesignEvent(const std::string& name, float value) {
    // The float is widened to double before it is written, so 0.1f appears as 0.10000000149011612.
    Append(name, nlohmann::json{{"value", value}});
}

void AnalyticsFileProvider::AdEvent(AdAction action, AdType type, const std::string& sdkName,
                                    const std::string& placement) {
    const std::string actionName = Snake(AdAnalytics::ActionName(action));
    const std::string typeName = Snake(AdAnalytics::TypeName(type));
    // An action "reward received" for a "rewarded video" gives the name
    // "ad_reward_received_rewarded_video". The values repeat both parts, so a reader need not
    // split the name.
    Append("ad_" + actionName + "_" + typeName,
           nlohmann::json{{"action", actionName}, {"ad_type", typeName}, {"sdk", sdkName}, {"placement", placement}});
}

void AnalyticsFileProvider::Append(const std::string& name, nlohmann::json values) {
    // Worked out afresh for each event, so without a fixed path a change of data folder takes
    // effect at the next event. The folder's problem matters only in that case.
    std::filesystem::path path = _path;
    if (path.empty()) {
        if (const std::string& problem = Engine::DataFolder::Problem(); !problem.empty()) {
            TellOnce("Analytics events are not kept: " + problem);
            return;
        }
        path = AnalyticsFilePath();
    }
    // The line break joins the text before writing, so the same single write carries both.
    const std::string line = FormatAnalyticsLine(AnalyticsRecord{_clock(), _session, name, std::move(values)}) + "\n";
    if (const std::string problem = AppendLine(path, line); !problem.empty())
        TellOnce("Analytics events are not kept in " + path.string() + ": " + problem);
}

// One flag covers both kinds of failure and is not cleared: after a folder problem, a later write
// problem in the same provider is not told.
void AnalyticsFileProvider::TellOnce(const std::string& line) {
    if (_told) return;
    _told = true;
    Engine::StorageReport::Warning(line);
}

}  // namespace Services
