/*
 * Reads the whole analytics file into memory, parses it line by line, and prints a summary
 * followed by a table of counts. Nothing reaches `out` until the loop has seen the last line,
 * while complaints about bad lines go to `err` as they are met. The tallies live in locals, so
 * each call starts from zero.
 */
#include "app/analytics_show.h"

#include <iomanip>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/stored_file.h"
#include "services/analytics_file.h"

namespace App {
namespace {

// The file may grow over many runs; a larger one is refused rather than read into memory whole.
constexpr size_t kMaxBytes = size_t{256} * 1024 * 1024;

// A name as it can be printed: a control character (a terminal's escape, a line break) from a damaged or planted
// file shows as "?".
std::string Printable(std::string text) {
    // Without the cast, where char is signed, bytes from 0x80 up would compare as negative and
    // every non-ASCII UTF-8 character would turn into question marks.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

}  // namespace

int RunAnalyticsShow(std::ostream& out, std::ostream& err, const std::filesystem::path& given) {
    const std::filesystem::path file = given.empty() ? Services::AnalyticsFilePath() : given;
    const Engine::StoredFileRead read = Engine::ReadStoredFile(file, kMaxBytes);
    if (read.status == Engine::StoredFileRead::Status::Absent) {
        out << "analytics: no events recorded yet (" << file.string() << " does not exist)\n";
        return 0;
    }
    if (read.status == Engine::StoredFileRead::Status::Unreadable) {
        err << "crowd: the analytics file " << file.string() << " cannot be read: " << read.problem << "\n";
        return 1;
    }
    std::map<std::string, int> counts;
    std::set<std::string> sessions;
    int events = 0;
    int damaged = 0;
    std::istringstream lines(read.contents);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before the blank-line check, so a reported number matches the line's place in
        // the file.
        ++number;
        if (line.empty()) continue;
        const Services::AnalyticsLineRead parsed = Services::ParseAnalyticsLine(line);
        if (!parsed.record) {
            ++damaged;
            err << "crowd: " << file.string() << " line " << number << ": " << parsed.problem << "; skipped\n";
            continue;
        }
        ++events;
        // Names are merged after cleaning: "a" and "b" joined by a tab or by an escape both count
        // under "a?b".
        ++counts[Printable(parsed.record->name)];
        // Kept raw, since only the number of distinct sessions is printed.
        sessions.insert(parsed.record->session);
    }
    out << "analytics: " << events << (events == 1 ? " event" : " events") << " in " << sessions.size()
        << (sessions.size() == 1 ? " session" : " sessions") << " (" << file.string() << ")";
    if (damaged > 0) out << ", " << damaged << (damaged == 1 ? " damaged line" : " damaged lines") << " skipped";
    out << "\n";
    // The name column is at least 4 wide and grows to the longest name, measured in bytes.
    size_t width = 4;
    for (const auto& [name, count] : counts) width = std::max(width, name.size());
    for (const auto& [name, count] : counts)
        out << "  " << std::left << std::setw(static_cast<int>(width)) << name << "  " << std::right << std::setw(6)
            << count << "\n";
    return 0;
}

}  // namespace App
