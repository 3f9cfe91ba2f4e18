/*
 * Turns a JSON description into a tree of UI elements and refuses whatever it does not recognise.
 * ReadLayoutFile parses the file, and BuildLayout hands the result to a Builder, which makes one
 * element per object and calls itself for the children. Small typed readers check each value, and
 * the first bad one ends the whole build with a LayoutError that names the file and the path to
 * the value. A field left out keeps the element's own default. RetranslateTexts works later on a
 * finished tree, using the translation keys that the build stored in its texts.
 */
#include "engine/ui/layout_loader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_sheet.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Engine::UI {

namespace {

using nlohmann::json;

// Pairs the spelling used in a layout file with its value. Enum searches a table of these and also
// builds its error message from it, so a new entry is both accepted and listed at once.
template <class E>
struct Named {
    const char* name;
    E value;
};

constexpr std::array<Named<FillMethod>, 4> kFillMethods{{{"none", FillMethod::None},
                                                         {"horizontal", FillMethod::Horizontal},
                                                         {"vertical", FillMethod::Vertical},
                                                         {"radial", FillMethod::Radial}}};
constexpr std::array<Named<TextAnchor>, 9> kAnchors{{{"UpperLeft", TextAnchor::UpperLeft},
                                                     {"UpperCenter", TextAnchor::UpperCenter},
                                                     {"UpperRight", TextAnchor::UpperRight},
                                                     {"MiddleLeft", TextAnchor::MiddleLeft},
                                                     {"MiddleCenter", TextAnchor::MiddleCenter},
                                                     {"MiddleRight", TextAnchor::MiddleRight},
                                                     {"LowerLeft", TextAnchor::LowerLeft},
                                                     {"LowerCenter", TextAnchor::LowerCenter},
                                                     {"LowerRight", TextAnchor::LowerRight}}};
constexpr std::array<Named<TextEffect>, 3> kEffects{
    {{"none", TextEffect::None}, {"outline", TextEffect::Outline}, {"shadow", TextEffect::Shadow}}};
// Read into Image::fillFromEnd, so "end" means the right, the top or counter-clockwise, depending
// on the fill method.
constexpr std::array<Named<bool>, 2> kOrigins{{{"start", false}, {"end", true}}};

// Accepted for every kind. A field must be in one of these lists or in an allow call in Build as
// well as being read somewhere; if it is only read, the unknown-field check refuses the layout
// first.
const std::vector<std::string> kCommon{"kind", "name", "rect", "active", "raycastTarget", "children"};
const std::vector<std::string> kImageFields{"sprite", "color", "fillMethod", "fillAmount", "fillOrigin"};
const std::vector<std::string> kButtonFields{"interactable", "normal", "pressed", "disabled"};

// Keeps only a reference to the options and no state between elements, so one Builder serves the
// whole recursion. The options must outlive it.
class Builder {
public:
    explicit Builder(const LayoutOptions& options) : _options(options) {}

