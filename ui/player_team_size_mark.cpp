/*
 * Keeps a leader's badge up to date: crowd size, comparison with the local player's crowd, and a
 * place on the screen that does not collide with other badges. BindElements collects the parts,
 * Init ties the badge to a leader, and LateUpdate then redoes the placing every frame. It first
 * puts the badge at its resting position, then TakePlace claims a free rectangle from the badge
 * places shared through HUDMarks and shifts the badge there. StretchStem finally draws a line from
 * the shifted badge back to the leader's point.
 */
#include "ui/player_team_size_mark.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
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

// Walks the tree depth first, the root included. Matching is by prefix, so "Tint" also collects
// "TintPlate", and the body is coloured with the rest.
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
    // With no plate the whole badge serves as the body; TakePlace and StretchStem compare body
    // with rect for this case.
    if (!body) body = &view;
    biggerThanPlayer = view.Find("Bigger");
    smallerThanPlayer = view.Find("Smaller");
    stem = view.Find("LeaderStem");
    // Emptied first, so binding again does not leave elements of an earlier view or list one
    // twice.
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
    // The name is written once here, while the crowd size is refreshed each frame.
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
    // Scale, pivot and position are all set before TakePlace, which computes the badge's rectangle
    // from them. Resetting the position each frame also matters because TakePlace adds its shift
    // to it; without the reset the shifts would pile up.
    rect->rect.scale = glm::vec2(ScaleFor(ClampDistance));
    // On the border the badge's pivot moves with its anchor, so the whole badge stays inside the screen.
    rect->rect.pivot = InView() ? glm::vec2(0.5f, 0) : Anchor();
    rect->rect.anchoredPosition = InView() ? positionInView : positionOutOfView;
    TakePlace();
}

void PlayerTeamSizeMark::ShowComparison(const ::Gameplay::Units::Unit& leader) {
    const ::Gameplay::CrowdController* crowds =
        ::Gameplay::CrowdController::IsInstanced() ? ::Gameplay::CrowdController::Instance() : nullptr;
    const ::Gameplay::Crowd* players = crowds ? crowds->LocalPlayerCrowd() : nullptr;
    const ::Gameplay::Crowd* theirs = leader.Crowd();
    // Zero hides both marks. It stands for equal crowds, for a missing crowd, and for the local
    // player's own badge. A leader with 12 against the player's 9 gives 3 and shows "Bigger".
    const int difference = players && theirs && theirs != players ? theirs->Count() - players->Count() : 0;
    if (biggerThanPlayer) biggerThanPlayer->SetActive(difference > 0);
    if (smallerThanPlayer) smallerThanPlayer->SetActive(difference < 0);
}

void PlayerTeamSizeMark::TakePlace() {
    HUDMarks* marks = gameObject().GetComponentInParent<HUDMarks>();
    const Engine::UI::Element* area = rect->parent();
    if (!marks || !body || !area) {
        // Nothing to claim a place from, so the badge stays at rest and the stem is worked out for
        // no shift.
        StretchStem(glm::vec2(0));
        return;
    }
    // The badge's centre and body in the area (from its lower-left corner), as the coming layout will place them.
    const Engine::UI::UiRect& areaRect = area->localRect();
    const glm::vec2 pivot = Engine::UI::PivotInParent(rect->rect, areaRect) - areaRect.min;
    const glm::vec2 scale = rect->rect.scale;
    // Steps from the pivot to the middle. With pivot (0.5, 0), size 100 by 40 and scale 1, the
    // centre lies 20 above the pivot.
    const glm::vec2 centre = pivot + (glm::vec2(0.5f) - rect->rect.pivot) * rect->rect.sizeDelta * scale;
    // The body's anchoredPosition is taken as its offset from the badge's centre, and its
    // sizeDelta as its full size, so the layout must anchor the body at the centre with a fixed
    // size.
    const glm::vec2 bodyCentre = centre + (body == rect ? glm::vec2(0) : body->rect.anchoredPosition * scale);
    const glm::vec2 bodySize = body->rect.sizeDelta * scale;
    Engine::UI::UiRect wanted{bodyCentre - bodySize * 0.5f, bodySize};
    glm::vec2 moved(0);
    if (InView()) {
        // Over the leader: the body and the nickname's letters move together.
        if (const std::optional<Engine::UI::UiRect> letters = NicknameLetters()) {
            const glm::vec2 low = glm::min(wanted.min, centre + letters->min);
            const glm::vec2 high = glm::max(wanted.max(), centre + letters->max());
            wanted = {low, high - low};
        }
        // Only the difference between the claimed and the wanted corner is kept, since the badge
        // moves as a whole.
        moved = marks->Badges().ClaimOnScreen(wanted).min - wanted.min;
    } else {
        // A badge on a side edge (or in a corner) stacks up and down it; one on the top or bottom edge, across it.
        const glm::vec2 anchor = Anchor();
        const bool onSide = anchor.x <= 0 || anchor.x >= 1;
        moved =
            marks->Badges().Claim(wanted, onSide ? BadgePlaces::Slide::Vertical : BadgePlaces::Slide::Horizontal).min -
            wanted.min;
    }
    rect->rect.anchoredPosition += moved;
    StretchStem(moved);
}

