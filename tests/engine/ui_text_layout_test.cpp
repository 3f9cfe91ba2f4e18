// Laying texts out: alignment in the rectangle, wrapping, colour tags, UTF-8 decoding and Cyrillic with every glyph
// in the font, rasterised through SDL2_ttf into the canvas's atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <glm/common.hpp>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace Engine::UI;
using Engine::TextAnchor;

namespace {

class UiTextLayout : public UiTest::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        if (canvas->glyphs().Metrics(48).lineSkip <= 0)
            GTEST_SKIP() << "the font " << canvas->glyphs().fontPath() << " cannot be opened";
    }
    /// Lays `text` out in a `box` at the reference scale (one pixel per unit).
    const TextLayout& Run(std::string_view text, glm::vec2 box, TextStyle style = {}) {
        layout.Run(text, style, box, 1.0f, canvas->glyphs());
        return layout;
    }
    static UiRect Bounds(const TextLayout& l) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& g : l.glyphs()) {
            lo = glm::min(lo, g.min);
            hi = glm::max(hi, g.min + g.size);
        }
        return {lo, hi - lo};
    }
    TextLayout layout;
};

TEST_F(UiTextLayout, AlignsTheBlockInItsRectangle) {
    const glm::vec2 box{600, 300};
    struct Case {
        TextAnchor anchor;
        float x;  // 0 left edge at the box's left, 0.5 centred, 1 right edge at the box's right
        float y;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 1},          {TextAnchor::UpperCenter, 0.5f, 1},
                          {TextAnchor::UpperRight, 1, 1},         {TextAnchor::MiddleLeft, 0, 0.5f},
                          {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 0},
                          {TextAnchor::LowerLeft, 0, 0}};
    for (const auto& c : cases) {
        TextStyle style;
        style.alignment = c.anchor;
        const UiRect b = Bounds(Run("Hello", box, style));
        const int a = static_cast<int>(c.anchor);
        SCOPED_TRACE(a);
        // The ink sits within a few pixels of the side it is aligned to (glyphs have side bearings).
        if (c.x == 0) {
            EXPECT_NEAR(b.min.x, 0, 6);
        }
        if (c.x == 1) {
            EXPECT_NEAR(b.max().x, box.x, 6);
        }
        if (c.x == 0.5f) {
            EXPECT_NEAR(b.center().x, box.x / 2, 3);
        }
        // Vertically the line box (ascent to descent) is aligned; the ink of "Hello" lies inside it.
        EXPECT_GE(b.min.y, -0.5f);
        EXPECT_LE(b.max().y, box.y + 0.5f);
        if (c.y == 1) {
            EXPECT_GT(b.max().y, box.y - 16);
        }
        if (c.y == 0) {
            EXPECT_LT(b.min.y, 16);
        }
        if (c.y == 0.5f) {
            EXPECT_NEAR(b.center().y, box.y / 2, 10);
        }
    }
}

TEST_F(UiTextLayout, WrapsAtSpacesAndInsideWordsLongerThanALine) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        bool wrap;
        int minLines, maxLines;
    };
    const Case cases[] = {
        {"short enough for one line", "one two", 600, true, 1, 1},
        {"breaks at spaces", "one two three four five six seven eight nine ten", 300, true, 4, 8},
        {"no wrapping: one long line", "one two three four five six seven eight nine ten", 300, false, 1, 1},
        {"a word longer than a line is cut", "Supercalifragilisticexpialidocious", 200, true, 3, 6},
        {"a newline always breaks", "one\ntwo", 600, true, 2, 2},
        {"an empty line between", "one\n\ntwo", 600, true, 3, 3},
    };
    for (const auto& c : cases) {
        TextStyle style;
        style.wrap = c.wrap;
        const TextLayout& l = Run(c.text, {c.width, 1000}, style);
        EXPECT_GE(l.lineCount(), c.minLines) << c.name;
        EXPECT_LE(l.lineCount(), c.maxLines) << c.name;
        if (c.wrap) {
            EXPECT_LE(Bounds(l).max().x, c.width + 0.5f) << c.name;
        }
        // Every letter is drawn (spaces and newlines have no picture).
        const auto letters =
            std::count_if(c.text, c.text + std::strlen(c.text), [](char ch) { return ch != ' ' && ch != '\n'; });
        EXPECT_EQ(static_cast<long>(l.glyphs().size()), letters) << c.name;
    }
    // Wrapped lines keep whole words: in a box just wide enough for "one two", "three" goes whole to the next line
    // and starts at its left edge.
    const float width = Bounds(Run("one two", {2000, 200})).max().x + 4;
    const TextLayout& l = Run("one two three", {width, 1000});
    EXPECT_EQ(l.lineCount(), 2);
    ASSERT_EQ(l.glyphs().size(), 11u);
    EXPECT_LT(l.glyphs()[6].min.x, 6);                         // the "t" of "three"
    EXPECT_LT(l.glyphs()[6].min.y, l.glyphs()[0].min.y - 20);  // a line lower
}

