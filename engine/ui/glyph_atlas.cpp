#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <glm/common.hpp>

#include "engine/core/log.h"

namespace Engine::UI {

GlyphAtlas::GlyphAtlas(UiAtlas& atlas, std::filesystem::path fontPath) : _atlas(atlas), _path(std::move(fontPath)) {}

GlyphAtlas::~GlyphAtlas() {
    // SDL2_ttf itself stays initialised: the overlay's fonts share it for the life of the program.
    for (auto& [size, font] : _fonts) TTF_CloseFont(font);
}

TTF_Font* GlyphAtlas::Font(int pixelSize, int outline) {
    const int key = outline << 16 | pixelSize;
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    if (_failed) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(Str("UI texts disabled: SDL2_ttf could not start: ", TTF_GetError()));
        _failed = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(_path.string().c_str(), pixelSize);
    if (!font) {
        Log::Error(Str("UI texts disabled: cannot open font ", _path.string(), ": ", TTF_GetError()));
        _failed = true;
        return nullptr;
    }
    // A font object of its own per outline: setting the outline empties the font's glyph cache.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    _fonts.emplace(key, font);
    return font;
}

const Glyph* GlyphAtlas::Get(char32_t codepoint, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    outline = std::clamp(outline, 0, kMaxOutline);
    const uint64_t key = (static_cast<uint64_t>(outline) << 48) | (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
    const Glyph* plain = outline > 0 ? Get(codepoint, pixelSize) : nullptr;
    if (outline > 0 && !plain) return nullptr;
    TTF_Font* font = Font(pixelSize, outline);
    if (!font) return nullptr;
    Glyph glyph = Render(font, codepoint, pixelSize);
    if (glyph.region.size.x < 0) return nullptr;  // the atlas is full
    if (plain) {
        // The stroke grows the picture by the same amount on every side: centre it on the plain glyph's picture
        // (however the font places the stroked picture in its surface).
        glyph.offset = plain->offset - glm::round(glm::vec2(glyph.region.size - plain->region.size) * 0.5f);
        glyph.advance = plain->advance;
    }
    return &_glyphs.emplace(key, glyph).first->second;
}

bool GlyphAtlas::HasGlyph(char32_t codepoint) {
    // Whether a character is provided does not depend on the size: ask the size texts use most.
    constexpr int kProbeSize = 32;
    TTF_Font* font = _fonts.empty() ? Font(kProbeSize) : _fonts.begin()->second;
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

Glyph GlyphAtlas::Render(TTF_Font* font, char32_t codepoint, int pixelSize) {
    Glyph glyph;
    glyph.provided = TTF_GlyphIsProvided32(font, codepoint) != 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;  // nothing to draw (a space renders no surface on some fonts)
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return glyph;
    // Crop to the inked pixels so the atlas holds no empty margins.
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (pixels[y * rgba->pitch + x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        const auto region =
            _atlas.Add(pixels + static_cast<std::ptrdiff_t>(y0) * rgba->pitch + static_cast<std::ptrdiff_t>(x0) * 4, w,
                       h, rgba->pitch);
        if (!region) {
            if (!_reportedFull) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codepoint));
                Log::Error(Str("UI atlas is full (", _atlas.texture().width(), " x ", _atlas.texture().height(),
                               "): glyph ", code, " at ", pixelSize, " px and later ones are not drawn"));
                _reportedFull = true;
            }
            SDL_FreeSurface(rgba);
            glyph.region.size = {-1, -1};
            return glyph;
        }
        glyph.region = *region;
        // The surface's top row is the font's ascent line; rows go down from there.
        const float ascent = static_cast<float>(TTF_FontAscent(font));
        glyph.offset = {static_cast<float>(x0), ascent - static_cast<float>(y0 + h)};
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

void GlyphAtlas::ForgetGlyphs() {
    _glyphs.clear();
    _reportedFull = false;
}

FontMetrics GlyphAtlas::Metrics(int pixelSize) {
    TTF_Font* font = Font(std::clamp(pixelSize, 4, 512));
    if (!font) return {};
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

float GlyphAtlas::Kerning(char32_t previous, char32_t next, int pixelSize) {
    TTF_Font* font = Font(std::clamp(pixelSize, 4, 512));
    if (!font) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, next));
}

}  // namespace Engine::UI
