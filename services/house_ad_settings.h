#pragma once
// HouseAdSettings: where the promotion database is and how its downloads are bounded, from config/houseads.json:
//
//   {"databaseAddress": "", "caFile": "", "maxVideoBytes": 52428800,
//    "connectTimeoutSeconds": 5, "readTimeoutSeconds": 10, "downloadTimeoutSeconds": 120}
//
// An empty databaseAddress (the default) switches house ads off. Every field may be left out.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "services/http_fetcher.h"

namespace Services {

struct HouseAdSettings {
    static constexpr const char* kFileName = "houseads.json";
    static constexpr size_t kDefaultMaxVideoBytes = size_t{50} * 1024 * 1024;

    std::string databaseAddress;
    size_t maxVideoBytes = kDefaultMaxVideoBytes;
    HttpSettings http;

    /// The settings in `file`; a missing file gives the defaults (house ads off). nullopt, with `error` naming the
    /// file and the field, when the file is not JSON or a field has the wrong type or an unusable value.
    static std::optional<HouseAdSettings> Read(const std::filesystem::path& file, std::string& error);
    /// The config folder's settings; on an error it is logged and house ads are off.
    static HouseAdSettings FromConfig();
};

}  // namespace Services