    // Builds one element and everything below it. The order is fixed: create by kind, refuse
    // unknown fields, read the rect, read the fields of the kind, then add the children. If any
    // step throws, the unique_ptr releases the part already built, so a caller gets a complete
    // tree or none.
    std::unique_ptr<UI::Element> Build(const json& j, const std::string& path) {
        if (!j.is_object()) Fail(path, "expected an object");
        // An object without a kind is a group, so {} is a valid, plain element.
        const std::string kind = j.contains("kind") ? String(j.at("kind"), path + ".kind") : "group";
        std::unique_ptr<UI::Element> element;
        std::vector<std::string> allowed = kCommon;
        // Adds to the common fields; a kind may call it several times, as toggle does for its
        // image, button and own fields.
        const auto allow = [&](const std::vector<std::string>& more) {
            allowed.insert(allowed.end(), more.begin(), more.end());
        };
        if (kind == "group") {
            element = std::make_unique<UI::Element>();
        } else if (kind == "image") {
            element = std::make_unique<Image>();
            allow(kImageFields);
        } else if (kind == "text") {
            element = std::make_unique<Text>();
            allow({"text", "textKey", "fontSize", "alignment", "wrap", "richText", "color", "effect", "effectColor",
                   "effectDistance"});
        } else if (kind == "button") {
            element = std::make_unique<Button>();
            allow(kImageFields);
            allow(kButtonFields);
        } else if (kind == "toggle") {
            element = std::make_unique<Toggle>();
            allow(kImageFields);
            allow(kButtonFields);
            allow({"isOn", "checkmark"});
        } else if (kind == "slider") {
            element = std::make_unique<Slider>();
            allow({"min", "max", "value", "wholeNumbers", "vertical", "interactable", "background", "fill", "handle"});
        } else if (kind == "inputField") {
            element = std::make_unique<InputField>();
            allow(kImageFields);
            allow({"text", "maxLength", "interactable"});
        } else if (kind == "canvasGroup") {
            element = std::make_unique<CanvasGroup>();
            allow({"alpha", "blocksPointer", "interactable"});
        } else if (kind == "horizontal" || kind == "vertical") {
            element = std::make_unique<LayoutGroup>(kind == "horizontal" ? LayoutGroup::Axis::Horizontal
                                                                         : LayoutGroup::Axis::Vertical);
            allow({"spacing", "padding", "childAlignment", "stretchAcross"});
        } else {
            Fail(path + ".kind", "unknown kind \"" + kind +
                                     "\" (expected group, image, text, button, toggle, slider, inputField, "
                                     "canvasGroup, horizontal or vertical)");
        }
        // Catches misspellings that would otherwise be silently ignored: "colour" on an image
        // fails with "unknown field for an image". Reading kind[0] is valid because an empty kind
        // has already failed as unknown.
        for (const auto& [key, value] : j.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                Fail(path + "." + key, std::string("unknown field for ") +
                                           (std::string("aeiou").find(kind[0]) != std::string::npos ? "an " : "a ") +
                                           kind);

        UI::Element& e = *element;
        if (j.contains("name")) e.name = String(j.at("name"), path + ".name");
        // Must come before the fields of the kind, because Sprite works out the drawing size from
        // this rect.
        if (j.contains("rect")) Rect(j.at("rect"), path + ".rect", e.rect);
        if (j.contains("raycastTarget")) e.raycastTarget = Bool(j.at("raycastTarget"), path + ".raycastTarget");

        // The casts run from derived to base. A toggle is also a Button, and buttons and input
        // fields are also Images, so testing Image or Button earlier would take the wrong branch
        // and leave accepted fields such as "isOn" unread.
        if (auto* toggle = dynamic_cast<Toggle*>(&e)) {
            ButtonFields(j, path, *toggle);
            if (j.contains("isOn")) toggle->SetIsOn(Bool(j.at("isOn"), path + ".isOn"), false);
            // The checkmark's sprite is drawn for the size of the toggle, whose rect is passed
            // here, not for the checkmark's own.
            if (j.contains("checkmark")) Look(j.at("checkmark"), path + ".checkmark", toggle->checkmark(), e.rect);
        } else if (auto* button = dynamic_cast<Button*>(&e)) {
            ButtonFields(j, path, *button);
        } else if (auto* field = dynamic_cast<InputField*>(&e)) {
            ImageFields(j, path, *field);
            // The limit goes in before the text because SetText cuts to it: a maxLength of 3 with
            // "hello" leaves "hel".
            if (j.contains("maxLength")) field->characterLimit = Count(j.at("maxLength"), path + ".maxLength");
            if (j.contains("interactable")) field->interactable = Bool(j.at("interactable"), path + ".interactable");
            if (j.contains("text")) field->SetText(String(j.at("text"), path + ".text"));
        } else if (auto* image = dynamic_cast<Image*>(&e)) {
            ImageFields(j, path, *image);
        } else if (auto* text = dynamic_cast<Text*>(&e)) {
            TextFields(j, path, *text);
        } else if (auto* slider = dynamic_cast<Slider*>(&e)) {
            SliderFields(j, path, *slider);
        } else if (auto* group = dynamic_cast<CanvasGroup*>(&e)) {
            if (j.contains("alpha")) group->alpha = Fraction(j.at("alpha"), path + ".alpha");
            if (j.contains("blocksPointer"))
                group->blocksPointer = Bool(j.at("blocksPointer"), path + ".blocksPointer");
            if (j.contains("interactable")) group->interactable = Bool(j.at("interactable"), path + ".interactable");
        } else if (auto* layout = dynamic_cast<LayoutGroup*>(&e)) {
            if (j.contains("spacing")) layout->spacing = Number(j.at("spacing"), path + ".spacing");
            if (j.contains("padding")) layout->padding = PaddingOf(j.at("padding"), path + ".padding");
            if (j.contains("childAlignment"))
                layout->childAlignment = Enum(j.at("childAlignment"), path + ".childAlignment", kAnchors);
            if (j.contains("stretchAcross"))
                layout->stretchAcross = Bool(j.at("stretchAcross"), path + ".stretchAcross");
        }

        if (j.contains("children")) {
            const json& children = j.at("children");
            if (!children.is_array()) Fail(path + ".children", "expected a list of elements");
            // The index becomes part of the path, so an error deep in the tree reads like
            // "….children[1].rect.size". The order in the list is the order in which the children
            // are added.
            for (size_t i = 0; i < children.size(); ++i)
                e.AddChild(Build(children[i], path + ".children[" + std::to_string(i) + "]"));
        }
        if (j.contains("active")) e.SetActive(Bool(j.at("active"), path + ".active"));
        return element;
    }

private:
    // Being noreturn lets the readers below end in a call to this without returning a value, and
    // lets the code after a check rely on the check having passed.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw LayoutError(_options.fileName + ": " + path + ": " + what);
    }

