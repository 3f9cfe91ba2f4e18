#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace Engine::UI {

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }  // a no-break space does not break
}  // namespace

void TextLayout::Run(std::string_view text, const TextStyle& style, const glm::vec2& box, float pixelsPerUnit,
                     GlyphAtlas& glyphs) {
    _chars.clear();
    _pens.clear();
    _lineWidths.clear();
    _placed.clear();
    _lineCount = 0;
    _missing = 0;
    _pixelSize = 0;
    _extent = glm::vec2(0);
    if (text.empty() || pixelsPerUnit <= 0) return;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(style.fontSize * pixelsPerUnit)), 4, 512);
    const FontMetrics metrics = glyphs.Metrics(pixelSize);
    if (metrics.lineSkip <= 0) return;
    _pixelSize = pixelSize;
    if (style.richText) {
        DecodeRichText(text, style.color, _chars);
    } else {
        _codepoints.clear();
        DecodeUtf8(text, _codepoints);
        for (const char32_t c : _codepoints) _chars.push_back({c, style.color});
    }

    // Pen positions line by line, in pixels.
    const float maxWidth = box.x * pixelsPerUnit;
    int line = 0;
    size_t lineStart = 0;          // index in _pens of the line's first character
    size_t breakAfter = SIZE_MAX;  // index of the last space on the line
    float x = 0;
    char32_t previous = 0;
    for (const ColoredChar& c : _chars) {
        if (c.codepoint == U'\n') {
            _pens.push_back({c.codepoint, x, 0, nullptr, c.color, line});
            ++line;
            lineStart = _pens.size();
            breakAfter = SIZE_MAX;
            x = 0;
            previous = 0;
            continue;
        }
        const Glyph* glyph = glyphs.Get(c.codepoint, pixelSize);
        if (glyph && !glyph->provided) ++_missing;
        if (previous) x += glyphs.Kerning(previous, c.codepoint, pixelSize);
        const float advance = glyph ? glyph->advance : 0;
        const bool space = IsSpace(c.codepoint);
        if (style.wrap && !space && x + advance > maxWidth && _pens.size() > lineStart) {
            // Move the word that overflows to a new line: after the line's last space, or this character alone
            // when the word is longer than a line.
            const size_t first = breakAfter != SIZE_MAX ? breakAfter + 1 : _pens.size();
            const float shift = first < _pens.size() ? _pens[first].x : x;
            for (size_t k = first; k < _pens.size(); ++k) {
                _pens[k].x -= shift;
                _pens[k].line = line + 1;
            }
            x -= shift;
            ++line;
            lineStart = first;
            breakAfter = SIZE_MAX;
        }
        if (space) breakAfter = _pens.size();
        _pens.push_back({c.codepoint, x, advance, glyph, c.color, line});
        x += advance;
        previous = c.codepoint;
    }
    _lineCount = line + 1;

    // Each line's width ends at its last character that is not a space.
    _lineWidths.assign(static_cast<size_t>(_lineCount), 0.0f);
    for (const Pen& p : _pens)
        if (p.codepoint != U'\n' && !IsSpace(p.codepoint))
            _lineWidths[static_cast<size_t>(p.line)] =
                std::max(_lineWidths[static_cast<size_t>(p.line)], p.x + p.advance);

    const int anchor = static_cast<int>(style.alignment);
    const int column = anchor % 3, row = anchor / 3;
    const float hAlign = 0.5f * static_cast<float>(column);  // 0 left, 0.5 centre, 1 right
    const float vAlign = 0.5f * static_cast<float>(row);     // 0 lower, 0.5 middle, 1 upper
    const float blockHeight = metrics.lineSkip * static_cast<float>(_lineCount - 1) + metrics.ascent - metrics.descent;
    const float boxHeight = box.y * pixelsPerUnit;
    // The block's top, pixels above the box's bottom.
    const float top = (boxHeight - blockHeight) * vAlign + blockHeight;
    const float inv = 1.0f / pixelsPerUnit;
    for (const Pen& p : _pens) {
        if (!p.glyph || p.glyph->region.size.x <= 0) continue;
        const float lineX = (maxWidth - _lineWidths[static_cast<size_t>(p.line)]) * hAlign;
        const float baseline = top - metrics.ascent - metrics.lineSkip * static_cast<float>(p.line);
        const glm::vec2 min{lineX + p.x + p.glyph->offset.x, baseline + p.glyph->offset.y};
        _placed.push_back({glm::round(min) * inv, glm::vec2(p.glyph->region.size) * inv, p.glyph->region.uv, p.color,
                           p.codepoint, p.glyph->offset});
    }
    _extent = {*std::max_element(_lineWidths.begin(), _lineWidths.end()) * inv, blockHeight * inv};
}

}  // namespace Engine::UI