// The rectangle the nickname's letters cover, relative to the badge's centre, or nothing when no
// letters show. Taking the offset between two boxes of the same layout cancels the badge's own
// position, so last frame's layout still serves.
std::optional<Engine::UI::UiRect> PlayerTeamSizeMark::NicknameLetters() const {
    Engine::UI::Canvas* canvas = nickname ? nickname->canvas() : nullptr;
    if (!canvas || !nickname->activeInHierarchy() || nickname->text().empty()) return std::nullopt;
    // The nickname's box relative to the badge's centre, both as last laid out (on screen the badge is not scaled).
    const auto box = [](const Engine::UI::Element& element) {
        glm::vec2 low(INFINITY), high(-INFINITY);
        for (const glm::vec2& corner : element.CanvasCorners()) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        return Engine::UI::UiRect{low, high - low};
    };
    const Engine::UI::UiRect badge = box(*rect);
    const Engine::UI::UiRect name = box(*nickname);
    _nicknameLayout.Run(nickname->text(), nickname->style, name.size, canvas->scaleFactor(), canvas->glyphs());
    // Text larger than its box counts only up to the box's size.
    const glm::vec2 letters = glm::min(_nicknameLayout.extent(), name.size);
    if (letters.x <= 0 || letters.y <= 0) return std::nullopt;
    // The letters stand on the box's lower edge, centred across it.
    const glm::vec2 lowerCentre(name.min.x + name.size.x * 0.5f, name.min.y);
    const glm::vec2 badgeCentre = badge.min + badge.size * 0.5f;
    return Engine::UI::UiRect{lowerCentre - glm::vec2(letters.x * 0.5f, 0) - badgeCentre, letters};
}

void PlayerTeamSizeMark::StretchStem(glm::vec2 moved) {
    if (!stem) return;
    // In the badge's own space from its centre: the leader's point is its pivot's place before the move.
    const glm::vec2 badgeSize = rect->rect.sizeDelta;
    // The shift is subtracted because the badge moved and the leader did not. With pivot (0.5, 0),
    // size 100 by 40 and a shift of (0, 30), the leader's point is (0, -20) - (0, 30) = (0, -50).
    const glm::vec2 leader = (rect->rect.pivot - glm::vec2(0.5f)) * badgeSize - moved;
    const glm::vec2 bodyCentre = body && body != rect ? body->rect.anchoredPosition : glm::vec2(0);
    const glm::vec2 bodyHalf = (body ? body->rect.sizeDelta : badgeSize) * 0.5f;
    const float bottom = bodyCentre.y - bodyHalf.y, top = bodyCentre.y + bodyHalf.y;
    // The stem runs between the leader and the nearer edge of the body. With the body's bottom at
    // -20 and the leader at -50 it spans -50 to -20, 30 long. A leader level with the body gives a
    // negative length and no stem.
    const float from = leader.y < bottom ? leader.y : top, to = leader.y < bottom ? bottom : leader.y;
    const bool shows = InView() && to - from > kStemShortest;
    stem->SetActive(shows);
    if (!shows) return;
    stem->rect.anchorMin = stem->rect.anchorMax = glm::vec2(0.5f);
    stem->rect.pivot = glm::vec2(0.5f);
    // Follows the leader sideways but stays one stem width inside the body's edges. The clamp
    // needs a body at least two stem widths wide.
    stem->rect.anchoredPosition = {
        std::clamp(leader.x, bodyCentre.x - bodyHalf.x + kStemWidth, bodyCentre.x + bodyHalf.x - kStemWidth),
        (from + to) * 0.5f};
    stem->rect.sizeDelta = {kStemWidth, to - from};
}

}  // namespace UI::Gameplay
