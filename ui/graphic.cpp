/*
 * Helpers that work out an element's kind with dynamic_cast, so callers can tint or collect
 * graphics without knowing whether they hold an image or a text.
 */
#include "ui/graphic.h"

#include <cstdio>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace UI {

void SetGraphicColor(Engine::UI::Element& graphic, const glm::vec4& color) {
    if (auto* image = dynamic_cast<Engine::UI::Image*>(&graphic))
        image->color = color;
    else if (auto* text = dynamic_cast<Engine::UI::Text*>(&graphic))
        text->style.color = color;
}

glm::vec4 GraphicColor(const Engine::UI::Element& graphic) {
    if (const auto* image = dynamic_cast<const Engine::UI::Image*>(&graphic)) return image->color;
    if (const auto* text = dynamic_cast<const Engine::UI::Text*>(&graphic)) return text->style.color;
    return glm::vec4(1);
}

// Walks depth first, a parent before its children, and appends to out without clearing it.
void CollectGraphics(Engine::UI::Element& root, std::vector<Engine::UI::Element*>& out) {
    if (dynamic_cast<Engine::UI::Image*>(&root) || dynamic_cast<Engine::UI::Text*>(&root)) out.push_back(&root);
    for (size_t i = 0; i < root.childCount(); ++i) CollectGraphics(root.child(i), out);
}

void AddClickListener(Engine::UI::Button& button, std::function<void()> handler) {
    // An empty std::function is dropped here, because calling one on a click would throw.
    if (handler) button.AddClickListener(std::move(handler));
}

void SetNumber(Engine::UI::Text& text, int value, int minDigits) {
    char digits[16];
    // The star takes the width from minDigits: with 2, the value 7 becomes "07" and 123 stays
    // "123".
    const int length = std::snprintf(digits, sizeof digits, "%0*d", minDigits, value);
    text.SetText(std::string_view(digits, length > 0 ? static_cast<size_t>(length) : 0));
}

}  // namespace UI