    float Number(const json& j, const std::string& path) const {
        if (!j.is_number()) Fail(path, "expected a number");
        return j.get<float>();
    }
    // A value that is not a number becomes -1, so one range test and one message cover both
    // mistakes. The negated comparison also refuses NaN, for which both comparisons are false.
    float Fraction(const json& j, const std::string& path) const {
        const float value = j.is_number() ? j.get<float>() : -1;
        if (!(value >= 0 && value <= 1)) Fail(path, "expected a number from 0 to 1");
        return value;
    }
    // Only JSON integers pass: 2 is accepted, 2.0 is not. The sign is tested as long long before
    // the conversion to size_t, where -1 would become a huge count.
    size_t Count(const json& j, const std::string& path) const {
        if (!j.is_number_integer() || j.get<long long>() < 0) Fail(path, "expected a whole number of 0 or more");
        return j.get<size_t>();
    }
    // Strict on purpose of type: 0, 1 and "true" all fail.
    bool Bool(const json& j, const std::string& path) const {
        if (!j.is_boolean()) Fail(path, "expected true or false");
        return j.get<bool>();
    }
    std::string String(const json& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "expected a string");
        return j.get<std::string>();
    }
    glm::vec2 Vec2(const json& j, const std::string& path) const {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            Fail(path, "expected two numbers");
        return {j[0].get<float>(), j[1].get<float>()};
    }
    // Names must match exactly, including case. Any value that is not a string falls through to
    // the same error as an unknown name.
    template <class E, size_t N>
    E Enum(const json& j, const std::string& path, const std::array<Named<E>, N>& names) const {
        if (j.is_string())
            for (const auto& n : names)
                if (j.get<std::string>() == n.name) return n.value;
        std::string list;
        // Joins the names as a sentence would: three effects give "none, outline or shadow", and
        // two origins give "start or end".
        for (size_t i = 0; i < N; ++i) list += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + names[i].name;
        Fail(path, "expected " + list);
    }

