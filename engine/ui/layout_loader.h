#pragma once
// Layouts as data: an element subtree described in JSON, built under any element of a canvas. The description knows
// nothing of what the elements mean; the caller wires their handlers afterwards by finding them by name.
//
//   {"kind": "image", "name": "Panel", "sprite": "panel", "color": "#FFFFFFCC",
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -40]},
//    "children": [{"kind": "text", "name": "Title", "textKey": "options_title", "fontSize": 64,
//                  "alignment": "MiddleCenter", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
//                  "pivot": [0.5, 1], "size": [0, 120]}},
//                 {"kind": "button", "name": "Close", "sprite": "close", "pressed": {"color": "#C8C8C8FF"}}]}
//
// Every element takes "kind" (group when left out), "name", "rect" {anchorMin, anchorMax, pivot, position, size,
// rotation, scale}, "active", "raycastTarget" and "children". By kind:
//   image:        sprite (resources/ui/<sprite>.svg), color, fillMethod (none, horizontal, vertical, radial),
//                 fillAmount, fillOrigin (start, end)
//   text:         text or textKey (translated through the caller's function, the key kept on the text), fontSize,
//                 alignment (UpperLeft .. LowerRight), wrap, richText, color, effect (none, outline, shadow),
//                 effectColor, effectDistance
//   button:       the image's fields, interactable, and the looks normal / pressed / disabled {color, sprite}
//   toggle:       the button's fields, isOn, checkmark {color, sprite}
//   slider:       min, max, value, wholeNumbers, vertical, interactable, background / fill / handle {color, sprite}
//   inputField:   the image's fields, text, maxLength, interactable
//   canvasGroup:  alpha, blocksPointer, interactable
//   horizontal, vertical (layout groups): spacing, padding [left, right, top, bottom], childAlignment,
//                 stretchAcross
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1. A field the kind does not take is an
// error, as is a value of the wrong type; every error names the file and the field's path:
//   resources/screens/KillPopup.json: root.children[1].rect.anchorMin: expected two numbers
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/element.h"

namespace Engine::UI {

class SpriteSheet;

/// A layout that cannot be read or built: "<file>: <field path>: <what is wrong>".
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Translates a key for a text's "textKey".
using Translate = std::function<std::string(std::string_view key)>;

struct LayoutOptions {
    /// The file the description came from, named in errors.
    std::string fileName;
    /// Where "sprite": "<name>" is found: <spriteFolder>/<name>.svg.
    std::filesystem::path spriteFolder;
    /// The sheet the sprites go to (the canvas's); nullptr checks the description and the sprite files only.
    SpriteSheet* sprites = nullptr;
    /// Translates "textKey"s; nullptr shows the keys as they are.
    Translate translate;
    /// The screen the canvas is laid out for: a stretched image's sprite is drawn for its size on it.
    glm::vec2 referenceResolution = kReferenceResolution;
};

/// Reads a JSON file; LayoutError naming the file when it is missing or not valid JSON.
nlohmann::json ReadLayoutFile(const std::filesystem::path& file);

/// Builds the element `description` describes (and its subtree), not yet in any tree. `path` names it in errors.
std::unique_ptr<Element> BuildLayout(const nlohmann::json& description, const LayoutOptions& options,
                                     const std::string& path = "root");

/// Translates again every text in the subtree that shows a translation key.
void RetranslateTexts(Element& root, const Translate& translate);

}  // namespace Engine::UI
