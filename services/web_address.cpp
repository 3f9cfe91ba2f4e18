/*
 * Checks an address and cuts it by plain text search: the characters first, then the scheme in
 * either letter case, then the host up to the first '/', '?' or '#'. Nothing is decoded, and a
 * port stays in the origin unchecked.
 */
#include "services/web_address.h"

#include <cctype>

namespace Services {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::optional<WebAddress> ParseWebAddress(std::string_view url) {
    // Without the cast, bytes above 0x7F would be negative where char is signed and be refused as
    // control characters.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return std::nullopt;
    std::string_view scheme;
    if (StartsWithNoCase(url, "https://")) {
        scheme = "https://";
    } else if (StartsWithNoCase(url, "http://")) {
        scheme = "http://";
    } else {
        return std::nullopt;
    }
    const std::string_view rest = url.substr(scheme.size());
    const size_t slash = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, slash);
    // With an '@' the real host would stand after a user name.
    if (host.empty() || host.find('@') != std::string_view::npos || host.front() == ':') return std::nullopt;
    WebAddress address;
    address.origin = std::string(scheme) + std::string(host);
    address.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    // "?x=1" right after the host becomes "/?x=1".
    if (address.path.front() != '/') address.path.insert(0, 1, '/');
    return address;
}

}  // namespace Services