    // Accepts both notations and returns components from 0 to 1. Alpha starts at 1 and stays there
    // when only three components are given.
    glm::vec4 Color(const json& j, const std::string& path) const {
        const std::string expected =
            "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", or three or four numbers from 0 to 1";
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // The length and every digit are checked here, so the stoi calls below cannot throw.
            // The cast to unsigned char is needed because isxdigit is undefined for negative char
            // values.
            const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             std::all_of(s.begin() + 1, s.end(),
                                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
            if (!hex) Fail(path, expected);
            glm::vec4 color{1};
            // Each component takes two digits after the '#': 7 characters run i from 0 to 2, 9
            // characters from 0 to 3. "#FF800040" gives 1, 128/255 (about 0.50), 0 and 64/255
            // (about 0.25).
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i)
                color[static_cast<int>(i)] =
                    static_cast<float>(std::stoi(s.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
            return color;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(path, expected);
        glm::vec4 color{1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number() || j[i].get<float>() < 0 || j[i].get<float>() > 1) Fail(path, expected);
            color[static_cast<int>(i)] = j[i].get<float>();
        }
        return color;
    }

    // Fills an existing RectTransform in place. In the file "position" stands for anchoredPosition
    // and "size" for sizeDelta, so with spread anchors the size is added to the anchored span and
    // may be negative.
    void Rect(const json& j, const std::string& path, RectTransform& rect) const {
        if (!j.is_object()) Fail(path, "expected an object");
        static const std::vector<std::string> fields{"anchorMin", "anchorMax", "pivot", "position",
                                                     "size",      "rotation",  "scale"};
        for (const auto& [key, value] : j.items())
            if (std::find(fields.begin(), fields.end(), key) == fields.end())
                Fail(path + "." + key, "unknown field for a rect");
        // Limits both components to 0..1. Only the anchors go through it; the pivot may lie
        // outside the rectangle.
        const auto unit = [&](const char* key, glm::vec2& out) {
            if (!j.contains(key)) return;
            out = Vec2(j.at(key), path + "." + key);
            if (out.x < 0 || out.x > 1 || out.y < 0 || out.y > 1)
                Fail(path + "." + key, "expected two numbers from 0 to 1");
        };
        unit("anchorMin", rect.anchorMin);
        unit("anchorMax", rect.anchorMax);
        // Tested after both reads, so an anchor given alone is compared with the value the other
        // already had. Equal anchors are allowed.
        if (rect.anchorMin.x > rect.anchorMax.x || rect.anchorMin.y > rect.anchorMax.y)
            Fail(path + ".anchorMax", "must not lie below anchorMin");
        if (j.contains("pivot")) rect.pivot = Vec2(j.at("pivot"), path + ".pivot");
        if (j.contains("position")) rect.anchoredPosition = Vec2(j.at("position"), path + ".position");
        if (j.contains("size")) rect.sizeDelta = Vec2(j.at("size"), path + ".size");
        if (j.contains("rotation")) rect.rotation = Number(j.at("rotation"), path + ".rotation");
        if (j.contains("scale")) rect.scale = Vec2(j.at("scale"), path + ".scale");
    }

    Padding PaddingOf(const json& j, const std::string& path) const {
        if (!j.is_array() || j.size() != 4 ||
            !std::all_of(j.begin(), j.end(), [](const json& v) { return v.is_number(); }))
            Fail(path, "expected four numbers: left, right, top, bottom");
        // The order in the file is the order in which Padding declares its fields; reordering that
        // struct would swap the sides here.
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }

    /// The sprite of a name, drawn for the size the rectangle has on the reference screen.
    SpriteId Sprite(const json& j, const std::string& path, const RectTransform& rect) const {
        const std::string name = String(j, path);
        // Without separators or dots in the name, the path below is always an .svg directly inside
        // the sprite folder.
        const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        });
        if (!plain) Fail(path, "expected a sprite name (letters, digits, '_' and '-')");
        const std::filesystem::path file = _options.spriteFolder / (name + ".svg");
        // With the error_code overload a file system error counts as a missing file and ends in a
        // LayoutError, not in a filesystem exception.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) Fail(path, "no sprite file " + file.string());
        // Without a sprite sheet the name and the file have still been checked, so a layout can be
        // validated with nothing to draw into.
        if (!_options.sprites) return kNoSprite;
        // The anchored share of the reference resolution plus sizeDelta: anchors from 0 to 1 on a
        // width of 1920 with a sizeDelta of -40 give 1880 units. The lower bound of 1 keeps an
        // empty or negative size from reaching the sheet.
        const glm::vec2 units =
            glm::max(rect.sizeDelta + (rect.anchorMax - rect.anchorMin) * _options.referenceResolution, glm::vec2(1));
        std::string error;
        const std::optional<SpriteId> id = _options.sprites->SharedSvg(file, units, error);
        if (!id) Fail(path, error);
        return *id;
    }

    // Sets only what is given, so a look with just a color keeps the image's sprite. The rect is
    // the caller's choice because it decides the size the sprite is drawn for, and that need not
    // be the image's own.
    void Look(const json& j, const std::string& path, Image& image, const RectTransform& rect) const {
        if (!j.is_object()) Fail(path, "expected an object with color and sprite");
        for (const auto& [key, value] : j.items())
            if (key != "color" && key != "sprite") Fail(path + "." + key, "unknown field for a look");
        if (j.contains("color")) image.color = Color(j.at("color"), path + ".color");
        if (j.contains("sprite")) image.sprite = Sprite(j.at("sprite"), path + ".sprite", rect);
    }
    // The same rules for one state of a button, which is a ControlLook and not an Image.
    void Look(const json& j, const std::string& path, ControlLook& look, const RectTransform& rect) const {
        if (!j.is_object()) Fail(path, "expected an object with color and sprite");
        for (const auto& [key, value] : j.items())
            if (key != "color" && key != "sprite") Fail(path + "." + key, "unknown field for a look");
        if (j.contains("color")) look.color = Color(j.at("color"), path + ".color");
        if (j.contains("sprite")) look.sprite = Sprite(j.at("sprite"), path + ".sprite", rect);
    }

    // Shared by plain images, input fields and, through ButtonFields, buttons and toggles. The
    // image's rect must have been read already, since it sizes the sprite.
    void ImageFields(const json& j, const std::string& path, Image& image) const {
        if (j.contains("sprite")) image.sprite = Sprite(j.at("sprite"), path + ".sprite", image.rect);
        if (j.contains("color")) image.color = Color(j.at("color"), path + ".color");
        if (j.contains("fillMethod")) image.fillMethod = Enum(j.at("fillMethod"), path + ".fillMethod", kFillMethods);
        if (j.contains("fillAmount")) image.fillAmount = Fraction(j.at("fillAmount"), path + ".fillAmount");
        if (j.contains("fillOrigin")) image.fillFromEnd = Enum(j.at("fillOrigin"), path + ".fillOrigin", kOrigins);
    }

    // Covers toggles too. All three looks are drawn for the button's own rect, so they share one
    // size.
    void ButtonFields(const json& j, const std::string& path, Button& button) const {
        ImageFields(j, path, button);
        if (j.contains("interactable")) button.interactable = Bool(j.at("interactable"), path + ".interactable");
        if (j.contains("normal")) Look(j.at("normal"), path + ".normal", button.normalLook, button.rect);
        if (j.contains("pressed")) Look(j.at("pressed"), path + ".pressed", button.pressedLook, button.rect);
        if (j.contains("disabled")) Look(j.at("disabled"), path + ".disabled", button.disabledLook, button.rect);
    }

    void TextFields(const json& j, const std::string& path, Text& text) const {
        // Both would set the shown string, so giving the two together is an error and neither
        // silently wins.
        if (j.contains("text") && j.contains("textKey")) Fail(path + ".textKey", "give text or textKey, not both");
        if (j.contains("text")) text.SetText(String(j.at("text"), path + ".text"));
        if (j.contains("textKey")) {
            // The key stays on the text so that RetranslateTexts can look it up again. Without a
            // translate function the key itself is shown.
            text.translationKey = String(j.at("textKey"), path + ".textKey");
            if (text.translationKey.empty()) Fail(path + ".textKey", "expected a translation key");
            text.SetText(_options.translate ? _options.translate(text.translationKey) : text.translationKey);
        }
        if (j.contains("fontSize")) {
            text.style.fontSize = Number(j.at("fontSize"), path + ".fontSize");
            // Zero, negative sizes and NaN are all refused.
            if (!(text.style.fontSize > 0)) Fail(path + ".fontSize", "expected a number above 0");
        }
        if (j.contains("alignment")) text.style.alignment = Enum(j.at("alignment"), path + ".alignment", kAnchors);
        if (j.contains("wrap")) text.style.wrap = Bool(j.at("wrap"), path + ".wrap");
        if (j.contains("richText")) text.style.richText = Bool(j.at("richText"), path + ".richText");
        if (j.contains("color")) text.style.color = Color(j.at("color"), path + ".color");
        if (j.contains("effect")) text.effect = Enum(j.at("effect"), path + ".effect", kEffects);
        if (j.contains("effectColor")) text.effectColor = Color(j.at("effectColor"), path + ".effectColor");
        if (j.contains("effectDistance")) text.effectDistance = Vec2(j.at("effectDistance"), path + ".effectDistance");
    }

    // The range and wholeNumbers are read before the value, so SetValue runs with the slider's
    // final settings and not its defaults.
    void SliderFields(const json& j, const std::string& path, Slider& slider) const {
        if (j.contains("min")) slider.minValue = Number(j.at("min"), path + ".min");
        if (j.contains("max")) slider.maxValue = Number(j.at("max"), path + ".max");
        // Also compares a bound given alone with the default of the other, so a max below the
        // default min fails unless min is given too. Equal bounds pass.
        if (slider.minValue > slider.maxValue) Fail(path + ".max", "must not lie below min");
        if (j.contains("wholeNumbers")) slider.wholeNumbers = Bool(j.at("wholeNumbers"), path + ".wholeNumbers");
        if (j.contains("vertical")) slider.vertical = Bool(j.at("vertical"), path + ".vertical");
        if (j.contains("interactable")) slider.interactable = Bool(j.at("interactable"), path + ".interactable");
        if (j.contains("value")) slider.SetValue(Number(j.at("value"), path + ".value"), false);
        if (j.contains("background")) Look(j.at("background"), path + ".background", slider.background(), slider.rect);
        if (j.contains("fill")) Look(j.at("fill"), path + ".fill", slider.fill(), slider.rect);
        // The handle's sprite is sized by the handle's own rect, while the background and fill
        // above use the whole slider's.
        if (j.contains("handle")) Look(j.at("handle"), path + ".handle", slider.handle(), slider.handle().rect);
    }

    const LayoutOptions& _options;
};

}  // namespace

// Failures to open and to parse both come out as LayoutError, so a caller has one type to catch.
// An empty file opens but fails as invalid JSON.
nlohmann::json ReadLayoutFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LayoutError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw LayoutError(file.string() + ": not valid JSON: " + e.what());
    }
}

// The path is the prefix of every path in error messages. The Builder lives only for this call, so
// the options need not be kept afterwards.
std::unique_ptr<Element> BuildLayout(const nlohmann::json& description, const LayoutOptions& options,
                                     const std::string& path) {
    return Builder(options).Build(description, path);
}

// Walks the whole tree, inactive elements included, and sets the string of each text that has a
// key. Texts given literally have an empty key and keep what they show. An empty translate
// function puts the keys themselves on screen, as the build does.
void RetranslateTexts(Element& root, const Translate& translate) {
    if (auto* text = dynamic_cast<Text*>(&root); text && !text->translationKey.empty())
        text->SetText(translate ? translate(text->translationKey) : text->translationKey);
    for (size_t i = 0; i < root.childCount(); ++i) RetranslateTexts(root.child(i), translate);
}

}  // namespace Engine::UI
