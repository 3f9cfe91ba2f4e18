#pragma once
// Web addresses taken from outside (the promotion database, settings): only http and https, with a host, and no
// spaces or control characters, are ever fetched or opened.
#include <optional>
#include <string>
#include <string_view>

namespace Services {

struct WebAddress {
    /// "http://host[:port]" or "https://host[:port]", as the HTTP client takes it.
    std::string origin;
    /// The rest, beginning with "/" ("/" when the address has no path).
    std::string path;
};

/// Splits an http or https address; nullopt for any other scheme, an empty host, or a space or control character.
std::optional<WebAddress> ParseWebAddress(std::string_view url);

}  // namespace Services
