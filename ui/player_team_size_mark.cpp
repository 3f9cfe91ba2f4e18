#include "ui/player_team_size_mark.h"

#include "engine/core/game_object.h"
#include "engine/ui/element.h"
#include "engine/ui/text.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "match/unit.h"
#include "profile/user.h"
#include "ui/graphic.h"
#include "ui/local_user.h"

namespace UI::Gameplay {
namespace {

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
    body = view.Find("TintPlate");
    if (!body) body = &view;
    biggerThanPlayer = view.Find("Bigger");
    smallerThanPlayer = view.Find("Smaller");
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
    if (const ::Gameplay::Units::Unit* leader = unit.Get()) {
        if (size) SetNumber(*size, leader->CrowdSize());
        ShowComparison(*leader);
    }
    if (!rect) return;
    rect->rect.scale = glm::vec2(ScaleFor(ClampDistance));
    // On the border the badge's pivot moves with its anchor, so the whole badge stays inside the screen.
    rect->rect.pivot = InView() ? glm::vec2(0.5f, 0) : Anchor();
    rect->rect.anchoredPosition = InView() ? positionInView : positionOutOfView;
    if (!InView()) TakeEdgePlace();
}

void PlayerTeamSizeMark::ShowComparison(const ::Gameplay::Units::Unit& leader) {
    const ::Gameplay::CrowdController* crowds =
        ::Gameplay::CrowdController::IsInstanced() ? ::Gameplay::CrowdController::Instance() : nullptr;
    const ::Gameplay::Crowd* players = crowds ? crowds->LocalPlayerCrowd() : nullptr;
    const ::Gameplay::Crowd* theirs = leader.Crowd();
    const int difference = players && theirs && theirs != players ? theirs->Count() - players->Count() : 0;
    if (biggerThanPlayer) biggerThanPlayer->SetActive(difference > 0);
    if (smallerThanPlayer) smallerThanPlayer->SetActive(difference < 0);
}

void PlayerTeamSizeMark::TakeEdgePlace() {
    HUDMarks* marks = gameObject().GetComponentInParent<HUDMarks>();
    const Engine::UI::Element* area = rect->parent();
    if (!marks || !body || !area) return;
    // The body's rectangle in the area (from its lower-left corner), as the coming layout will place it.
    const Engine::UI::UiRect& areaRect = area->localRect();
    const glm::vec2 pivot = Engine::UI::PivotInParent(rect->rect, areaRect) - areaRect.min;
    const glm::vec2 scale = rect->rect.scale;
    const glm::vec2 centre = pivot + (glm::vec2(0.5f) - rect->rect.pivot) * rect->rect.sizeDelta * scale +
                             (body == rect ? glm::vec2(0) : body->rect.anchoredPosition * scale);
    const glm::vec2 bodySize = body->rect.sizeDelta * scale;
    const Engine::UI::UiRect wanted{centre - bodySize * 0.5f, bodySize};
    // A badge on a side edge (or in a corner) stacks up and down it; one on the top or bottom edge, across it.
    const glm::vec2 anchor = Anchor();
    const bool onSide = anchor.x <= 0 || anchor.x >= 1;
    const Engine::UI::UiRect placed =
        marks->EdgeBadges().Claim(wanted, onSide ? EdgeBadgeStack::Slide::Vertical : EdgeBadgeStack::Slide::Horizontal);
    rect->rect.anchoredPosition += placed.min - wanted.min;
}

}  // namespace UI::Gameplay
