/*
 * Fills one table row from a crowd's state. BindElements must come first, since it finds the
 * elements, copies the two badge looks and gathers the tinted graphics that Init then writes to.
 * Init settles the place, writes the texts, then lets the crowd's size and the match result decide
 * what is visible.
 */
#include "ui/leaderboard_row.h"

#include <string_view>

#include "engine/ui/element.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/crowd.h"
#include "match/game_mode_controller.h"
#include "profile/user.h"
#include "profile/user_statistics.h"
#include "ui/graphic.h"
#include "ui/local_user.h"

namespace UI::Gameplay {
namespace {

// Walks depth first, the root included, and goes on below a match, so nested tints are gathered
// too; TintFrame matches, PanelTint does not.
void CollectTints(Engine::UI::Element& root, std::vector<Engine::UI::Element*>& out) {
    if (root.name.starts_with("Tint")) out.push_back(&root);
    for (size_t i = 0; i < root.childCount(); ++i) CollectTints(root.child(i), out);
}

}  // namespace

void LeaderboardRow::BindElements(Engine::UI::Element& view) {
    row = &view;
    badge = FindElement<Engine::UI::Image>(view, "Badge");
    place = FindElement<Engine::UI::Text>(view, "Place");
    nickname = FindElement<Engine::UI::Text>(view, "Nickname");
    score = FindElement<Engine::UI::Text>(view, "Score");
    kills = FindElement<Engine::UI::Text>(view, "Kills");
    experience = FindElement<Engine::UI::Text>(view, "Experience");
    killsVisible = view.Find("KillsVisible");
    killsNone = view.Find("KillsNone");
    aliveVisible = view.Find("AliveVisible");
    deadVisible = view.Find("DeadVisible");
    panel = view.Find("Panel");
    if (auto* look = FindElement<Engine::UI::Image>(view, "BadgeWinerLook")) {
        badgeWiner = look->sprite;
        badgeWinerColor = look->color;
    }
    if (auto* look = FindElement<Engine::UI::Image>(view, "BadgeDeadLook")) {
        badgeDead = look->sprite;
        badgeDeadColor = look->color;
    }
    // Emptied so that binding again does not keep elements of the former view.
    graphics.clear();
    CollectTints(view, graphics);
}

void LeaderboardRow::Init(const ::Gameplay::Crowd& crowd, int exp, int placeIndex) {
    // A row at sibling index 3 takes place index 3 and shows 4; without a bound row it counts as
    // first.
    if (placeIndex < 0) placeIndex = row ? static_cast<int>(row->siblingIndex()) : 0;
    const auto* player = crowd.Player();
    Data::User* user = player ? player->User : nullptr;
    if (place) SetNumber(*place, placeIndex + 1);
    if (nickname && user) nickname->SetText(user->Name());
    const int k = user ? user->Statistics().GetChange(Data::Statistics::UserStat::Kill) : 0;
    if (kills) SetNumber(*kills, k);
    if (score) SetNumber(*score, crowd.Count());
    if (experience) SetNumber(*experience, exp);

    const bool dead = crowd.Count() <= 0;
    const auto* mode =
        ::Gameplay::GameModeController::IsInstanced() ? ::Gameplay::GameModeController::Instance() : nullptr;
    if (dead && mode && mode->GameResult == ::Gameplay::Outcome::Win) {
        // Both the element and this component's object are switched off, and the steps below, tint
        // and badge included, are not reached.
        SetActive(row, false);
        gameObject().SetActive(false);
        return;
    }
    SetActive(aliveVisible, !dead);
    SetActive(deadVisible, dead);
    SetActive(killsVisible, k > 0);
    SetActive(killsNone, k <= 0);

    const glm::vec4 color = SkinColor(player);
    for (Engine::UI::Element* graphic : graphics) SetGraphicColor(*graphic, color);
    if (panel) SetGraphicColor(*panel, player && player->IsLocal ? colorLocalPlayer : colorCommon);

    if (!badge) return;
    // Switched on first, because an earlier Init may have hidden it in the last branch.
    badge->SetActive(true);
    // Tested before dead, so an emptied crowd in first place gets the winner's badge.
    if (placeIndex == 0) {
        badge->sprite = badgeWiner;
        badge->color = badgeWinerColor;
    } else if (dead) {
        badge->sprite = badgeDead;
        badge->color = badgeDeadColor;
    } else {
        badge->SetActive(false);
    }
}

}  // namespace UI::Gameplay
