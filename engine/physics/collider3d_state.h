#pragma once
// The 3D trigger volumes of the run, a member of the engine state (engine/core/engine_state.h): the enabled volumes
// and the overlaps of the last step. Only collider3d.cpp and the engine state see it. It empties as its volumes are
// disabled or destroyed.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider3d.h"

namespace Engine {

struct Collider3DState {
    /// A trigger and a volume it overlaps, remembered by their ids (the references tell whether they are still there).
    struct Overlap {
        Ref<Collider3D> trigger, other;
        uint64_t triggerId = 0, otherId = 0;
        bool operator==(const Overlap& o) const { return triggerId == o.triggerId && otherId == o.otherId; }
    };

    std::vector<Collider3D*> volumes;        // enabled, in the order they were enabled
    std::vector<Overlap> previous, current;  // ordered by (trigger, other) ids; current is the step's scratch
    std::vector<Component*> receivers;       // the components one event goes to; empty between events

    bool operator==(const Collider3DState&) const = default;
};

}  // namespace Engine
