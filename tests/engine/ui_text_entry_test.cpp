// What a player's own text goes through on the canvas: typed characters a field refuses, a font that lacks a
// character, a name shown in a rich text exactly as it was typed, tags and all, and the edits that come back from the
// page's own input in a phone's browser.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rich_text.h"
#include "ui_fixture.h"

using namespace Engine::UI;

namespace {

// The expected side of the escape test: plain UTF-8 decoding knows no tags, so a tag in the text
// stays as its own characters.
std::vector<char32_t> Codepoints(std::string_view text) {
    std::vector<char32_t> out;
    DecodeUtf8(text, out);
    return out;
}

// Keeps only the code points left after rich text decoding. A tag that is taken as markup
// disappears here, so the result differs from Codepoints() of the same name.
std::vector<char32_t> Shown(std::string_view richText) {
    std::vector<ColoredChar> chars;
    DecodeRichText(richText, glm::vec4(1), chars);
    std::vector<char32_t> out;
    for (const ColoredChar& c : chars) out.push_back(c.codepoint);
    return out;
}

TEST(RichTextEscape, AnEscapedTextShowsEveryCharacterInTheBaseColour) {
    const char* const cases[] = {
        "plain", "<color=#ff0000>red</color>", "<color=#ff000080>", "</color>", "a<b", "<<",
        "<",     "x<<color=#00ff00>y",         "ёж<color=#0000ff>",
    };
    for (const char* name : cases) {
        const std::string escaped = EscapeRichText(name);
        EXPECT_EQ(Shown(escaped), Codepoints(name)) << name;
        std::vector<ColoredChar> chars;
        // The half-transparent base makes a colour that was replaced or reset to opaque white show
        // up as a mismatch.
        DecodeRichText(escaped, glm::vec4(1, 1, 1, 0.5f), chars);
        for (const ColoredChar& c : chars) EXPECT_EQ(c.color, glm::vec4(1, 1, 1, 0.5f)) << name;
    }
}

TEST(RichTextEscape, AnEscapedNameInsideATagTakesTheTagsColour) {
    const std::string text = "<color=#ff0000>" + EscapeRichText("<color=#00ff00>x") + "</color>";
    std::vector<ColoredChar> chars;
    DecodeRichText(text, glm::vec4(1), chars);
    // The escaped tag counts as 15 visible characters, and the x after it makes 16.
    ASSERT_EQ(chars.size(), 16u);
    for (const ColoredChar& c : chars) EXPECT_EQ(c.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(chars.front().codepoint, U'<');
}

class UiTextEntry : public UiTest::CanvasTest {};

TEST_F(UiTextEntry, RefusedCharactersAreDroppedAndTheRestStillGoIn) {
    InputField& field = canvas->root().Add<InputField>("Name");
    field.characterLimit = 4;
    field.acceptsCharacter = [](char32_t c) { return c != U'#' && c != U'漢'; };
    struct Case {
        const char* start;
        const char* typed;
        const char* text;
    };
    // With a limit of 4, "a#b#c#d#e" loses each '#', fills up with a, b, c, d, and only then is
    // the e turned away by the limit.
    const Case cases[] = {
        {"", "a#b", "ab"},        {"", "###", ""},
        {"", "漢ab漢cd", "abcd"}, {"", "a#b#c#d#e", "abcd"},  // the refused ones take no room
        {"ab", "#c#de", "abcd"},
    };
    for (const Case& c : cases) {
        // One field serves all the cases, so its text is set anew before each insertion.
        field.SetText(c.start);
        field.Insert(c.typed);
        EXPECT_EQ(field.text(), c.text) << c.start << " + " << c.typed;
        EXPECT_EQ(field.caretPosition(), CountCodepoints(c.text)) << c.typed;
    }
}

TEST_F(UiTextEntry, AnEditOfThePagesInputIsTypedAsKeysWould) {
    InputField& field = canvas->root().Add<InputField>("Name");
    field.characterLimit = 6;
    field.acceptsCharacter = [](char32_t c) { return c != U'#'; };
    int changes = 0;
    field.onValueChanged = [&changes](const std::string&) { ++changes; };
    struct Case {
        const char* start;
        const char* edited;  // what the page's input holds now
        const char* text;    // what the field then holds
        size_t caret;
        int changes;
    };
    const Case cases[] = {
        {"Player", "Playe", "Playe", 5, 1},      // Backspace at the end
        {"Playe", "Player", "Player", 6, 1},     // a letter typed at the end
        {"abc", "ac", "ac", 1, 1},               // Backspace in the middle
        {"abc", "abXc", "abXc", 3, 1},           // a letter typed in the middle
        {"abc", "xyz", "xyz", 3, 1},             // the whole text replaced (a selection typed over)
        {"abc", "", "", 0, 1},                   // all of it cleared
        {"aaa", "aa", "aa", 2, 1},               // one of equal letters
        {"abc", "abc", "abc", 3, 0},             // nothing changed
        {"abcdef", "abcdefgh", "abcdef", 6, 0},  // past the limit
        {"abcdef", "abXYcdef", "abcdef", 2, 0},  // a full field takes no more, in the middle neither
        {"abc", "a#b#c", "abc", 2, 0},           // the refused characters stay out
        {"ab", "ab#", "ab", 2, 0},               // only refused characters
        {"ёж", "ёжик", "ёжик", 4, 1},            // characters of two bytes
        {"ёжик", "ёик", "ёик", 1, 1},
    };
    for (const Case& c : cases) {
        field.SetText(c.start);
        changes = 0;
        field.ApplyEdit(c.edited);
        EXPECT_EQ(field.text(), c.text) << c.start << " -> " << c.edited;
        EXPECT_EQ(field.caretPosition(), c.caret) << c.start << " -> " << c.edited;
        EXPECT_EQ(changes, c.changes) << c.start << " -> " << c.edited;
    }
}

TEST_F(UiTextEntry, TheCanvasFontSaysWhichCharactersItHas) {
    GlyphAtlas& glyphs = canvas->glyphs();
    // The lookup runs before failed() is read. A font that works but lacks 'A' is not skipped and
    // fails in the table below.
    if (!glyphs.HasGlyph(U'A') && glyphs.failed()) GTEST_SKIP() << "no font";
    struct Case {
        char32_t codepoint;
        bool has;
    };
    // The last two are private-use code points, to which Unicode assigns no character.
    const Case cases[] = {{U'A', true}, {U'ж', true}, {U'é', true}, {U'7', true}, {0xE000, false}, {0x10FFFD, false}};
    // The cast prints the code point as a number, since C++20 streams refuse char32_t.
    for (const Case& c : cases) EXPECT_EQ(glyphs.HasGlyph(c.codepoint), c.has) << static_cast<uint32_t>(c.codepoint);
}

}  // namespace
