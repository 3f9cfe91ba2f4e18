/*
 * Shrinks registered texts by trial layout: Add records the current font size as the ceiling, and
 * Fit restarts from it after each change, so shorter words can grow back.
 */
#include "ui/text_fitter.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace UI {

void TextFitter::Add(Engine::UI::Text& text) { _texts.push_back({&text, text.style.fontSize, {}, {}}); }

void TextFitter::Fit() {
    for (Fitted& fitted : _texts) {
        Engine::UI::Text& text = *fitted.text;
        Engine::UI::Canvas* canvas = text.canvas();
        const glm::vec2 box = text.localRect().size;
        // Skipping before the record is updated leaves a hidden text still due for fitting.
        if (!canvas || !text.activeInHierarchy() || box.x <= 0 || box.y <= 0) continue;
        if (text.text() == fitted.fittedText && box == fitted.fittedBox) continue;
        fitted.fittedText.assign(text.text());
        fitted.fittedBox = box;
        const float pixelsPerUnit = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
        const float smallest = fitted.authoredSize * kSmallestShare;
        Engine::UI::TextStyle style = text.style;
        // An authored size of 24 has a floor of 14.4: sizes 24 to 15 are tried, then 14 ends the
        // loop and is raised to 14.4.
        for (style.fontSize = fitted.authoredSize; style.fontSize > smallest; style.fontSize -= 1) {
            _layout.Run(text.text(), style, box, pixelsPerUnit, canvas->glyphs());
            const glm::vec2 extent = _layout.extent();
            if (extent.x <= box.x && extent.y <= box.y) break;
        }
        text.style.fontSize = std::max(style.fontSize, smallest);
    }
}

}  // namespace UI
