#pragma once
// DescaledTransform: cancels its parent's scale every frame, so the object's world scale stays 1.
#include "engine/core/component.h"

namespace Utils {

class DescaledTransform : public Engine::Component {
public:
    /// With a parent: local scale = 1 / the parent's world scale, per axis. An axis on which the parent's scale is 0
    /// keeps its local scale (there is nothing to cancel).
    void Update() override;
};

}  // namespace Utils
