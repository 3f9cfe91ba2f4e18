/*
 * Passes a page request to one replaceable opener kept in the run's game state. UrlOpener::Open
 * parses the address first, and only one that parses reaches the opener; a refusal and a failed
 * SDL call each log an error and give false.
 */
#include "ui/url_opener.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include "engine/core/log.h"
#include "foundation/game_state.h"
#include "services/web_address.h"

namespace UI {

namespace {

class SystemBrowser : public IUrlOpener {
public:
    bool Open(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Engine::Log::Error("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
};

/// The opener installed for the run (none: the system's browser is made at first use), a slot of its game state.
struct InstalledUrlOpener {
    std::unique_ptr<IUrlOpener> opener;
    // Compares pointers: two slots are equal only when both are empty or hold the same object.
    bool operator==(const InstalledUrlOpener&) const = default;
};

std::unique_ptr<IUrlOpener>& Installed() { return Brimlark::GameSlot<InstalledUrlOpener>().opener; }

}  // namespace

IUrlOpener& UrlOpener::Service() {
    // A reference to the slot itself, so the opener made below is kept for later calls.
    auto& opener = Installed();
    if (!opener) opener = std::make_unique<SystemBrowser>();
    return *opener;
}

void UrlOpener::SetService(std::unique_ptr<IUrlOpener> opener) { Installed() = std::move(opener); }

bool UrlOpener::IsWebAddress(std::string_view url) { return Services::ParseWebAddress(url).has_value(); }

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Engine::Log::Error("not opened: \"" + url + "\" is not an http or https address");
        return false;
    }
    return Service().Open(url);
}

}  // namespace UI
