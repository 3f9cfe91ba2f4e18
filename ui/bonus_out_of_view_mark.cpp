/*
 * Turns, scales and shows a pointer toward a bonus. BindElements finds the elements and Init sets
 * the bonus; each LateUpdate lets the base class run first, then works from its anchor, distance
 * and view state.
 */
#include "ui/bonus_out_of_view_mark.h"

#include "engine/ui/element.h"
#include "ui/graphic.h"
#include "ui/player_team_size_mark.h"

namespace UI::Gameplay {
namespace {

void CollectOutOfView(Engine::UI::Element& root, std::vector<Engine::UI::Element*>& out) {
    // A match does not end the search: its children are visited too, so nested matches are all
    // listed.
    if (root.name.starts_with("OutOfView")) out.push_back(&root);
    for (size_t i = 0; i < root.childCount(); ++i) CollectOutOfView(root.child(i), out);
}

}  // namespace

void BonusOutOfViewMark::BindElements(Engine::UI::Element& view) {
    UIPositionFrom3D::BindElements(view);
    rotateTransform = view.Find("Rotate");
    // Binding again must not keep pointers into the previous view.
    visibleObjects.clear();
    CollectOutOfView(view, visibleObjects);
}

void BonusOutOfViewMark::Init(::Gameplay::Bonuses::BonusesController::BonusBehaviour& target) {
    _bonus = Engine::Ref<::Gameplay::Bonuses::BonusesController::BonusBehaviour>(&target);
}

void BonusOutOfViewMark::OnInView(bool inView) {
    for (Engine::UI::Element* element : visibleObjects) element->SetActive(!inView);
}

void BonusOutOfViewMark::LateUpdate() {
    UIPositionFrom3D::LateUpdate();
    if (rotateTransform) rotateTransform->rect.rotation = AngleFromCenter(Anchor());
    if (!rect) return;
    rect->rect.scale = glm::vec2(PlayerTeamSizeMark::ScaleFor(ClampDistance));
    // Off screen the pivot follows the anchor, so at anchor (1, 0.5) the mark's right edge sits on
    // the border and the rest lies inside.
    rect->rect.pivot = InView() ? glm::vec2(0.5f) : Anchor();
    // A bonus waiting for its first placement (or taken and not yet back) is not on the map.
    const auto* bonus = _bonus.Get();
    const bool placed = bonus && bonus->IsActive();
    for (Engine::UI::Element* element : visibleObjects) element->SetActive(placed && !InView());
}

}  // namespace UI::Gameplay
