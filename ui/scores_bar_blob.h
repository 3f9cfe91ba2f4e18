#pragma once
// ScoresBarBlob: one crowd on the scores bar, a blob in the crowd's skin colour that slides along the bar to the
// crowd's size relative to the largest seen, labelled with the crowd's place.
//
// Elements: the blob's own element is the one it is bound to; "Graphic" (tinted), "Place" (text).
#include "engine/core/component.h"
#include "match/crowd.h"

namespace Engine::UI {
class Element;
class Text;
}  // namespace Engine::UI

namespace UI::Gameplay {

class ScoresBarBlob : public Engine::Component {
public:
    /// Takes the crowd's skin colour; optional.
    Engine::UI::Element* graphic = nullptr;
    /// Shows the place, 1 for the largest crowd; optional.
    Engine::UI::Text* place = nullptr;
    /// The crowd shown; set by Init.
    ::Gameplay::Crowd* Crowd = nullptr;
    /// The blob's own rectangle, whose anchors place it on the bar.
    Engine::UI::Element* rect = nullptr;

    void BindElements(Engine::UI::Element& view);
    /// Keeps the crowd and tints the graphic with its player's skin colour.
    void Init(::Gameplay::Crowd& crowd);
    /// Moves the anchors toward (normalizedPosition, 0.5) by the step's share of the gap (about the whole gap per
    /// second) and shows placeIndex + 1.
    void UpdatePosition(float normalizedPosition, int placeIndex);
};

}  // namespace UI::Gameplay
