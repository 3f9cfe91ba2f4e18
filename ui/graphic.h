#pragma once
// What the interface's widgets do with the elements of their layout: tint a graphic whatever its kind, find a named
// element of a kind, add a click handler to a button that may have one already, and format a count without
// allocating.
#include <functional>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/ui/element.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace UI {

/// Tints a graphic: an image's (or a button's) colour, or a text's; other elements are left as they are.
void SetGraphicColor(Engine::UI::Element& graphic, const glm::vec4& color);
/// A graphic's colour (white for an element without one).
glm::vec4 GraphicColor(const Engine::UI::Element& graphic);

/// The first element named `name` in `root`'s subtree (root included) when it is a T; nullptr otherwise.
template <class T>
T* FindElement(Engine::UI::Element& root, std::string_view name) {
    return dynamic_cast<T*>(root.Find(name));
}

/// Every element of the subtree (root included) that paints a picture: images, buttons and texts.
void CollectGraphics(Engine::UI::Element& root, std::vector<Engine::UI::Element*>& out);

/// Adds `handler` to the button's click: it runs after whatever the button called on a click before.
void AddClickListener(Engine::UI::Button& button, std::function<void()> handler);

/// Shows the number in decimal on the text (`minDigits` pads with zeros); allocates nothing once the text's string
/// has room for it.
void SetNumber(Engine::UI::Text& text, int value, int minDigits = 1);

/// Shows or hides an optional element (nothing when it is null).
inline void SetActive(Engine::UI::Element* element, bool value) {
    if (element) element->SetActive(value);
}

}  // namespace UI