TEST_F(UiTextLayout, ColourTagsColourTheirCharacters) {
    TextStyle style;
    style.color = {1, 1, 1, 0.5f};
    const TextLayout& l = Run("a<color=#ff0000>b<color=#00ff0080>c</color>d</color>e", {600, 200}, style);
    ASSERT_EQ(l.glyphs().size(), 5u);
    const glm::vec4 expected[] = {
        {1, 1, 1, 0.5f}, {1, 0, 0, 0.5f}, {0, 1, 0, 128.0f / 255 * 0.5f}, {1, 0, 0, 0.5f}, {1, 1, 1, 0.5f}};
    for (size_t i = 0; i < 5; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(l.glyphs()[i].color[k], expected[i][k], 1e-4f) << i << " " << k;
}

TEST_F(UiTextLayout, TagsThatAreNotWellFormedShowAsTyped) {
    struct Case {
        const char* text;
        size_t glyphs;
    };
    const Case cases[] = {
        {"<color=#12>x", 12},             // too few digits
        {"<color=#ff0000x", 15},          // never closed
        {"</color>x", 9},                 // a close with nothing open
        {"<b>x</b>", 8},                  // not a tag this text knows
        {"<color=#FF00aa>x</color>", 1},  // upper and lower case digits both read
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.text, {2000, 200}).glyphs().size(), c.glyphs) << c.text;
    TextStyle plain;
    plain.richText = false;
    EXPECT_EQ(Run("<color=#ff0000>x</color>", {2000, 200}, plain).glyphs().size(), 24u);
}

TEST_F(UiTextLayout, CyrillicIsLaidOutWithNoMissingGlyph) {
    const std::string pangram = "Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖИК";
    const TextLayout& l = Run(pangram, {1000, 1000});
    EXPECT_EQ(l.missingGlyphs(), 0);
    std::vector<char32_t> codepoints;
    DecodeUtf8(pangram, codepoints);
    const auto letters = std::count_if(codepoints.begin(), codepoints.end(), [](char32_t c) { return c != U' '; });
    EXPECT_EQ(static_cast<long>(l.glyphs().size()), letters);
    EXPECT_GE(l.lineCount(), 2);  // it wraps at 1000 units
    // A character the font lacks is counted (a private-use code point).
    EXPECT_EQ(Run("a\xF4\x8F\xBF\xBD"
                  "b",
                  {1000, 200})
                  .missingGlyphs(),
              1);
}

TEST(UiRichText, DecodesUtf8AndReplacesWhatIsNot) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"ASCII", "ab", U"ab"},
        {"two, three and four bytes", "\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u0416\u20AC\U0001F600"},
        {"a lone continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"cut short at the end", "a\xE2\x82", U"a\uFFFD"},
        {"an overlong form", "\xC0\xAF", U"\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"a bad continuation",
         "\xE2"
         "ab",
         U"\uFFFDab"},
    };
    for (const auto& c : cases) {
        std::vector<char32_t> out;
        DecodeUtf8(c.bytes, out);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), c.expected) << c.name;
    }
    EXPECT_EQ(CountCodepoints("\xD0\x96x\xE2\x82\xAC"), 3u);
    EXPECT_EQ(ByteOffsetOfCodepoint("\xD0\x96x\xE2\x82\xAC", 2), 3u);
    EXPECT_EQ(ByteOffsetOfCodepoint("ab", 7), 2u);
}

TEST_F(UiTextLayout, GlyphsAreRasterisedAtTheCanvasScale) {
    // The same text at half the scale has glyphs half as many pixels tall in the atlas but the same canvas size.
    layout.Run("H", {}, {600, 200}, 1.0f, canvas->glyphs());
    const float big = layout.glyphs().at(0).size.y;
    layout.Run("H", {}, {600, 200}, 0.5f, canvas->glyphs());
    const float small = layout.glyphs().at(0).size.y;
    EXPECT_NEAR(small, big, 2.5f);  // canvas units: within rounding of the smaller font
    const Glyph* g48 = canvas->glyphs().Get(U'H', 48);
    const Glyph* g24 = canvas->glyphs().Get(U'H', 24);
    ASSERT_TRUE(g48 && g24);
    EXPECT_NEAR(g24->region.size.y * 2.0f, static_cast<float>(g48->region.size.y), 2.0f);
}

