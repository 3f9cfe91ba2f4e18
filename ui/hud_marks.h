#pragma once
// HUDMarks: the floating marks over the city, one set per player crowd's leader (the local leader's set and the
// bots' set may differ), which hide while their unit is not leading and at the finish; and the half-time alarm: at
// 45 s left the alarm sounds, the ability button hides and a panel comes up whose Continue button is enabled after
// 1.2 s, while the match runs at one twentieth of its speed until Continue is pressed.
//
// Elements: the widget's element holds the marks; "ImposterPanel" (with its button "ContinueButton") is looked up in
// the screen by the screen.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/event.h"
#include "match/bonuses_controller.h"
#include "ui/badge_places.h"
#include "ui/element_factory.h"
#include "ui/ui_position_from_3d.h"

namespace Engine::UI {
class Button;
class Element;
}  // namespace Engine::UI
namespace Gameplay::Units {
class Unit;
class UnitsController;
}  // namespace Gameplay::Units

namespace UI::Gameplay {

class ImposterScreen;

class HUDMarks : public Engine::Component {
public:
    /// Something a mark is made for.
    template <class T>
    class IInitializable {
    public:
        virtual ~IInitializable() = default;
        virtual void Init(T& target) = 0;
    };
    /// A mark that follows a player crowd's leader.
    class PlayerMarkBehaviour : public UIPositionFrom3D, public IInitializable<::Gameplay::Units::Unit> {};
    /// A mark that follows a bonus.
    class BonusMarkBehaviour : public UIPositionFrom3D,
                               public IInitializable<::Gameplay::Bonuses::BonusesController::BonusBehaviour> {};

    /// A kind of mark: the elements of one instance, and the mark component put on its object.
    template <class Mark>
    struct MarkTemplate {
        std::string name;
        ElementFactory elements;
        std::function<Mark*(Engine::GameObject&)> addMark;
    };
    using PlayerMarkTemplate = MarkTemplate<PlayerMarkBehaviour>;
    using BonusMarkTemplate = MarkTemplate<BonusMarkBehaviour>;
    /// A template of mark class M named `name` whose elements `elements` makes.
    template <class M, class Mark = PlayerMarkBehaviour>
    static MarkTemplate<Mark> TemplateOf(std::string name, ElementFactory elements) {
        return {std::move(name), std::move(elements),
                [](Engine::GameObject& object) -> Mark* { return object.AddComponent<M>(); }};
    }

    /// Seconds of scaled time between the alarm and the panel's button becoming pressable.
    static constexpr float kPanelButtonDelay = 1.2f;
    /// The time scale of the match while the panel waits for Continue.
    static constexpr float kSlowTimeScale = 0.05f;

    /// Marks made for each bot leader / for the local leader, in order.
    std::vector<PlayerMarkTemplate> playerInfoPrefabs;
    std::vector<PlayerMarkTemplate> localPlayerInfoPrefabs;
    /// Marks made for each bonus; empty: none.
    std::vector<BonusMarkTemplate> bonusInfoPrefabs;
    /// The half-time panel and its Continue button.
    Engine::UI::Element* ImposterPanel = nullptr;
    Engine::UI::Button* imposterButton = nullptr;
    /// The panel's alarm light, blinking while the match is slowed; optional.
    ImposterScreen* imposterScreen = nullptr;
    /// The ability button's object, hidden during the alarm.
    Engine::Ref<Engine::GameObject> AbilityButton;
    /// The HUD's other controls and texts the badges keep clear of while they show (the scores bar, the timer, the
    /// kills counter, the ability hint); the ability button is kept clear of too.
    std::vector<Engine::UI::Element*> hudElements;
    /// The parent of the marks' elements (the widget's element).
    Engine::UI::Element* marksArea = nullptr;

    void BindElements(Engine::UI::Element& view);

    /// Marks for every bot leader in the units' order, bonus marks when there are templates for them, and the local
    /// leader's last, so that they are drawn over every other mark; they hide for good when the match finishes.
    void Init(::Gameplay::Units::UnitsController& units, ::Gameplay::Bonuses::BonusesController* bonuses);
    /// One mark of each template for the unit, shown exactly while the unit leads its crowd.
    void CreateMarks(const std::vector<PlayerMarkTemplate>& marks, ::Gameplay::Units::Unit& playerUnit);
    /// An instance of the template under the marks area following `target`; nullptr when the template makes nothing
    /// (logged).
    PlayerMarkBehaviour* CreateMark(const PlayerMarkTemplate& mark, ::Gameplay::Units::Unit& target);
    BonusMarkBehaviour* CreateMark(const BonusMarkTemplate& mark,
                                   ::Gameplay::Bonuses::BonusesController::BonusBehaviour& target);

    /// The alarm: sound, flag cleared, button hidden, panel up with its button disabled; 1.2 s later the button is
    /// enabled and the match slows to 0.05.
    Engine::Routine HalfTimeGame();
    /// The panel's Continue: normal speed, the half-time advert, the button back, the panel away.
    void ContinueGame();
    /// Whether the panel is up waiting for Continue.
    bool IsHalfTimePanelUp() const { return _panelUp; }

    /// Where the badges go in this frame: emptied at the first use of each frame, for the marks area as last laid
    /// out, keeping the advert banner's band, the steering zone (for badges on the border), the ability button with
    /// its label and every shown element of `hudElements` free.
    BadgePlaces& Badges();

    /// The marks made so far (a destroyed one reads null).
    const std::vector<Engine::Ref<UIPositionFrom3D>>& Marks() const { return _marks; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    /// A panel that can no longer be pressed (the screen went away) gives the match its speed back.
    void OnDisable() override;

private:
    void HideAllMarks();
    /// The ability button's element while it shows; nullptr otherwise.
    const Engine::UI::Element* AbilityButtonElement() const;
    /// The rectangles of the HUD's controls and texts that show, in the marks area's space.
    std::vector<Engine::UI::UiRect> ShownHudAreas() const;

    std::vector<Engine::Ref<UIPositionFrom3D>> _marks;
    std::vector<Brimlark::ScopedConnection> _crowdChanged;
    Brimlark::ScopedConnection _finished;
    bool _finishedMatch = false;
    bool _panelUp = false;
    Engine::RoutineHandle _halfTime;
    BadgePlaces _badges;
    long _badgesFrame = -1;
};

}  // namespace UI::Gameplay
