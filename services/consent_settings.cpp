/*
 * Reads two JSON files of the config folder, checks them field by field and keeps the results for
 * the run. ReadSettings works through ReadJson and Address, which report trouble by filling an
 * error text instead of logging it, and it stops at the first problem, so settings are either
 * complete or absent. Settings and ApplicationId put such reads behind one shared cache and log
 * the error themselves. PolicyAddressFor uses neither files nor cache, only what it is handed.
 */
#include "services/consent_settings.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/game_state.h"
#include "services/web_address.h"

namespace Services {
namespace {

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative for non-ASCII bytes, hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off: bad text comes back as a discarded value,
    // which the next test catches.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = file.string() + ": not a JSON object";
        return std::nullopt;
    }
    return parsed;
}

// A text field that must be a web address; empty with `error` set when it is not.
std::string Address(const nlohmann::json& object, const std::string& field, const std::filesystem::path& file,
                    std::string& error) {
    // Looks up only what follows the last dot, while the messages show the whole field:
    // "policyAddresses[0].address" finds "address". A name without a dot is used whole, because
    // npos + 1 wraps to 0.
    const auto found = object.find(field.substr(field.rfind('.') + 1));
    if (found == object.end() || !found->is_string()) {
        error = file.string() + ": \"" + field + "\" is missing or not a text";
        return {};
    }
    std::string address = found->get<std::string>();
    if (!ParseWebAddress(address)) {
        error = file.string() + ": \"" + field + "\" is not an http or https address";
        return {};
    }
    return address;
}

/// What this run has read of the config folder's consent settings and application identifier, each read once.
struct ConsentSettingsCache {
    // Kept apart from the optional, so that a failed read, which leaves settings empty, still
    // counts as done and is neither repeated nor logged again.
    bool read = false;
    std::optional<ConsentSettings> settings;
    bool idRead = false;
    std::string applicationId;
    bool operator==(const ConsentSettingsCache&) const = default;
};

ConsentSettingsCache& Cached() { return Brimlark::GameSlot<ConsentSettingsCache>(); }

}  // namespace

std::optional<ConsentSettings> ConsentConfig::ReadSettings(const std::filesystem::path& file, std::string& error) {
    const std::optional<nlohmann::json> json = ReadJson(file, error);
    if (!json) return std::nullopt;
    ConsentSettings settings;
    const auto rows = json->find("policyAddresses");
    if (rows == json->end() || !rows->is_array()) {
        error = file.string() + ": \"policyAddresses\" is missing or not a list";
        return std::nullopt;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        const nlohmann::json& row = (*rows)[i];
        const std::string field = "policyAddresses[" + std::to_string(i) + "]";
        const auto prefix = row.is_object() ? row.find("prefix") : row.end();
        // An empty prefix is refused because every identifier starts with it: such a row would
        // hide all rows after it and the default address.
        if (!row.is_object() || prefix == row.end() || !prefix->is_string() || prefix->get<std::string>().empty()) {
            error = file.string() + ": \"" + field + ".prefix\" is missing, empty or not a text";
            return std::nullopt;
        }
        const std::string address = Address(row, field + ".address", file, error);
        if (address.empty()) return std::nullopt;
        // The prefix is lowered here because PolicyAddressFor lowers only the identifier before
        // comparing.
        settings.policyAddresses.push_back({Lower(prefix->get<std::string>()), address});
    }
    settings.defaultAddress = Address(*json, "defaultAddress", file, error);
    if (settings.defaultAddress.empty()) return std::nullopt;
    const auto region = json->find("consentRegion");
    // A missing or non-text value matches none of the three words and so ends in the error below;
    // there is no silent default.
    const std::string regionText = region != json->end() && region->is_string() ? region->get<std::string>() : "";
    if (regionText == "locale")
        settings.region = ConsentSettings::Region::Locale;
    else if (regionText == "always")
        settings.region = ConsentSettings::Region::Always;
    else if (regionText == "never")
        settings.region = ConsentSettings::Region::Never;
    else {
        error = file.string() + ": \"consentRegion\" must be \"locale\", \"always\" or \"never\"";
        return std::nullopt;
    }
    return settings;
}

std::string ConsentConfig::PolicyAddressFor(const ConsentSettings& settings, const std::string& applicationId) {
    const std::string id = Lower(applicationId);
    // Rows are tried in file order and rfind from position 0 can match only at the start. A longer
    // prefix must therefore stand before a shorter one: with "com.a." first, "com.a.b.game" never
    // gets to a row for "com.a.b.".
    for (const PolicyAddress& row : settings.policyAddresses)
        if (id.rfind(row.prefix, 0) == 0) return row.address;
    return settings.defaultAddress;
}

const std::optional<ConsentSettings>& ConsentConfig::Settings() {
    ConsentSettingsCache& cache = Cached();
    if (!cache.read) {
        cache.read = true;
        std::string error;
        cache.settings = ReadSettings(Engine::Resources::ConfigDir() / kFileName, error);
        if (!cache.settings) Engine::Log::Error("consent settings: " + error);
    }
    return cache.settings;
}

// Each failure leaves the identifier empty. No prefix accepted by ReadSettings matches an empty
// identifier, so PolicyAddressFor then gives the default address.
const std::string& ConsentConfig::ApplicationId() {
    ConsentSettingsCache& cache = Cached();
    if (!cache.idRead) {
        cache.idRead = true;
        const std::filesystem::path file = Engine::Resources::ConfigDir() / "store.json";
        std::string error;
        if (const std::optional<nlohmann::json> json = ReadJson(file, error); !json) {
            Engine::Log::Error("consent settings: " + error);
        } else if (const auto id = json->find("packageId"); id == json->end() || !id->is_string()) {
            Engine::Log::Error("consent settings: " + file.string() + ": \"packageId\" is missing or not a text");
        } else {
            cache.applicationId = id->get<std::string>();
        }
    }
    return cache.applicationId;
}

}  // namespace Services
