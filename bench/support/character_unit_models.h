#pragma once
// The game's five character shapes as the render scene's unit models, so that the benchmarks draw what a match draws.
#include <vector>

#include "match/character_models.h"
#include "render_scene.h"

namespace RenderScene {

inline std::vector<UnitModel> CharacterUnitModels() {
    std::vector<UnitModel> models;
    for (int i = 0; i < Gameplay::CharacterModels::kShapeCount; ++i) {
        const Gameplay::CharacterModel& model =
            Gameplay::CharacterModels::Get(static_cast<Gameplay::CharacterShape>(i));
        models.push_back({model.mesh, model.lowMesh, model.farMesh});
    }
    return models;
}

}  // namespace RenderScene
