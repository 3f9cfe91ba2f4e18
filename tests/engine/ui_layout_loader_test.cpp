// Layouts read from JSON: what each kind of element takes, and an error naming the file and the field for every
// kind of mistake.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/source_tree.h"
#include "ui_fixture.h"

namespace {

using Engine::UI::BuildLayout;
using Engine::UI::LayoutError;
using nlohmann::json;

// Layouts are built against the fixture's canvas, so loaded sprites land in that canvas's own
// store and a fresh canvas is set up for each test.
class LayoutLoaderTest : public UiTest::CanvasTest {
protected:
    // Without sprites the options carry a null store, yet the sprite name and its file are still
    // checked: the missing sprite case below gets its error that way.
    Engine::UI::LayoutOptions Options(bool withSprites = true) {
        Engine::UI::LayoutOptions options;
        // Only a label here, since these layouts are parsed from strings. It becomes the prefix of
        // each expected message.
        options.fileName = "resources/screens/KillPopup.json";
        options.spriteFolder = TestSupport::SourceResources() / "ui";
        options.sprites = withSprites ? &canvas->sprites() : nullptr;
        // The brackets make a translated text distinguishable from its key and from literal text:
        // kill_title comes out as <kill_title>.
        options.translate = [](std::string_view key) { return "<" + std::string(key) + ">"; };
        return options;
    }
    /// The message of the error building `text` raises; empty when it builds.
    std::string ErrorOf(const std::string& text) {
        // Only LayoutError is turned into a message. A typing slip in a case's JSON makes
        // json::parse throw its own exception type, which passes this catch and fails the test
        // instead of posing as a loader error.
        try {
            BuildLayout(json::parse(text), Options(false));
        } catch (const LayoutError& e) {
            return e.what();
        }
        // An accepted layout yields an empty string, which can't equal an expected message because
        // those start with the file name. A mistake the loader lets through therefore fails its
        // case.
        return {};
    }
};

TEST_F(LayoutLoaderTest, EveryMistakeIsNamedWithItsFileAndField) {
    struct Case {
        const char* layout;
        const char* error;  // after "resources/screens/KillPopup.json: "
    };
    // Paths start at root, join fields with dots and count children from zero. In the first case
    // the empty object at index 0 is valid, so the error names children[1]. One axis is enough to
    // break the anchor order: 0.5 lies below 0.6 in x although 1 is above 0 in y. The colour [1,
    // 1, 2] has an accepted count of numbers and fails on range alone.
    const Case cases[] = {
        {R"({"children": [{}, {"rect": {"anchorMin": [0]}}]})",
         "root.children[1].rect.anchorMin: expected two numbers"},
        {R"({"rect": {"anchorMin": [0, 2]}})", "root.rect.anchorMin: expected two numbers from 0 to 1"},
        {R"({"rect": {"anchorMin": [0.6, 0], "anchorMax": [0.5, 1]}})",
         "root.rect.anchorMax: must not lie below anchorMin"},
        {R"({"rect": {"positon": [0, 0]}})", "root.rect.positon: unknown field for a rect"},
        {R"({"kind": "image", "colour": "#FFFFFFFF"})", "root.colour: unknown field for an image"},
        {R"({"kind": "group", "fontSize": 3})", "root.fontSize: unknown field for a group"},
        {R"({"kind": "label"})",
         "root.kind: unknown kind \"label\" (expected group, image, text, button, toggle, slider, "
         "inputField, canvasGroup, horizontal or vertical)"},
        {R"({"kind": "image", "color": "#FFF"})",
         "root.color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", or three or four numbers from 0 to 1"},
        {R"({"kind": "image", "color": [1, 1, 2]})",
         "root.color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", or three or four numbers from 0 to 1"},
        {R"({"kind": "image", "sprite": "../secret"})",
         "root.sprite: expected a sprite name (letters, digits, '_' and '-')"},
        {R"({"kind": "image", "fillMethod": "diagonal"})",
         "root.fillMethod: expected none, horizontal, vertical or radial"},
        {R"({"kind": "image", "fillAmount": 1.5})", "root.fillAmount: expected a number from 0 to 1"},
        {R"({"kind": "text", "text": "a", "textKey": "b"})", "root.textKey: give text or textKey, not both"},
        {R"({"kind": "text", "fontSize": 0})", "root.fontSize: expected a number above 0"},
        {R"({"kind": "text", "alignment": "Middle"})",
         "root.alignment: expected UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, "
         "LowerLeft, "
         "LowerCenter or LowerRight"},
        {R"({"kind": "button", "pressed": {"colour": "#000000"}})", "root.pressed.colour: unknown field for a look"},
        {R"({"kind": "inputField", "maxLength": -1})", "root.maxLength: expected a whole number of 0 or more"},
        {R"({"kind": "slider", "min": 2, "max": 1})", "root.max: must not lie below min"},
        {R"({"kind": "canvasGroup", "alpha": "half"})", "root.alpha: expected a number from 0 to 1"},
        {R"({"kind": "vertical", "padding": [1, 2]})", "root.padding: expected four numbers: left, right, top, bottom"},
        {R"({"active": 1})", "root.active: expected true or false"},
        {R"({"children": {}})", "root.children: expected a list of elements"},
        {R"({"children": [3]})", "root.children[0]: expected an object"},
        {R"({"name": 7})", "root.name: expected a string"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.layout), std::string("resources/screens/KillPopup.json: ") + c.error) << c.layout;
    // The name is well formed, so it gets past the check that rejects "../secret" and fails only
    // when the file is looked up.
    const std::string missing = ErrorOf(R"({"kind": "image", "sprite": "no_such_sprite"})");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with this text. What follows the prefix is left open.
    EXPECT_EQ(missing.rfind("resources/screens/KillPopup.json: root.sprite: no sprite file ", 0), 0u) << missing;
}

TEST_F(LayoutLoaderTest, EachKindTakesItsFields) {
    const json layout = json::parse(R"({
      "name": "Popup", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -20]},
      "children": [
        {"kind": "image", "name": "Bar", "sprite": "panel", "color": "#FF000080", "fillMethod": "horizontal",
         "fillAmount": 0.25, "fillOrigin": "end",
         "rect": {"pivot": [0, 1], "position": [10, -5], "size": [300, 40], "rotation": 90, "scale": [2, 3]}},
        {"kind": "text", "name": "Title", "textKey": "kill_title", "fontSize": 64, "alignment": "MiddleCenter",
         "wrap": false, "color": [0, 1, 0], "effect": "outline", "effectColor": "#0000FF", "effectDistance": [2, 2]},
        {"kind": "text", "name": "Plain", "text": "Hello"},
        {"kind": "button", "name": "Close", "interactable": false, "pressed": {"color": "#808080FF"}},
        {"kind": "toggle", "name": "Sound", "isOn": true},
        {"kind": "slider", "name": "Volume", "min": 0, "max": 10, "value": 4, "wholeNumbers": true},
        {"kind": "inputField", "name": "Nick", "maxLength": 12, "text": "Bob"},
        {"kind": "canvasGroup", "name": "Fade", "alpha": 0.5, "blocksPointer": false, "raycastTarget": true},
        {"kind": "vertical", "name": "List", "spacing": 8, "padding": [1, 2, 3, 4], "childAlignment": "UpperCenter",
         "active": false}
      ]})");
    // The real sprite store is needed because Bar's sprite id is checked below. The pointers found
    // from here on point into this tree, so root has to stay alive while they are used.
    const auto root = BuildLayout(layout, Options());
    EXPECT_EQ(root->name, "Popup");
    // With anchors spanning the whole parent, the size is a difference from the parent's: 40 units
    // narrower and 20 shorter.
    EXPECT_EQ(root->rect.sizeDelta, glm::vec2(-40, -20));
    ASSERT_EQ(root->childCount(), 9u);

    // The cast yields null both when the name is not found and when the element has another class,
    // so the assertion covers both before bar is used.
    auto* bar = dynamic_cast<Engine::UI::Image*>(root->Find("Bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->sprite, Engine::UI::kNoSprite);
    // Hex 80 is 128, so the alpha is 128 / 255, about 0.502 and not 0.5. The comparison is exact.
    EXPECT_EQ(bar->color, glm::vec4(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(bar->fillMethod, Engine::UI::FillMethod::Horizontal);
    EXPECT_EQ(bar->fillAmount, 0.25f);
    EXPECT_TRUE(bar->fillFromEnd);
    EXPECT_EQ(bar->rect.pivot, glm::vec2(0, 1));
    EXPECT_EQ(bar->rect.anchoredPosition, glm::vec2(10, -5));
    EXPECT_EQ(bar->rect.rotation, 90);
    EXPECT_EQ(bar->rect.scale, glm::vec2(2, 3));

    auto* title = dynamic_cast<Engine::UI::Text*>(root->Find("Title"));
    ASSERT_NE(title, nullptr);
    // The shown text went through the translate callback, while the key itself is kept beside it
    // for a later change of language.
    EXPECT_EQ(title->text(), "<kill_title>");
    EXPECT_EQ(title->translationKey, "kill_title");
    EXPECT_EQ(title->style.fontSize, 64);
    EXPECT_EQ(title->style.alignment, Engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(title->style.wrap);
    // Three numbers leave the alpha at 1, as the six-digit effectColor does below.
    EXPECT_EQ(title->style.color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(title->effect, Engine::UI::TextEffect::Outline);
    EXPECT_EQ(title->effectColor, glm::vec4(0, 0, 1, 1));
    auto* plain = dynamic_cast<Engine::UI::Text*>(root->Find("Plain"));
    EXPECT_EQ(plain->text(), "Hello");
    EXPECT_TRUE(plain->translationKey.empty());

    auto* close = dynamic_cast<Engine::UI::Button*>(root->Find("Close"));
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->interactable);
    EXPECT_EQ(close->pressedLook.color, glm::vec4(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
    EXPECT_TRUE(dynamic_cast<Engine::UI::Toggle*>(root->Find("Sound"))->isOn());
    auto* volume = dynamic_cast<Engine::UI::Slider*>(root->Find("Volume"));
    EXPECT_EQ(volume->maxValue, 10);
    // 4 is whole and lies within 0 to 10, so neither rounding nor clamping alters it.
    EXPECT_EQ(volume->value(), 4);
    EXPECT_TRUE(volume->wholeNumbers);
    auto* nick = dynamic_cast<Engine::UI::InputField*>(root->Find("Nick"));
    EXPECT_EQ(nick->characterLimit, 12u);
    // Three characters fit the limit of 12, so nothing is cut.
    EXPECT_EQ(nick->text(), "Bob");
    auto* fade = dynamic_cast<Engine::UI::CanvasGroup*>(root->Find("Fade"));
    EXPECT_EQ(fade->alpha, 0.5f);
    EXPECT_FALSE(fade->blocksPointer);
    EXPECT_TRUE(fade->raycastTarget);
    auto* list = dynamic_cast<Engine::UI::LayoutGroup*>(root->Find("List"));
    EXPECT_EQ(list->axis, Engine::UI::LayoutGroup::Axis::Vertical);
    EXPECT_EQ(list->spacing, 8);
    // The list reads left, right, top, bottom, so the fourth number, 4, is the bottom.
    EXPECT_EQ(list->padding.bottom, 4);
    // An inactive element is still built, counted among the nine children and found by name.
    EXPECT_FALSE(list->active());

    // A second language: the texts that show keys follow; literal texts stay.
    Engine::UI::RetranslateTexts(*root, [](std::string_view key) { return "[" + std::string(key) + "]"; });
    // Square brackets around the bare key show that the stored key was translated again.
    // Translating the shown text would have given [<kill_title>].
    EXPECT_EQ(title->text(), "[kill_title]");
    EXPECT_EQ(plain->text(), "Hello");
}

// Sharing is seen through sprite ids: equal ids mean one stored picture, and the size is part of
// what makes a picture the same.
TEST_F(LayoutLoaderTest, TheSameSpriteAtTheSameSizeIsDrawnOnce) {
    const json layout = json::parse(R"({"children": [
        {"kind": "image", "sprite": "panel", "rect": {"size": [100, 100]}},
        {"kind": "image", "sprite": "panel", "rect": {"size": [100, 100]}},
        {"kind": "image", "sprite": "panel", "rect": {"size": [200, 100]}}]})");
    const auto root = BuildLayout(layout, Options());
    // Casting to a reference throws on a wrong class, so no null check is needed.
    const auto sprite = [&](size_t i) { return dynamic_cast<Engine::UI::Image&>(root->child(i)).sprite; };
    EXPECT_EQ(sprite(0), sprite(1));
    // Same sprite name, but 200 wide instead of 100, so it gets an id of its own.
    EXPECT_NE(sprite(0), sprite(2));
}

TEST_F(LayoutLoaderTest, AFileThatIsNotJsonIsNamed) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "crowd_layout_loader_bad.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read. The text stops where a value is due, so it can't parse.
    std::ofstream(file) << "{\"kind\": ";
    try {
        Engine::UI::ReadLayoutFile(file);
        FAIL() << "read a broken file";
    } catch (const LayoutError& e) {
        // Only the start is compared, since the rest is the parser's own wording.
        EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": not valid JSON: ", 0), 0u) << e.what();
    }
    std::filesystem::remove(file);
    // With the file gone the same path now tests a missing file, which must raise the same error
    // type as a broken one.
    EXPECT_THROW(Engine::UI::ReadLayoutFile(file), LayoutError);
}

}  // namespace
