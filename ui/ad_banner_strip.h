#pragma once
// AdBannerStrip: the built-in provider's banner, a strip promoting one of the game's skins in the band at the bottom
// edge of the screen that the match's interface keeps free (kBandHeight units). Drawn in the overlay layer of the
// game's canvas, under any full-screen card. The alignment flags place it (bottom or top, horizontal centre, left or
// right); the offsets keep it that far in from the edges it is aligned to. Its text follows the language. It never
// takes the keyboard's focus (ui/interface_focus.h).
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "foundation/event.h"

namespace Engine::UI {
class Element;
class Text;
}  // namespace Engine::UI

namespace UI {

class AdBannerStrip : public Engine::Component {
public:
    /// The band at the bottom edge the match's layout leaves free, canvas units.
    static constexpr float kBandHeight = 150;
    /// The strip's height: the band less the offset below and as much room above.
    static constexpr float kHeight = 130;
    static constexpr const char* kBannerName = "AdBanner";

    AdBannerStrip(int alignment, int offsetX, int offsetY, std::string skinName, glm::vec4 color);

    /// The strip's element in the canvas.
    Engine::UI::Element* View() const { return _strip; }

    void Awake() override;

private:
    /// The badge, the skin's name and the pitch, in the current language.
    std::string LabelText() const;

    int _alignment, _offsetX, _offsetY;
    std::string _skinName;
    glm::vec4 _color;
    Engine::UI::Element* _strip = nullptr;
    Engine::UI::Text* _label = nullptr;
    Brimlark::ScopedConnection _languageChanged;
};

}  // namespace UI
