#pragma once
// TextFitter: shrinks texts that do not fit their boxes. Each text keeps the size its layout gives it while it fits;
// a longer text (another language, a longer name) is laid out one unit smaller at a time, down to a share of that
// size, until it fits its box. Fit() does the work only for a text whose words or box changed since it last fitted,
// so calling it every frame costs a comparison a text.
//
//   _fitter.Add(*header);          // once, when the screen binds its elements
//   _fitter.Fit();                 // every frame, or after the texts change
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/text_layout.h"

namespace Engine::UI {
class Text;
}

namespace UI {

class TextFitter {
public:
    /// The smallest size a text is given, as a share of its layout's size.
    static constexpr float kSmallestShare = 0.6f;

    /// Fits `text` from now on, from the font size it has now.
    void Add(Engine::UI::Text& text);
    /// Forgets every text.
    void Clear() { _texts.clear(); }
    /// Fits every text whose words or box changed since the last call. Texts not shown are left for later.
    void Fit();

private:
    struct Fitted {
        Engine::UI::Text* text = nullptr;
        float authoredSize = 0;
        std::string fittedText;
        glm::vec2 fittedBox{0};
    };
    std::vector<Fitted> _texts;
    Engine::UI::TextLayout _layout;
};

}  // namespace UI
