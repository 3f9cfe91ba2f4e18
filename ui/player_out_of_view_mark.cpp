/*
 * Shows an arrow only while its target is out of view and turns it by the angle of its anchor from
 * the centre. Init tints the graphic that BindElements settled, so binding comes first.
 */
#include "ui/player_out_of_view_mark.h"

#include "engine/ui/element.h"
#include "match/unit.h"
#include "ui/graphic.h"
#include "ui/local_user.h"

namespace UI::Gameplay {

void PlayerOutOfViewMark::BindElements(Engine::UI::Element& view) {
    UIPositionFrom3D::BindElements(view);
    canvasRenderer = view.Find("Arrow");
    if (!canvasRenderer) canvasRenderer = &view;
    graphic = view.Find("Graphic");
    // Runs after canvasRenderer has its own fallback, so graphic is not null once bound.
    if (!graphic) graphic = canvasRenderer;
}

void PlayerOutOfViewMark::Init(::Gameplay::Units::Unit& target) {
    if (graphic) SetGraphicColor(*graphic, SkinColor(target.Player()));
}

void PlayerOutOfViewMark::OnInView(bool inView) { SetActive(canvasRenderer, !inView); }

void PlayerOutOfViewMark::LateUpdate() {
    UIPositionFrom3D::LateUpdate();
    if (rect) rect->rect.rotation = AngleFromCenter(Anchor());
}

}  // namespace UI::Gameplay
