#pragma once
// UrlOpener: how the interface sends the player to a web page (the game's store page): the system's browser in the
// game, a recording fake in tests. Only http and https addresses are ever handed on; anything else is refused with
// one error line, so a bad setting never starts another program.
#include <memory>
#include <string>
#include <string_view>

namespace UI {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    /// Opens a checked http(s) address; false when the system could not.
    virtual bool Open(const std::string& url) = 0;
};

class UrlOpener {
public:
    /// The installed opener (the system's browser until another is installed).
    static IUrlOpener& Service();
    /// Installs `opener` (nullptr: back to the system's browser).
    static void SetService(std::unique_ptr<IUrlOpener> opener);
    /// Whether `url` is an address to hand on: "http://" or "https://" (any case) followed by a host, with no white
    /// space or control character anywhere.
    static bool IsWebAddress(std::string_view url);
    /// Hands a web address to the opener; anything else is refused (logged) and false.
    static bool Open(const std::string& url);
};

}  // namespace UI
