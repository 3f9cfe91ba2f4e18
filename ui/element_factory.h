#pragma once
// ElementFactory: how a widget makes the elements of one more instance of a template (a mark, a scores-bar blob, a
// result row) under a parent element: in the game it instantiates a layout file, in a test it builds elements in
// code. It returns the instance's root element, or nullptr when it could not make one.
#include <functional>

namespace Engine::UI {
class Element;
}

namespace UI {

using ElementFactory = std::function<Engine::UI::Element*(Engine::UI::Element& parent)>;

}  // namespace UI
