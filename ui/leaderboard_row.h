#pragma once
// LeaderboardRow: one row of the result table: place badge, place, nickname, kills, score (the crowd's size) and the
// experience paid, tinted in the player's skin colour; the local player's row stands out. An emptied bot crowd's row
// is hidden in a won match and shows the dead badge otherwise.
//
// Elements: "Badge" (image), "Place", "Nickname", "Score", "Kills", "Experience" (texts), "KillsVisible",
// "KillsNone", "AliveVisible", "DeadVisible", "Panel"; graphics named "Tint..." take the skin colour. The badges'
// looks come from the hidden images "BadgeWinerLook" and "BadgeDeadLook".
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/sprite_sheet.h"

namespace Engine::UI {
class Element;
class Image;
class Text;
}  // namespace Engine::UI
namespace Gameplay {
class Crowd;
}

namespace UI::Gameplay {

class LeaderboardRow : public Engine::Component {
public:
    Engine::UI::Image* badge = nullptr;
    Engine::UI::Text* place = nullptr;
    Engine::UI::Text* nickname = nullptr;
    Engine::UI::Text* score = nullptr;
    Engine::UI::Text* kills = nullptr;
    Engine::UI::Text* experience = nullptr;
    Engine::UI::Element* killsVisible = nullptr;
    Engine::UI::Element* killsNone = nullptr;
    Engine::UI::Element* aliveVisible = nullptr;
    Engine::UI::Element* deadVisible = nullptr;
    Engine::UI::SpriteId badgeWiner = Engine::UI::kNoSprite;
    glm::vec4 badgeWinerColor{1, 0.82f, 0.25f, 1};
    Engine::UI::SpriteId badgeDead = Engine::UI::kNoSprite;
    glm::vec4 badgeDeadColor{0.45f, 0.47f, 0.52f, 1};
    std::vector<Engine::UI::Element*> graphics;
    glm::vec4 colorCommon{0.10f, 0.12f, 0.18f, 0.78f};
    glm::vec4 colorLocalPlayer{0.16f, 0.42f, 0.86f, 0.92f};
    Engine::UI::Element* panel = nullptr;
    /// The row's own element (hidden for an emptied crowd in a won match).
    Engine::UI::Element* row = nullptr;

    void BindElements(Engine::UI::Element& view);
    /// Fills the row for the crowd with the experience its place pays; a negative place is the row's index among its
    /// siblings.
    void Init(const ::Gameplay::Crowd& crowd, int exp, int placeIndex = -1);
};

}  // namespace UI::Gameplay
