#pragma once
// UnitSprite: keeps a flat sprite (a name plate, a marker quad) at one fixed world orientation whatever its parent
// does, so a unit turning underneath never turns it.
#include "engine/core/component.h"

namespace Gameplay::Units {

class UnitSprite : public Engine::Component {
public:
    /// Tilt about the world x axis, degrees (default 90).
    float xAngle = 90;

    /// Every frame, after the units have turned: world rotation angles (xAngle, -90, 90).
    void LateUpdate() override;
};

}  // namespace Gameplay::Units
