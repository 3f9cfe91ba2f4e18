#pragma once
// PlayerTeamSizeMark: a badge over a leader with its crowd's size and its player's nickname, in its skin colour, and
// a sign that tells whether that crowd is bigger or smaller than the player's. Off screen it sits on the border
// (inside it), points at the leader and shrinks with the distance: 1 at the border, 0.75 one clamp unit beyond,
// toward 0.5 far away; there it takes the nearest free place along its edge from the HUD's badge places, so badges
// off the same edge stack without covering one another, the HUD, the advert banner or the steering zone. On screen it
// takes the nearest free place over its leader, so the badges of crowds standing close stack in a column, out of the
// HUD's controls and texts, each with a stem down to its leader.
//
// Elements: "Rotate" (turned toward the leader), "Nickname" and "Size" (texts), "TintPlate" (the badge's body, which
// the badge places keep free, with the nickname's letters on screen), "Bigger" / "Smaller" (shown while the crowd is
// bigger / smaller than the player's), "LeaderStem" (stretched from the body to the leader on screen), every graphic
// whose name starts with "Tint" (takes the skin colour), and those starting with "InView" / "OutOfView" (shown on /
// off screen).
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/text_layout.h"
#include "ui/hud_marks.h"

namespace Engine::UI {
class Text;
}

namespace UI::Gameplay {

class PlayerTeamSizeMark : public HUDMarks::PlayerMarkBehaviour {
public:
    /// Turned toward the leader; optional.
    Engine::UI::Element* rotateTransform = nullptr;
    /// Take the skin colour.
    std::vector<Engine::UI::Element*> graphics;
    /// The player's name; optional.
    Engine::UI::Text* nickname = nullptr;
    /// Shown on screen / off screen.
    std::vector<Engine::UI::Element*> visibleInView;
    std::vector<Engine::UI::Element*> visibleOutOfView;
    /// The badge's offset from its anchor on screen (over the leader's head) / on the border, canvas units.
    glm::vec2 positionInView{0, 0};
    glm::vec2 positionOutOfView{0, 0};
    /// The crowd's unit count; optional.
    Engine::UI::Text* size = nullptr;
    /// The badge's body, the part kept clear of other badges on the border; the whole badge when the layout has none.
    Engine::UI::Element* body = nullptr;
    /// Shown while the leader's crowd is bigger / smaller than the player's (neither for the player's own, nor for
    /// an equal one); optional.
    Engine::UI::Element* biggerThanPlayer = nullptr;
    Engine::UI::Element* smallerThanPlayer = nullptr;
    /// Stretched from the body to the leader while on screen; optional.
    Engine::UI::Element* stem = nullptr;
    /// The leader followed; set by Init.
    Engine::Ref<::Gameplay::Units::Unit> unit;

    /// The stem's width, and the shortest stem shown (a badge sitting right on its leader needs none), canvas units.
    static constexpr float kStemWidth = 6;
    static constexpr float kStemShortest = 8;

    /// 0.5 / (clampDistance + 1) + 0.5.
    static float ScaleFor(float clampDistance) { return 0.5f / (clampDistance + 1) + 0.5f; }

    PlayerTeamSizeMark() { offsetLocal = {0, 0, -1.5f}; }

    void BindElements(Engine::UI::Element& view) override;
    void Init(::Gameplay::Units::Unit& target) override;
    void OnInView(bool inView) override;
    void LateUpdate() override;

private:
    /// Shows the sign of the crowd's size against the player's crowd.
    void ShowComparison(const ::Gameplay::Units::Unit& leader);
    /// Moves the badge to the place the HUD's badge places give its body (and on screen its nickname's letters);
    /// on screen, stretches the stem from the body to the leader.
    void TakePlace();
    /// The rectangle of the nickname's letters around the badge's centre, as last laid out; none when it shows none.
    std::optional<Engine::UI::UiRect> NicknameLetters() const;
    /// Stretches the stem from the body to the leader's point, `moved` canvas units away from the badge's own place.
    void StretchStem(glm::vec2 moved);

    mutable Engine::UI::TextLayout _nicknameLayout;
};

}  // namespace UI::Gameplay
