/*
 * Turns the store settings in a JSON config file into the address of the game's details page and
 * hands it to UrlOpener. OpenGamePage asks GameDetailsUrl, which reads the file through
 * ReadSettings and passes the checked settings to DetailsUrl. A failure comes back as nullopt with
 * a message that GameDetailsUrl logs, and the opener is then not called. Nothing is cached, so the
 * file is read again on each call.
 */
#include "ui/store_page.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "ui/url_opener.h"

namespace UI {

namespace {

bool IsPackageId(const std::string& id) {
    // The loop alone would accept an empty id, since it has no character to reject.
    if (id.empty()) return false;
    // std::isalnum is undefined for a negative char, which a byte of non-ASCII text can be, hence
    // the cast.
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
    return true;
}

}  // namespace

std::optional<StoreSettings> StorePage::ReadSettings(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.str());
    } catch (const std::exception&) {
        error = name + ": not valid JSON";
        return std::nullopt;
    }
    // An array or a bare number is valid JSON and parses without throwing, so the shape needs its
    // own check.
    if (!json.is_object()) {
        error = name + ": expected an object with storeAddress and packageId";
        return std::nullopt;
    }
    StoreSettings settings;
    // Each pair ties a field's name to the member it fills; a missing field and a wrong type share
    // one message.
    for (const auto& [field, value] : {std::pair<const char*, std::string*>{"storeAddress", &settings.storeAddress},
                                       {"packageId", &settings.packageId}}) {
        const auto it = json.find(field);
        if (it == json.end() || !it->is_string()) {
            error = name + ": " + field + ": expected a string";
            return std::nullopt;
        }
        *value = it->get<std::string>();
    }
    if (!UrlOpener::IsWebAddress(settings.storeAddress)) {
        error = name + ": storeAddress: expected an http or https address, got \"" + settings.storeAddress + "\"";
        return std::nullopt;
    }
    if (!IsPackageId(settings.packageId)) {
        error =
            name + ": packageId: expected letters, digits, \"_\" and \".\" only, got \"" + settings.packageId + "\"";
        return std::nullopt;
    }
    return settings;
}

std::string StorePage::DetailsUrl(const StoreSettings& settings) {
    std::string url = settings.storeAddress;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/store/apps/details?id=" + settings.packageId;
}

std::optional<std::string> StorePage::GameDetailsUrl() {
    std::string error;
    const std::optional<StoreSettings> settings = ReadSettings(Engine::Resources::ConfigDir() / kFileName, error);
    if (!settings) {
        Engine::Log::Error("the store page cannot be opened: " + error);
        return std::nullopt;
    }
    return DetailsUrl(*settings);
}

bool StorePage::OpenGamePage() {
    const std::optional<std::string> url = GameDetailsUrl();
    return url && UrlOpener::Open(*url);
}

}  // namespace UI
