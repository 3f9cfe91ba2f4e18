#pragma once
// UnitView: the visual of one unit, a component on the character object under the unit's view. It wears the skin of
// the unit's crowd's player (the neutral creep skin for a unit without a crowd): the skin's procedural character model
// and colour go to the character renderer on the same object, so crowds differ in shape as well as in colour. A
// stopped unit sways in place, a moving one keeps the rest pose and tints its highlight with the skin colour, and a
// view that is off screen (as the renderer's frustum test says, headless too) does no per-frame work at all.
//
//   Gameplay::Units::RegisterUnitViewTemplates();           // once, with the other templates
//   Gameplay::Units::AttachUnitView(*unit);                  // in the unit template, after AddUnitBody
#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/event.h"
#include "match/character_models.h"

namespace Data::Skins {
class Skin;
}

namespace Engine {
class MeshRenderer;
class Renderer;
}  // namespace Engine

namespace Gameplay {
class Crowd;
}

namespace Gameplay::Units {

class Unit;

/// The rotation of Euler angles in degrees, applied z first, then x, then y (the authoring convention of every rest
/// pose in the game: (90, 0, 180) stands a character model on the play plane facing the object's +x).
glm::quat EulerRotation(const glm::vec3& degrees);

class UnitView : public Engine::Component {
public:
    enum class Animation : int32_t { Idle = 0, Move = 1 };

    /// Rest scale of the character.
    static inline const glm::vec3 initialScale{1, 1, 1};
    /// Rest rotation angles, degrees.
    static inline const glm::vec3 initialEulerAngles{90, 0, 180};
    /// Rest rotation: EulerRotation(initialEulerAngles).
    static inline const glm::quat initialRotation = EulerRotation(initialEulerAngles);
    /// Frames per second of GlobalFrameIndex.
    static constexpr float frameRate = 24;

    /// Tinted with the skin colour (and switched on) when the unit moves; optional (a flat quad under the feet in the
    /// unit template, off until then).
    Engine::Ref<Engine::Renderer> highlight;
    /// The character renderer that takes the skin's model and colour; found on the same object when created if unset.
    Engine::Ref<Engine::MeshRenderer> character;
    /// Per-unit phase of the sway, seconds 0..1, drawn when the view is created.
    float timeShift = 0;

    /// Seconds since the scene was loaded plus timeShift.
    float GlobalTime() const;
    /// GlobalTime × frameRate, truncated (1.5 s with timeShift 0.25: 42).
    int GlobalFrameIndex() const;

    Animation State() const { return _state; }
    /// Stores the state and resets the rest pose; Move with a highlight and a skin of a kind tints the highlight.
    void SetState(Animation state);

    const Data::Skins::Skin* Skin() const { return _skin; }
    /// Stores the skin and dresses the character in its model and colour (nullptr leaves the character as it is).
    /// Menus and the skins screen call it directly on display characters.
    void SetSkin(const Data::Skins::Skin* skin);

    /// Whether a renderer of the visual is on screen (true until the first visibility pass says otherwise).
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool visible);

    /// The skin of the crowd's player's user, or the creep skin of the catalogue without a crowd.
    void OnUnitCrowdChanged(Gameplay::Crowd* crowd);
    /// Move when the unit became enabled, Idle when it stopped being so.
    void OnUnitEnabled(bool enabled);

    /// The procedural model a skin is drawn with: the skin's characterModel (0..3) for a player skin, the last shape
    /// for the neutral skin (a skin without a kind), so creeps look unlike every crowd.
    static Gameplay::CharacterShape ShapeOf(const Data::Skins::Skin& skin);

    void Awake() override;
    /// The idle sway (only while enabled, i.e. on screen with a skin, and Idle).
    void Update() override;
    void OnBecameVisible() override { SetIsVisible(true); }
    void OnBecameInvisible() override { SetIsVisible(false); }

private:
    void RefreshEnabled() { SetEnabled(_isVisible && _skin != nullptr); }
    void ApplyLook();

    Animation _state = Animation::Idle;
    const Data::Skins::Skin* _skin = nullptr;
    bool _isVisible = true;
    Brimlark::ScopedConnection _crowdChanged;
    Brimlark::ScopedConnection _unitEnabled;
};

/// Resource path of the unit character template: a character renderer with a UnitView, and the highlight ring.
inline const std::string kUnitCharacterTemplate = "Gameplay/Units/UnitCharacter";

/// Registers the unit character template (call with the other templates, again after the templates are cleared).
void RegisterUnitViewTemplates();

/// Gives a unit its visuals: a "View" child as m_View holding an instance of the character template as m_Character.
/// The character must come from the template so that a taken unit can wear a copy of its taker's. Returns the view,
/// or nullptr when the template is not registered (the unit then stays without visuals).
UnitView* AttachUnitView(Unit& unit);

}  // namespace Gameplay::Units