TEST_F(UiTextLayout, OutlineAndShadowAreDrawnUnderTheTextInTheirColour) {
    Text& text = canvas->root().Add<Text>("Label", "Hi");
    text.rect.PinTo({0, 0}, {100, 100}, {400, 100});
    text.style.color = {1, 1, 1, 0.5f};
    text.effectColor = {0, 0, 0, 1};
    text.effectDistance = {4, 6};
    Layout({540, 960});  // half scale: 4 x 6 units are 2 x 3 pixels
    struct Case {
        TextEffect effect;
        size_t copies;  // quads a glyph, the text's own included
    };
    const Case cases[] = {{TextEffect::None, 1}, {TextEffect::Shadow, 2}, {TextEffect::Outline, 2}};
    for (const auto& c : cases) {
        text.effect = c.effect;
        canvas->Paint(0);
        const auto& v = canvas->batch().vertices();
        ASSERT_EQ(v.size(), c.copies * 2 * 6) << static_cast<int>(c.effect);
        // The text itself comes last, over its effect, in its own colour.
        const auto& last = v[v.size() - 1];
        EXPECT_EQ(last.color, glm::vec4(1, 1, 1, 0.5f));
        if (c.effect == TextEffect::None) continue;
        // The effect takes its colour with the text's alpha.
        EXPECT_EQ(v[0].color, glm::vec4(0, 0, 0, 0.5f));
        if (c.effect == TextEffect::Shadow) {
            // Right and down by the distance, in pixels at this scale.
            const glm::vec2 shift = v[0].position - v[12].position;
            EXPECT_NEAR(shift.x, 2, 1e-3);
            EXPECT_NEAR(shift.y, -3, 1e-3);
        }
        if (c.effect == TextEffect::Outline) {
            // Each glyph's stroked picture reaches the larger part of the distance (3 pixels) past the glyph on
            // every side, centred on it.
            for (size_t glyph = 0; glyph < 2; ++glyph) {
                const auto box = [&](size_t first) {
                    glm::vec2 lo(1e9f), hi(-1e9f);
                    for (size_t k = first; k < first + 6; ++k) {
                        lo = glm::min(lo, v[k].position);
                        hi = glm::max(hi, v[k].position);
                    }
                    return std::pair{lo, hi};
                };
                const auto [outlineLo, outlineHi] = box(glyph * 6);
                const auto [glyphLo, glyphHi] = box(12 + glyph * 6);
                EXPECT_NEAR(glyphLo.x - outlineLo.x, 3, 1.01) << glyph;
                EXPECT_NEAR(glyphLo.y - outlineLo.y, 3, 1.01) << glyph;
                EXPECT_NEAR(outlineHi.x - glyphHi.x, 3, 1.01) << glyph;
                EXPECT_NEAR(outlineHi.y - glyphHi.y, 3, 1.01) << glyph;
            }
        }
    }
}

TEST(UiText, AnOutlineReachesTheLargerPartOfTheEffectDistanceInWholePixels) {
    struct Case {
        glm::vec2 distance;
        float pixelsPerUnit;
        int pixels;
    };
    const Case cases[] = {{{3, 3}, 1, 3}, {{4, 6}, 0.5f, 3}, {{2, -2}, 1, 2}, {{0.2f, 0.2f}, 1, 1}, {{500, 0}, 1, 64}};
    for (const Case& c : cases)
        EXPECT_EQ(Text::OutlinePixels(c.distance, c.pixelsPerUnit), c.pixels) << c.distance.x << " " << c.distance.y;
}

TEST(UiGlyphAtlas, AMissingFontIsReportedOnceByPath) {
    UiAtlas atlas(64, 64);
    std::vector<std::string> lines;
    Engine::Log::SetSink([&](Engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    GlyphAtlas glyphs(atlas, "/no/such/font.ttf");
    EXPECT_EQ(glyphs.Get(U'a', 20), nullptr);
    EXPECT_EQ(glyphs.Get(U'b', 20), nullptr);
    Engine::Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/no/such/font.ttf"), std::string::npos) << lines[0];
}

TEST(UiGlyphAtlas, AFullAtlasIsReportedAndDrawsNothingMore) {
    UiAtlas atlas(32, 32);
    std::vector<std::string> lines;
    Engine::Log::SetSink([&](Engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    GlyphAtlas glyphs(atlas, Engine::Overlay::fontPath());
    const Glyph* last = nullptr;
    for (char32_t c = U'A'; c <= U'Z'; ++c) last = glyphs.Get(c, 40);
    Engine::Log::SetSink(nullptr);
    if (glyphs.failed()) GTEST_SKIP() << "no font";
    EXPECT_EQ(last, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("atlas is full"), std::string::npos) << lines[0];
}

}  // namespace
