/*
 * Slides one crowd's blob along the bar and writes its place. BindElements must come before Init,
 * which tints the graphic it found.
 */
#include "ui/scores_bar_blob.h"

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "ui/graphic.h"
#include "ui/local_user.h"

namespace UI::Gameplay {

void ScoresBarBlob::BindElements(Engine::UI::Element& view) {
    rect = &view;
    graphic = view.Find("Graphic");
    place = FindElement<Engine::UI::Text>(view, "Place");
}

void ScoresBarBlob::Init(::Gameplay::Crowd& crowd) {
    Crowd = &crowd;
    if (graphic) SetGraphicColor(*graphic, SkinColor(crowd.Player()));
}

void ScoresBarBlob::UpdatePosition(float normalizedPosition, int placeIndex) {
    if (rect) {
        const glm::vec2 target(normalizedPosition, 0.5f);
        Engine::UI::RectTransform& transform = rect->rect;
        // Each call closes a deltaTime share of the gap: with a step of 0.02, an x of 0.2 heading
        // for 0.7 becomes 0.21.
        transform.anchorMin += (target - transform.anchorMin) * Engine::Time::deltaTime();
        transform.anchorMax = transform.anchorMin;
    }
    if (place) SetNumber(*place, placeIndex + 1);
}

}  // namespace UI::Gameplay
