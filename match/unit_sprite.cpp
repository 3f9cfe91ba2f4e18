/*
 * Overwrites the sprite's world rotation each LateUpdate, undoing turns inherited from its parent.
 */
#include "match/unit_sprite.h"

#include "engine/core/game_object.h"
#include "match/unit_view.h"

namespace Gameplay::Units {

void UnitSprite::LateUpdate() { transform().SetRotation(EulerRotation({xAngle, -90, 90})); }

}  // namespace Gameplay::Units
