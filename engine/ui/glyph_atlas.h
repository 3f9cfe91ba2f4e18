#pragma once
// Glyphs of one TrueType font rendered through SDL2_ttf into a canvas's atlas, once per code point and pixel size, so
// texts draw as quads from the same texture as the images. A glyph is rendered the first time it is asked for; after
// that a lookup allocates nothing, so a text that changes every frame among known characters (a timer's digits)
// costs no heap allocation. A glyph can also be had outlined: the font's own stroke around it, as one picture, so an
// outlined text draws two quads a glyph (the outline, then the glyph over it).
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/ui/ui_atlas.h"

struct _TTF_Font;

namespace Engine::UI {

/// One rendered glyph: where it sits in the atlas and how it stands on the baseline, in pixels, y up.
struct Glyph {
    AtlasRegion region;
    /// From the pen position on the baseline to the lower-left corner of the glyph's picture.
    glm::vec2 offset{0};
    /// How far the pen moves on.
    float advance = 0;
    /// False when the font has no such character (it draws as the font's missing-glyph box).
    bool provided = true;
};

/// Line metrics of the font at one pixel size, pixels.
struct FontMetrics {
    float ascent = 0;    ///< baseline to the top of the tallest glyphs
    float descent = 0;   ///< baseline to the bottom of the lowest glyphs (negative: below)
    float lineSkip = 0;  ///< baseline to baseline
};

class GlyphAtlas {
public:
    /// Glyphs of the font at `fontPath` go into `atlas`, which must outlive this. The font is opened on first use; a
    /// font that cannot be opened logs one error naming the path, and every text then draws nothing.
    GlyphAtlas(UiAtlas& atlas, std::filesystem::path fontPath);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph of `codepoint` at `pixelSize` (clamped to 4..512), rendered on first request; nullptr when the font
    /// is unavailable or the atlas is full (logged once). With `outline` pixels (clamped to 0..kMaxOutline) it is the
    /// glyph stroked that far all round, placed so that the plain glyph drawn at the same pen sits in its middle.
    const Glyph* Get(char32_t codepoint, int pixelSize, int outline = 0);
    static constexpr int kMaxOutline = 64;
    /// Whether the font has a picture of `codepoint` (not its missing-glyph box); asks the font without rendering.
    /// False when the font is unavailable.
    bool HasGlyph(char32_t codepoint);
    /// The font's line metrics at `pixelSize`; zeros when the font is unavailable.
    FontMetrics Metrics(int pixelSize);
    /// Horizontal kerning between two code points at `pixelSize`, pixels (0 when the font has none).
    float Kerning(char32_t previous, char32_t next, int pixelSize);
    /// Forgets every rendered glyph (their atlas was emptied); they are rendered again as they are asked for.
    void ForgetGlyphs();
    /// The font file in use.
    const std::filesystem::path& fontPath() const { return _path; }
    /// True once opening the font failed.
    bool failed() const { return _failed; }

private:
    _TTF_Font* Font(int pixelSize, int outline = 0);
    Glyph Render(_TTF_Font* font, char32_t codepoint, int pixelSize);

    UiAtlas& _atlas;
    std::filesystem::path _path;
    bool _failed = false;
    bool _reportedFull = false;
    std::unordered_map<int, _TTF_Font*> _fonts;   // key: outline << 16 | pixel size
    std::unordered_map<uint64_t, Glyph> _glyphs;  // key: outline << 48 | pixel size << 32 | code point
};

}  // namespace Engine::UI
