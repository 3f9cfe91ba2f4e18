/*
 * Turns an event record into one line of JSON and back. Reading checks the line step by step and
 * stops at the first problem, so a result holds either a complete record or a reason, not both.
 */
#include "services/analytics_file.h"

#include "engine/core/data_folder.h"

namespace Services {
namespace {

// A text member of the line, or none.
const std::string* TextMember(const nlohmann::json& object, const char* key) {
    // The pointer leads into the object itself and is valid only while that object lives and is
    // unchanged.
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return nullptr;
    return found->get_ptr<const std::string*>();
}

}  // namespace

std::filesystem::path AnalyticsFilePath() { return Engine::DataFolder::Path() / kAnalyticsFileName; }

std::string FormatAnalyticsLine(const AnalyticsRecord& record) {
    // The ordered kind keeps the members as inserted, time first; plain json would sort them by
    // key.
    nlohmann::ordered_json line;
    line["time"] = record.time;
    line["session"] = record.session;
    line["name"] = record.name;
    line["values"] = record.values;
    // A name or text that is not valid UTF-8 is written with replacement characters rather than losing the line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AnalyticsLineRead ParseAnalyticsLine(const std::string& line) {
    AnalyticsLineRead read;
    // The false turns exceptions off: a broken line comes back as a discarded value instead of
    // throwing.
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded()) {
        read.problem = "not JSON";
        return read;
    }
    if (!parsed.is_object()) {
        read.problem = "not a JSON object";
        return read;
    }
    AnalyticsRecord record;
    // The first bad key in this order is the one reported: a line holding only "time" is refused
    // for "session". Time and session may be empty texts; only the name may not.
    for (const char* key : {"time", "session", "name"}) {
        const std::string* text = TextMember(parsed, key);
        if (!text) {
            read.problem = std::string("\"") + key + "\" is missing or not a text";
            return read;
        }
        if (std::string_view(key) == "time") record.time = *text;
        if (std::string_view(key) == "session") record.session = *text;
        if (std::string_view(key) == "name") record.name = *text;
    }
    if (record.name.empty()) {
        read.problem = "\"name\" is empty";
        return read;
    }
    const auto values = parsed.find("values");
    if (values == parsed.end() || !values->is_object()) {
        read.problem = "\"values\" is missing or not an object";
        return read;
    }
    record.values = *values;
    read.record = std::move(record);
    return read;
}

}  // namespace Services
