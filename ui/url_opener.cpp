#include "ui/url_opener.h"

#include <cctype>

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include "engine/core/log.h"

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

std::unique_ptr<IUrlOpener>& Installed() {
    static std::unique_ptr<IUrlOpener> opener;
    return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

IUrlOpener& UrlOpener::Service() {
    auto& opener = Installed();
    if (!opener) opener = std::make_unique<SystemBrowser>();
    return *opener;
}

void UrlOpener::SetService(std::unique_ptr<IUrlOpener> opener) { Installed() = std::move(opener); }

bool UrlOpener::IsWebAddress(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;  // no host
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Engine::Log::Error("not opened: \"" + url + "\" is not an http or https address");
        return false;
    }
    return Service().Open(url);
}

}  // namespace UI
