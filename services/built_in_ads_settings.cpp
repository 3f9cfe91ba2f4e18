/*
 * Turns the settings file into a BuiltInAdsSettings, starting from the struct's defaults and
 * overwriting what the JSON gives. Read deals with the file and its syntax, FromJson with the
 * fields and their ranges; Read puts the file name in front of the field errors that come up from
 * there.
 */
#include "services/built_in_ads_settings.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "foundation/json_fields.h"

namespace Services {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "unknown";
}

namespace {

BuiltInAdsSettings FromJson(const nlohmann::json& json) {
    const Brimlark::JsonFields fields(json);
    BuiltInAdsSettings settings;
    fields.Bool("enabled", settings.enabled);
    if (fields.Has("fillRate")) {
        const Brimlark::JsonFields rates = fields.Object("fillRate");
        // The enumerator's value is the array index (Rewarded is 2 and fills fillRate[2]), so a
        // new kind needs a longer array and an entry in kAdKinds.
        for (const AdKind kind : kAdKinds)
            rates.Float(AdKindName(kind), settings.fillRate[static_cast<size_t>(kind)], 0, 1);
    }
    fields.Float("loadSeconds", settings.loadSeconds, 0, BuiltInAdsSettings::kMaxLoadSeconds);
    fields.String("initializeError", settings.initializeError);
    if (fields.Has("showError")) {
        const Brimlark::JsonFields errors = fields.Object("showError");
        for (const AdKind kind : kAdKinds)
            errors.String(AdKindName(kind), settings.showError[static_cast<size_t>(kind)]);
    }
    // The field is read as an int, so the unsigned seed passes through one; the lower bound 0
    // keeps the cast back from wrapping.
    int seed = static_cast<int>(settings.fillSeed);
    fields.Int("fillSeed", seed, 0, std::numeric_limits<int>::max());
    settings.fillSeed = static_cast<uint32_t>(seed);
    return settings;
}

}  // namespace

BuiltInAdsSettings BuiltInAdsSettings::Read(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    // Only a definite absence gives the defaults. When the check itself fails, ec is set and the
    // code goes on to open the file, so a file that cannot be reached is not taken for a missing
    // one.
    if (!std::filesystem::exists(file, ec) && !ec) return {};
    std::ifstream in(file, std::ios::binary);
    // On some systems a directory opens as a stream without an error, hence the separate test.
    if (!in || std::filesystem::is_directory(file, ec))
        throw std::runtime_error(name + ": cannot be read (a JSON object of the built-in ads' settings expected)");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.str());
    } catch (const std::exception& e) {
        throw std::runtime_error(name + ": not valid JSON (" + e.what() + ")");
    }
    try {
        return FromJson(json);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(name + ": " + e.what());
    }
}

BuiltInAdsSettings BuiltInAdsSettings::ReadConfig() { return Read(Engine::Resources::ConfigDir() / kFileName); }

}  // namespace Services
