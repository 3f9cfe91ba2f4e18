#pragma once
// Lays a UI text out in a rectangle: colour tags decoded, glyphs placed on the baseline with kerning, lines broken
// at newlines and (when wrapping) at the last space that fits, or inside a word longer than the line, then each line
// aligned and the block placed by the alignment. The buffers are kept from call to call, so laying out a text again
// allocates nothing once they have grown to its length.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/overlay.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rich_text.h"

namespace Engine::UI {

/// How a text sits in its rectangle and when it breaks.
struct TextStyle {
    float fontSize = 48;  ///< canvas units from line to line's font size (the em), typically 36..72 at 1080 wide
    glm::vec4 color{1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      ///< break lines that are wider than the rectangle
    bool richText = true;  ///< read colour tags (false: show every character as typed)
};

/// One placed glyph, canvas units relative to the rectangle's lower-left corner.
struct PlacedGlyph {
    glm::vec2 min{0};
    glm::vec2 size{0};
    glm::vec4 uv{0};
    glm::vec4 color{1};
    char32_t codepoint = 0;
    /// Where the glyph's own picture sits from its pen position, pixels (an outline of it is placed against it).
    glm::vec2 offset{0};
};

class TextLayout {
public:
    /// Lays `text` out in a `box` (canvas units) with glyphs rasterised at `pixelsPerUnit` pixels per canvas unit
    /// (the canvas's scale). Replaces the previous result.
    void Run(std::string_view text, const TextStyle& style, const glm::vec2& box, float pixelsPerUnit,
             GlyphAtlas& glyphs);

    /// The glyphs with a picture (spaces have none), in reading order.
    const std::vector<PlacedGlyph>& glyphs() const { return _placed; }
    /// The pixel size the glyphs were rasterised at (0 for an empty text).
    int pixelSize() const { return _pixelSize; }
    /// Lines laid out (0 for an empty text).
    int lineCount() const { return _lineCount; }
    /// Characters the font has no glyph for (drawn as its missing-glyph box).
    int missingGlyphs() const { return _missing; }
    /// The widest line and the block's height, canvas units.
    glm::vec2 extent() const { return _extent; }

private:
    struct Pen {
        char32_t codepoint;
        float x;  // pixels from the line start
        float advance;
        const Glyph* glyph;
        glm::vec4 color;
        int line;
    };
    std::vector<ColoredChar> _chars;
    std::vector<char32_t> _codepoints;
    std::vector<Pen> _pens;
    std::vector<float> _lineWidths;
    std::vector<PlacedGlyph> _placed;
    int _lineCount = 0;
    int _missing = 0;
    int _pixelSize = 0;
    glm::vec2 _extent{0};
};

}  // namespace Engine::UI
