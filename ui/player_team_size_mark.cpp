/*
 * Keeps a badge beside a unit, with its crowd size and its player's name. BindElements gathers the
 * elements by name, Init tints them and sets the name once, OnInView switches between the two sets
 * of elements and offsets, and LateUpdate refreshes the angle, number, scale and pivot.
 */
#include "ui/player_team_size_mark.h"

#include "engine/ui/element.h"
#include "engine/ui/text.h"
#include "match/unit.h"
#include "profile/user.h"
#include "ui/graphic.h"
#include "ui/local_user.h"

namespace UI::Gameplay {
namespace {

// Walks the whole subtree, the root included, parents before children. Only the start of a name
// counts, so "TintInView" would be tinted but not switched with the view.
void CollectByPrefix(Engine::UI::Element& root, std::string_view prefix, std::vector<Engine::UI::Element*>& out) {
    if (root.name.starts_with(prefix)) out.push_back(&root);
    for (size_t i = 0; i < root.childCount(); ++i) CollectByPrefix(root.child(i), prefix, out);
}

}  // namespace

void PlayerTeamSizeMark::BindElements(Engine::UI::Element& view) {
    UIPositionFrom3D::BindElements(view);
    rotateTransform = view.Find("Rotate");
    nickname = FindElement<Engine::UI::Text>(view, "Nickname");
    size = FindElement<Engine::UI::Text>(view, "Size");
    // The lists are appended to below, so without clearing them a second binding would keep the
    // elements of the first.
    graphics.clear();
    visibleInView.clear();
    visibleOutOfView.clear();
    CollectByPrefix(view, "Tint", graphics);
    CollectByPrefix(view, "InView", visibleInView);
    CollectByPrefix(view, "OutOfView", visibleOutOfView);
}

void PlayerTeamSizeMark::Init(::Gameplay::Units::Unit& target) {
    unit = Engine::Ref<::Gameplay::Units::Unit>(&target);
    const auto* player = target.Player();
    const glm::vec4 color = SkinColor(player);
    for (Engine::UI::Element* graphic : graphics) SetGraphicColor(*graphic, color);
    if (nickname && player && player->User) nickname->SetText(player->User->Name());
}

void PlayerTeamSizeMark::OnInView(bool inView) {
    for (Engine::UI::Element* element : visibleInView) element->SetActive(inView);
    for (Engine::UI::Element* element : visibleOutOfView) element->SetActive(!inView);
    if (rect) rect->rect.anchoredPosition = inView ? positionInView : positionOutOfView;
}

void PlayerTeamSizeMark::LateUpdate() {
    UIPositionFrom3D::LateUpdate();
    if (rotateTransform) rotateTransform->rect.rotation = AngleFromCenter(Anchor());
    // The count is read anew in each LateUpdate, as the crowd can change size, and the last number
    // stays once the unit is gone.
    if (const ::Gameplay::Units::Unit* leader = unit.Get(); leader && size) SetNumber(*size, leader->CrowdSize());
    if (!rect) return;
    rect->rect.scale = glm::vec2(ScaleFor(ClampDistance));
    // On the border the badge's pivot moves with its anchor, so the whole badge stays inside the screen.
    rect->rect.pivot = InView() ? glm::vec2(0.5f, 0) : Anchor();
}

}  // namespace UI::Gameplay
