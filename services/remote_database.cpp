/*
 * Turns database paths into web requests and their answers back into values. Read builds the
 * address from the path, and TakeCompleted cuts the path out of it again, so both must keep the
 * same layout.
 */
#include "services/remote_database.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace Services {

RemoteDatabase::RemoteDatabase(std::string address, HttpSettings settings)
    : _address(std::move(address)), _fetcher(std::move(settings)) {
    while (!_address.empty() && _address.back() == '/') _address.pop_back();
}

uint64_t RemoteDatabase::Read(const std::string& path) {
    return _fetcher.Get(_address + "/" + path + ".json", kMaxValueBytes);
}

std::optional<std::string> RemoteDatabase::ValueText(const std::string& json) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line treats as no value.
    const nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded() || value.is_null() || value.is_object() || value.is_array()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    // Numbers and booleans become their JSON text, such as 5 to "5" and true to "true".
    return value.dump();
}

void RemoteDatabase::TakeCompleted(std::vector<DatabaseValue>& out) {
    out.clear();
    _fetcher.TakeCompleted(_results);
    const std::string prefix = _address + "/";
    for (HttpResult& result : _results) {
        DatabaseValue value;
        value.id = result.id;
        // The 5 is the length of ".json": after the prefix, "addtype/native.json" has 19
        // characters, and 14 of them are the path.
        value.path = result.url.substr(prefix.size(), result.url.size() - prefix.size() - 5);
        // An error status still proves that the server replied.
        value.answered = result.status == HttpResult::Status::Ok || result.status == HttpResult::Status::HttpError;
        if (result.status == HttpResult::Status::Ok) {
            value.text = ValueText(result.body);
            if (!value.text) value.problem = value.path + ": holds no value";
        } else {
            value.problem = value.path + ": " + result.error;
        }
        out.push_back(std::move(value));
    }
}

}  // namespace Services
