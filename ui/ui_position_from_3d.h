#pragma once
// UIPositionFrom3D: places a screen mark where a world point shows on the main camera's picture, and, while the
// point is off screen, on the screen's border in the point's direction, spread evenly along the perimeter (a quarter
// turn per side, centred on the side's middle: straight right lands on (1, 0.5), 45 degrees up-right on the corner).
// A point behind the camera is mirrored first, so its arrow points the way the camera would turn to it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Engine {
class Camera;
}
namespace Engine::UI {
class Element;
}

namespace UI::Gameplay {

class UIPositionFrom3D : public Engine::Component {
public:
    /// How far a point off screen must be (in screen heights from the centre, across the aspect) before the clamp
    /// distance grows from 0.
    static constexpr float kGoldenInv = 0.618034f;

    /// Where one placement puts the mark.
    struct Placement {
        glm::vec2 anchor{0};      ///< normalised position in the parent's rectangle
        bool inView = false;      ///< the point is on screen (0 <= x < 1 and 0 <= y < 1)
        float clampDistance = 0;  ///< how far beyond the edge the point is; 0 on screen
    };
    /// The placement for a viewport point (x, y across the screen, z the depth in front of the camera), a camera
    /// aspect (width / height) and whether an off-screen mark is clamped to the border.
    static Placement Place(glm::vec3 viewport, float aspect, bool clamp);
    /// The angle in degrees of the direction from the screen's centre to an anchor.
    static float AngleFromCenter(glm::vec2 anchor);

    /// What the mark follows.
    Engine::Ref<Engine::GameObject> Target;
    /// Offset in the target's local space.
    glm::vec3 offsetLocal{0};
    /// The mark's own rectangle; its anchors are set to the placement.
    Engine::UI::Element* rect = nullptr;
    /// How far beyond the screen edge the target is (0 while on screen).
    float ClampDistance = 0;

    bool InView() const { return _inView; }
    /// Stores the value; a change calls OnInView.
    void SetInView(bool value);

    /// Whether an off-screen mark is clamped to the border.
    virtual bool ClampPosition() const { return true; }
    /// The target came on screen (true) or left it.
    virtual void OnInView(bool /*inView*/) {}
    /// Takes the mark's rectangle (the element it is bound to) and its named parts.
    virtual void BindElements(Engine::UI::Element& view);

    /// Once: the off-screen look until the first placement.
    void Start() override;
    /// The placement (nothing without a target or a main camera: the mark keeps its last place).
    void LateUpdate() override;

protected:
    /// The camera of the last placement; nullptr before it.
    Engine::Camera* PlacementCamera() const { return _camera; }
    /// The anchor of the last placement.
    glm::vec2 Anchor() const { return _anchor; }

private:
    bool _inView = false;
    glm::vec2 _anchor{0.5f};
    Engine::Camera* _camera = nullptr;
};

}  // namespace UI::Gameplay
