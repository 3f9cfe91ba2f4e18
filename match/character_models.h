#pragma once
// Procedural low-poly characters, built by code: five distinct shapes of 100-150 triangles, each with a coarse
// stand-in of 30-50 triangles for units far away and a coarsest one of 20-35 for the farthest (fewer sides, and
// without the faces turned to the ground, which the play camera above the streets never sees). Most faces take the
// colour the character is drawn with (its skin); eyes, visors and soles keep colours of their own.
//
// Model space: the character stands on y = 0 with its head toward +y, about 2 units tall and 1 wide, and faces -x.
// A unit's visual with the rest rotation Euler (90, 0, 180) (z, then x, then y) therefore stands on the play plane
// with its head toward -z and faces the object's +x, the heading of a 2D body at rotation 0.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/mesh.h"

namespace Gameplay {

enum class CharacterShape { Stocky, Tall, Round, Hooded, Spiky };

struct CharacterModel {
    std::shared_ptr<const Engine::Mesh> mesh;     ///< the detailed mesh
    std::shared_ptr<const Engine::Mesh> lowMesh;  ///< the coarse stand-in
    std::shared_ptr<const Engine::Mesh> farMesh;  ///< the coarsest stand-in
    float height = 2;                             ///< model units from the feet to the top
};

class CharacterModels {
public:
    static constexpr int kShapeCount = 5;
    /// The model of a shape, built on first use and shared afterwards.
    static const CharacterModel& Get(CharacterShape shape);
    /// "Stocky", "Tall", "Round", "Hooded", "Spiky".
    static std::string_view Name(CharacterShape shape);
    /// The shape of a name (exact, case-sensitive), or nullopt.
    static std::optional<CharacterShape> ShapeByName(std::string_view name);
};

}  // namespace Gameplay
