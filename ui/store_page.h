#pragma once
// StorePage: the address of the game's own page in the application store, built from config/store.json:
//
//   {"storeAddress": "https://store.example.com", "packageId": "com.brimlark.crowd"}
//
// The page is <storeAddress>/store/apps/details?id=<packageId>. The address must be http or https; the package
// identifier is letters, digits, "_" and "." only, so that it can only ever fill the query's value.
#include <filesystem>
#include <optional>
#include <string>

namespace UI {

struct StoreSettings {
    std::string storeAddress;
    std::string packageId;
};

class StorePage {
public:
    static constexpr const char* kFileName = "store.json";

    /// The settings read from `file`; nullopt with `error` set to one line naming the file and the field when the
    /// file is missing, is not JSON, or a field is missing, of the wrong type or not valid.
    static std::optional<StoreSettings> ReadSettings(const std::filesystem::path& file, std::string& error);
    /// The details page of the settings' package.
    static std::string DetailsUrl(const StoreSettings& settings);
    /// The details page from the config folder's store.json; nullopt with the error logged when it cannot be had.
    static std::optional<std::string> GameDetailsUrl();
    /// Opens the game's page (through UrlOpener); false, with one error line, when the settings are bad.
    static bool OpenGamePage();
};

}  // namespace UI
