#pragma once
// The consent settings, from config/consent.json:
//
//   {"policyAddresses": [{"prefix": "com.brimlark.", "address": "https://..."}, ...],
//    "defaultAddress": "https://...",
//    "consentRegion": "locale"}
//
// The policy text's address is the first row whose prefix the application's identifier (config/store.json's
// "packageId", in lower case) starts with, else the default. "consentRegion" says who is in the consent region:
// "locale" (by the locale's country), "always" or "never".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Services {

struct PolicyAddress {
    std::string prefix;
    std::string address;
    bool operator==(const PolicyAddress&) const = default;
};

struct ConsentSettings {
    enum class Region { Locale, Always, Never };
    std::vector<PolicyAddress> policyAddresses;
    std::string defaultAddress;
    Region region = Region::Locale;
    bool operator==(const ConsentSettings&) const = default;
};

class ConsentConfig {
public:
    static constexpr const char* kFileName = "consent.json";

    /// The settings read from `file`; nullopt with `error` set to one line naming the file and the field when the
    /// file is missing, is not JSON, or a field is missing, of the wrong type or not an http(s) address.
    static std::optional<ConsentSettings> ReadSettings(const std::filesystem::path& file, std::string& error);
    /// The address for an application identifier: the first prefix it starts with (compared in lower case), else
    /// the default.
    static std::string PolicyAddressFor(const ConsentSettings& settings, const std::string& applicationId);
    /// The settings from the config folder, read once per run; the error is logged once and nullopt returned when
    /// they cannot be had.
    static const std::optional<ConsentSettings>& Settings();
    /// The application's identifier from the config folder's store.json ("packageId"); empty, logged once, when it
    /// cannot be read.
    static const std::string& ApplicationId();
};

}  // namespace Services
