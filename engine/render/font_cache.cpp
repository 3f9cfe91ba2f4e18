/*
 * Opens the overlay font on demand, one SDL2_ttf handle per clamped pixel size, and keeps the
 * handles until they are closed together. A failed library start or font open sets a flag that
 * stops further attempts, while sizes already open are still returned. The state is built on first
 * use, so the environment is read then.
 */
#include "engine/render/font_cache.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include <SDL2/SDL_ttf.h>

#include "engine/core/log.h"

namespace Engine {

namespace {
struct FontState {
    std::filesystem::path path;
    std::map<int, TTF_Font*> fonts;
    bool failed = false;
    FontState() {
        const char* env = std::getenv("CROWD_FONT");
        path = env && *env ? env : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    }
};
FontState& State() {
    static FontState state;
    return state;
}
}  // namespace

TTF_Font* FontCache::Get(int pixelSize) {
    auto& s = State();
    pixelSize = std::clamp(pixelSize, 4, 512);
    if (auto it = s.fonts.find(pixelSize); it != s.fonts.end()) return it->second;
    if (s.failed) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(Str("Text disabled: SDL2_ttf could not start: ", TTF_GetError()));
        s.failed = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(s.path.string().c_str(), pixelSize);
    if (!font) {
        Log::Error(Str("Text disabled: cannot open font ", s.path.string(), ": ", TTF_GetError()));
        s.failed = true;
        return nullptr;
    }
    s.fonts[pixelSize] = font;
    return font;
}

void FontCache::SetPath(const std::filesystem::path& path) {
    // The handles belong to the old path, so they close first; clearing the flag below lets Get
    // try again.
    CloseAll();
    State().path = path;
    State().failed = false;
}

const std::filesystem::path& FontCache::Path() { return State().path; }

void FontCache::CloseAll() {
    for (auto& [size, font] : State().fonts) TTF_CloseFont(font);
    State().fonts.clear();
}

}  // namespace Engine
