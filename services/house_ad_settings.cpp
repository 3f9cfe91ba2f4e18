/*
 * Reads the house ad settings from JSON, starting from the built-in defaults and overwriting those
 * the file gives. Two local helpers check one field each and fill in error on a bad value, so Read
 * returns either a fully checked set or nothing. FromConfig answers a failure with the defaults,
 * whose empty address switches house ads off.
 */
#include "services/house_ad_settings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "services/web_address.h"

namespace Services {

std::optional<HouseAdSettings> HouseAdSettings::Read(const std::filesystem::path& file, std::string& error) {
    HouseAdSettings settings;
    const std::string name = file.string();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
    // next.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = name + ": expected a JSON object";
        return std::nullopt;
    }
    // Both helpers accept an absent field and leave out untouched, so the default stands.
    const auto text_field = [&](const char* field, std::string& out) {
        const auto it = json.find(field);
        if (it == json.end()) return true;
        if (!it->is_string()) {
            error = name + ": " + field + ": expected a string";
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    const auto count_field = [&](const char* field, long long low, long long high, auto& out) {
        const auto it = json.find(field);
        if (it == json.end()) return true;
        // A number written with a fraction, such as 5.0, is not an integer to the parser and is
        // refused.
        if (!it->is_number_integer() || it->get<long long>() < low || it->get<long long>() > high) {
            error = name + ": " + field + ": expected a whole number from " + std::to_string(low) + " to " +
                    std::to_string(high);
            return false;
        }
        out = static_cast<std::remove_reference_t<decltype(out)>>(it->get<long long>());
        return true;
    };
    // The file counts in seconds, the settings in milliseconds. The defaults pass through this
    // division too, so they must be whole seconds: 1500 would become 1000 even with the field left
    // out.
    int connectSeconds = settings.http.connectTimeoutMs / 1000, readSeconds = settings.http.readTimeoutMs / 1000,
        downloadSeconds = settings.http.deadlineMs / 1000;
    // The chain stops at the first bad field, and error names that one.
    if (!text_field("databaseAddress", settings.databaseAddress) || !text_field("caFile", settings.http.caFile) ||
        !count_field("maxVideoBytes", 1, 1LL << 32, settings.maxVideoBytes) ||
        !count_field("connectTimeoutSeconds", 1, 120, connectSeconds) ||
        !count_field("readTimeoutSeconds", 1, 300, readSeconds) ||
        !count_field("downloadTimeoutSeconds", 1, 3600, downloadSeconds))
        return std::nullopt;
    if (!settings.databaseAddress.empty() && !ParseWebAddress(settings.databaseAddress)) {
        error = name + ": databaseAddress: expected an http or https address, got \"" + settings.databaseAddress + "\"";
        return std::nullopt;
    }
    // The highest limit, 3600 seconds, gives 3600000, which fits in an int.
    settings.http.connectTimeoutMs = connectSeconds * 1000;
    settings.http.readTimeoutMs = readSeconds * 1000;
    settings.http.deadlineMs = downloadSeconds * 1000;
    return settings;
}

HouseAdSettings HouseAdSettings::FromConfig() {
    std::string error;
    const std::filesystem::path file = Engine::Resources::ConfigDir() / kFileName;
    if (std::optional<HouseAdSettings> settings = Read(file, error)) return *settings;
    Engine::Log::Error("house ads are off: " + error);
    return {};
}

}  // namespace Services
