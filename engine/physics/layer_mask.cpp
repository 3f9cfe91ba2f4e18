/*
 * Translates between layer names and indices by searching the world's current layer table on each
 * call, so the answers follow whatever table was configured last.
 */
#include "engine/physics/layer_mask.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace Engine {

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers have empty entries, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = PhysicsInternal::World::Get().Layers().names;
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return PhysicsInternal::World::Get().Layers().names[static_cast<size_t>(layer)];
}

// Names on layers 1 and 3 give binary 1010, which is 10.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            Log::Warning(Str("LayerMask::GetMask: no layer is named '", name, "'."));
        else
            mask |= OfLayer(layer);
    }
    return mask;
}

}  // namespace Engine
